/*
 * Runs a computer-controlled character as a loop of timed decisions. StartGreen triggers run,
 * which draws a right or wrong platform and starts a timer; stand then either ends the loop or
 * schedules another run. FixedUpdate does the steering toward the chosen point, independently of
 * those timers. Death, disabling and reinitialising cancel the pending decision, since a late
 * callback would otherwise act on a bot whose state has moved on.
 */
#include "game/gameplay/characters/Bot.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/characters/ExistingInstance.h"
#include "game/gameplay/level/LevelManager.h"

namespace KestruneSDKSlim
{
namespace
{
constexpr float k_ScaleDownSeconds = 0.5f;

void CollectEffects(Engine::GameObject& i_Root, const char* i_Name,
                    std::vector<Engine::ParticleSystem*>& o_Effects)
{
    // Clearing first lets SetRefs run again without listing effects twice. Only direct children of
    // the named holder are considered.
    o_Effects.clear();
    if (Engine::GameObject* holder = i_Root.FindDescendant(i_Name))
        for (Engine::GameObject* child : holder->Children())
            if (Engine::ParticleSystem* effect = child->GetComponent<Engine::ParticleSystem>())
                o_Effects.push_back(effect);
}
} // namespace

void Bot::SetRefs()
{
    Character::SetRefs();
    Engine::GameObject& self = GetGameObject();
    if (Engine::GameObject* detector = self.FindDescendant(k_KickDetectorName))
        m_KickDetector = &detector->GetTransform();
    CollectEffects(self, k_CryEmojisName, m_CryEmojis);
    CollectEffects(self, k_FunnyEmojisName, m_FunnyEmojis);
    CollectEffects(self, k_UncomfortableEmojisName, m_UncomfortableEmojis);
}

bool Bot::HasPendingDecision() const
{
    // One handle serves both the run timer and the pause before a retry, so this is true in either
    // phase and false once a correct run has ended.
    return m_RunTween.IsActive();
}

void Bot::Initialize(Engine::Vector3 i_Position)
{
    // A shrink or decision left from the previous life must stop before the state is reset, or it
    // would act on the reused bot. Clearing m_PlayedEmoji also makes the gags available again.
    KillBotTweens();
    m_PlayedEmoji = nullptr;
    m_RoundId = 0;
    m_IsCorrectChoice = false;
    Character::Initialize(i_Position);
    m_RunAnimationClip = m_GameplayParameters().Animations.RandomRunClip();
    selectPosition(eSelect::Any);
    MoveSpeed = m_GameplayParameters().BotMoveSpeed.Draw();
    StartMoving();
}

void Bot::RunRandom()
{
    selectPosition(eSelect::Any);
    StartMoving();
}

void Bot::StartGreen(int i_RoundId)
{
    Character::StartGreen(i_RoundId);
    // Stored before run, which evaluates the chance of a correct choice at this round number.
    m_RoundId = i_RoundId;
    run();
}

void Bot::StartRed()
{
    if (!IsDead())
        Character::StartRed();
}

void Bot::run()
{
    if (IsDead())
        return;
    const GamePlayVariablesEditor& gameplay = m_GameplayParameters();
    const float runSeconds = gameplay.BotRunDuration.Draw();
    const float draw = Engine::Random::Global().Value();
    const float probability = gameplay.SelectCorrectCellProb.Evaluate(static_cast<float>(m_RoundId));
    // With a probability of 0.7, a draw of 0.65 picks a correct platform and a draw of 0.7 a wrong
    // one. Each retry draws afresh at the same round's probability.
    const bool correct = draw < probability;
    m_IsCorrectChoice = correct;
    selectPosition(correct ? eSelect::Correct : eSelect::Wrong);
    MoveSpeed = gameplay.BotMoveSpeed.Draw();
    StartMoving();
    // At most one decision may be pending: a new green phase can arrive while an earlier run or
    // pause is still counting. The choice is captured by value, so the timer acts on the run that
    // started it.
    m_RunTween.Kill();
    m_RunTween = Engine::TweenManager::Default().DelayedCall(runSeconds, [this, correct] { stand(correct); });
}

void Bot::stand(bool i_IsCorrect)
{
    if (IsDead())
        return;
    StopMoving();
    // A bot that chose correctly stays put with no new timer. One that chose wrongly pauses and
    // runs again, repeating until a draw succeeds or something cancels the timer.
    if (i_IsCorrect)
        return;
    const float pause = m_GameplayParameters().BotStandDuration.Draw();
    m_RunTween.Kill();
    m_RunTween = Engine::TweenManager::Default().DelayedCall(pause, [this] { run(); });
}

void Bot::selectPosition(eSelect i_SelectType)
{
    LevelManager* level = ExistingInstance<LevelManager>();
    Engine::Rigidbody* body = Body();
    if (!level || !body)
        return;
    LevelManager::eSelectPlatformType type = LevelManager::eSelectPlatformType::Any;
    // A kind of platform the round does not have (every cell a target, or no target chosen yet)
    // has no point to run to: any platform will do instead.
    if (i_SelectType == eSelect::Correct && !level->CorrectPlatforms().empty())
        type = LevelManager::eSelectPlatformType::Correct;
    else if (i_SelectType == eSelect::Wrong && !level->WrongPlatforms().empty())
        type = LevelManager::eSelectPlatformType::Wrong;
    // With no level, body or platforms, the previous target and rotation speed remain in force.
    if (level->Platforms().empty())
        return;
    m_TargetPosition = level->SelectPlatformPosition(type, body->Position());
    m_RotationSpeed = m_GameplayParameters().BotRotationSpeedLerp.Draw();
}

void Bot::FixedUpdate()
{
    Engine::Rigidbody* body = Body();
    if (!body)
        return;
    // Steering waits until the bot has recovered from a kick, so it does not fight the knock-back.
    if (!IsDead() && IsRunning() && IsRecoveredAfterKick())
    {
        // Height does not count: the target lies on the platform's surface, the body above it.
        Engine::Vector3 toTarget = m_TargetPosition - body->Position();
        toTarget.y = 0.0f;
        // Inside the radius the bot stops without waiting for its run timer. The test also keeps a
        // zero-length vector away from normalize, provided the radius is not negative.
        if (glm::length(toTarget) > m_GameplayParameters().StandRadius)
            SteerBody(glm::normalize(toTarget), m_RotationSpeed, MoveSpeed);
        else
            StopMoving();
    }
    // The detector tracks the kick body even while the bot stands, lies kicked or is dead, because
    // this runs outside the steering condition.
    if (m_KickDetector)
        if (Engine::Rigidbody* kickBody = KickBody())
            m_KickDetector->SetPosition(kickBody->Position());
    PaceAnimation(body->Position());
}

void Bot::PaceAnimation(Engine::Vector3 i_Position)
{
    Engine::Animator* animator = GetAnimator();
    if (!animator)
        return;
    // Far from the camera nobody sees a pose held for one frame more: half the frames are posed,
    // neighbours on alternate frames.
    int interval = 1;
    if (const CameraManager* cameras = ExistingInstance<CameraManager>())
        if (const Engine::Camera* camera = cameras->MainCamera())
        {
            const Engine::Vector3 d = i_Position - camera->GetTransform().Position();
            // Squared lengths are compared to avoid a square root: at a limit of 20, a bot 21 away
            // gives 441 against 400 and drops to every second frame. Without a camera the full
            // rate stays.
            if (glm::dot(d, d) > k_FullRateAnimationDistance * k_FullRateAnimationDistance)
                interval = 2;
        }
    // The animator is touched only when the rate changes, not at every physics step.
    if (interval != animator->FrameInterval())
        animator->SetFrameInterval(interval, AnimationPhase);
}

void Bot::StopMoving()
{
    Character::StopMoving();
    // The run trigger is withdrawn before the stand pose is requested, so a run request not yet
    // taken up cannot compete with it.
    AnimResetTrigger("IsRun");
    AnimTrigger("IsStandPose");
    AnimInteger("StandPoseType", m_GameplayParameters().Animations.RandomPoseClip());
}

void Bot::onGetUpAfterKick()
{
    Character::onGetUpAfterKick();
    // After a kick the bot heads for a correct platform without a draw, or for any platform if the
    // round has no correct one. The pending decision timer is not touched here.
    selectPosition(eSelect::Correct);
    StartMoving();
}

void Bot::Kick(Engine::Vector3 i_Direction)
{
    // Checked before the base call, so a repeat kick while the bot is still down neither restarts
    // the reaction nor plays another emoji.
    if (IsDead() || IsKicked())
        return;
    Character::Kick(i_Direction);
    if (m_GameplayParameters().UseEmojis())
        PlayEmoji(m_CryEmojis);
}

void Bot::ActiveKick(Engine::Vector3 i_Direction, float i_SpeedCoef)
{
    if (IsDead() || IsKicked())
        return;
    Character::ActiveKick(i_Direction, i_SpeedCoef);
    if (m_GameplayParameters().UseEmojis())
        PlayEmoji(m_CryEmojis);
}

void Bot::PlayEmoji(const std::vector<Engine::ParticleSystem*>& i_Emojis)
{
    if (i_Emojis.empty())
        return;
    // The size is passed as the upper bound and the result is used directly as an index, so Range
    // has to exclude it: three effects need 0 to 2. The empty check above keeps the range valid.
    Engine::ParticleSystem* emoji =
        i_Emojis[static_cast<size_t>(Engine::Random::Global().Range(0, static_cast<int>(i_Emojis.size())))];
    emoji->Play();
    m_PlayedEmoji = emoji;
}

void Bot::uncomfortableEmoji()
{
    if (m_GameplayParameters().UseEmojis())
        PlayEmoji(m_UncomfortableEmojis);
}

void Bot::cryGag()
{
    // Any emoji played since Initialize blocks the gag, including one from a kick. If emojis are
    // switched off, nothing sets m_PlayedEmoji and the gag is not blocked.
    if (m_PlayedEmoji)
        return;
    if (m_GameplayParameters().UseEmojis())
        PlayEmoji(m_CryEmojis);
    // Running and velocity are cleared directly because StopMoving would also request a stand
    // pose, competing with the cry animation.
    SetIsRunning(false);
    SetBodyVelocity(Engine::Vector3(0.0f));
    AnimTrigger("IsCry");
}

void Bot::danceGag()
{
    if (m_PlayedEmoji)
        return;
    if (m_GameplayParameters().UseEmojis())
        PlayEmoji(m_FunnyEmojis);
    SetIsRunning(false);
    SetBodyVelocity(Engine::Vector3(0.0f));
    AnimTrigger("IsDance");
    AnimInteger("DanceType", m_GameplayParameters().Animations.RandomDanceClip());
}

void Bot::FinalDeath(Engine::Vector3 i_ShootDirection)
{
    if (IsDead())
        return;
    Character::FinalDeath(i_ShootDirection);
    // A dead bot must not decide to run again. The shrink is a separate delayed call, so the body
    // stays visible at full size for the drawn delay.
    m_RunTween.Kill();
    const float delay = m_CharacterParameters().ScaleDownOnDeathDelay.Draw();
    m_ScaleDownCall.Kill();
    m_ScaleDownCall = Engine::TweenManager::Default().DelayedCall(
        delay,
        [this]
        {
            // The body is fetched when the delay ends, not when the bot dies, since it may be gone
            // by then.
            Engine::Rigidbody* body = Body();
            if (!body)
                return;
            Engine::Transform* bodyTransform = &body->GetTransform();
            // Other tweens on this transform are stopped first so that nothing else writes the
            // scale during the shrink. With a drawn delay of 2 s, the body reaches zero size at
            // 2.5 s.
            Engine::TweenManager::Default().Kill(bodyTransform);
            m_ScaleDownTween =
                Engine::TweenManager::Default()
                    .To([bodyTransform] { return bodyTransform->LocalScale(); },
                        [bodyTransform](Engine::Vector3 i_Scale) { bodyTransform->SetLocalScale(i_Scale); },
                        Engine::Vector3(0.0f), k_ScaleDownSeconds)
                    .SetEase(Engine::eEase::InBack)
                    .SetTarget(bodyTransform)
                    .OnComplete(
                        [this]
                        {
                            // The ragdoll is switched off only once the body has shrunk to
                            // nothing, so it stays in its mode throughout the visible part.
                            if (Engine::Ragdoll* ragdoll = GetRagdoll())
                                ragdoll->SetMode(Engine::Ragdoll::eMode::Disabled);
                        });
        });
}

void Bot::FallToWater()
{
    if (IsDead())
        return;
    Character::FallToWater();
    // Listeners are notified after the base class has handled the fall. The dead check above keeps
    // a bot that is already dead from being reported here. Unlike FinalDeath, this path schedules
    // no shrink.
    s_OnDie.Raise(*this);
    m_RunTween.Kill();
}

void Bot::KillBotTweens()
{
    m_RunTween.Kill();
    // Both the delayed call and the tween need killing: before the delay ends only the call
    // exists, and afterwards only the tween does.
    m_ScaleDownCall.Kill();
    m_ScaleDownTween.Kill();
}

void Bot::OnDisable()
{
    // The bot's own timers stop before the base class shuts down, so none can fire into a disabled
    // character.
    KillBotTweens();
    Character::OnDisable();
}

void Bot::OnDestroy()
{
    KillBotTweens();
    Character::OnDestroy();
}
} // namespace KestruneSDKSlim
