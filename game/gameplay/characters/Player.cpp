/*
 * Turns pointer input into running and carries the player through winning or losing a level. A
 * press starts a run and a speed ramp, physics steps steer the body from the joystick, and a
 * release brakes. A win goes from CompleteLevel through a wait to completeSequence, which blocks
 * input, turns the body, dances and finally tells the game manager; a loss goes through FinalDeath
 * or FallToWater to a game over. IsBlockMove and m_IsComplete keep these paths apart, and the
 * tween handles must be killed before the player is reused, since callbacks behind them use this
 * object.
 */
#include "game/gameplay/characters/Player.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/input/InputManager.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/cameras/CameraSwitcher.h"
#include "game/gameplay/characters/ActiveKickTrigger.h"
#include "game/gameplay/characters/ExistingInstance.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/gameplay/skins/Skin.h"
#include "game/gameplay/skins/SkinSelector.h"
#include "game/themes/ColorSchemeManager.h"
#include "game/themes/ColorScheme_Theme.h"

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
// Counted from CompleteLevel. The dance time starts when this wait ends, so a win is reported
// about 1.0 + 1.5 = 2.5 seconds after CompleteLevel.
constexpr float k_CompleteWaitSeconds = 1.0f;
constexpr float k_CompleteTurnSeconds = 0.4f;
constexpr float k_CompleteDanceSeconds = 1.5f;
constexpr float k_CompleteYawDegrees = -180.0f;
// Half a turn about Y is the same facing in either direction, so a won level ends with the player
// facing the way it started.
constexpr float k_StartYawDegrees = 180.0f;

// False without a game manager, which makes StartMoving, StopMoving and FinalDeath do nothing in
// such a scene.
bool IsPlaying()
{
    GameManager* game = ExistingInstance<GameManager>();
    return game && game->GameState == eGameState::Playing;
}

void SwitchPlayerCamera(CameraSwitcher::eCameraType i_Type)
{
    if (CameraSwitcher* switcher = ExistingInstance<CameraSwitcher>())
        switcher->SwitchCamera(i_Type);
}

void GameOver()
{
    if (GameManager* game = ExistingInstance<GameManager>())
        game->GameOver(true);
}

// The level's own theme: while the arena is built the selection still names the last level's.
bool IsRainTheme()
{
    const ColorScheme_Theme* theme = ColorSchemeManager::CurrentLevelTheme();
    return theme && theme->Custom.IsUseRain;
}

Engine::Quaternion YawRotation(float i_Degrees)
{
    return glm::angleAxis(glm::radians(i_Degrees), Engine::Vector3(0.0f, 1.0f, 0.0f));
}
} // namespace

void Player::SetRefs()
{
    Character::SetRefs();
    Engine::GameObject& self = GetGameObject();
    // A missing child leaves its pointer as it was, so m_RainVFX has to be tested before use, as
    // Initialize does.
    if (Engine::GameObject* rain = self.FindDescendant(k_RainVFXName))
        m_RainVFX = rain->GetComponent<Engine::ParticleSystem>();
    if (Engine::GameObject* trigger = self.FindDescendant(k_ActiveKickTriggerName))
    {
        m_ActiveKickTrigger = trigger->GetComponent<ActiveKickTrigger>();
        if (m_ActiveKickTrigger)
            m_ActiveKickTrigger->Player = this;
    }
}

float Player::ShootDelay() const
{
    return m_GameplayParameters().PlayerShootDelay;
}

void Player::OnEnable()
{
    // The handlers capture this, so each token is kept for OnDisable to hand back; a subscription
    // left behind would call into a disabled player.
    m_InputDownToken = InputManager::OnInputDown().Subscribe([this](Engine::Vector2 i_Position)
                                                             { onMousedDown(i_Position); });
    m_InputUpToken = InputManager::OnInputUp().Subscribe([this] { onMouseUp(); });
    m_LevelCompletedToken = GameManagerBase::OnLevelCompleted().Subscribe([] {});
    m_LevelFailedToken = GameManagerBase::OnLevelFailed().Subscribe([] {});
    // A pooled player may have won its last level. Left true, the flag would make CompleteLevel
    // and FinalDeath return at once.
    m_IsComplete = false;
    // A skin thrown away when the player went back to the pool is not worn any more.
    Skin* selected = m_SkinSelector ? m_SkinSelector->SelectedSkin() : nullptr;
    m_WornSkin = selected && !selected->GetGameObject().IsBeingDestroyed() ? selected : nullptr;
    if (m_SkinSelector)
        m_SkinSelectedToken =
            m_SkinSelector->OnSelected().Subscribe([this](Skin& i_Skin) { onSkinSelected(i_Skin); });
}

void Player::OnDisable()
{
    InputManager::OnInputDown().Unsubscribe(m_InputDownToken);
    InputManager::OnInputUp().Unsubscribe(m_InputUpToken);
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_LevelCompletedToken);
    GameManagerBase::OnLevelFailed().Unsubscribe(m_LevelFailedToken);
    if (m_SkinSelector)
        m_SkinSelector->OnSelected().Unsubscribe(m_SkinSelectedToken);
    m_WornSkin.Reset();
    KillPlayerTweens();
    Character::OnDisable();
}

void Player::OnDestroy()
{
    KillPlayerTweens();
    Character::OnDestroy();
}

// The wait before the win sequence and the end of the dance share m_CompleteCall, so one kill
// cancels whichever of the two is pending.
void Player::KillPlayerTweens()
{
    m_AccelerationTween.Kill();
    m_CompleteCall.Kill();
    m_TurnTween.Kill();
}

void Player::Initialize(Engine::Vector3 i_Position)
{
    Character::Initialize(i_Position);
    // A win step still pending from an earlier level would otherwise run in the new one.
    KillPlayerTweens();
    if (m_RainVFX)
    {
        const bool rain = IsRainTheme();
        m_RainVFX->GetGameObject().SetActive(rain);
        if (rain)
            m_RainVFX->Play();
    }
    SetIsRunning(false);
    // The level manager sets this to true right after Initialize and clears it when the level
    // starts, so input does nothing in between.
    IsBlockMove = false;
    // Assigned after the base Initialize, so that this clip is the one that stands.
    m_RunAnimationClip = k_RunAnimationClip;
    if (Engine::Ragdoll* ragdoll = GetRagdoll())
        ragdoll->SetMode(Engine::Ragdoll::eMode::Active);
    if (Engine::Rigidbody* body = Body())
        body->GetTransform().SetLocalRotation(YawRotation(k_StartYawDegrees));
    AnimTrigger("IsStand");
    AnimInteger("StandType", m_StandAnimationClip);
}

void Player::onSkinSelected(Skin& i_Skin)
{
    // Read before m_WornSkin is overwritten, because the cameras need both the old skin and the
    // new one.
    Skin* old = m_WornSkin.Get();
    m_WornSkin = &i_Skin;
    // With no skin worn before, or the same one chosen again, there is no camera target to
    // replace.
    if (!old || old == &i_Skin)
        return;
    // The old skin goes at the end of the frame; the cameras must not follow it there.
    Engine::Transform* from = old->Body() ? &old->Body()->GetTransform() : &old->GetTransform();
    Engine::Transform* to = i_Skin.Body() ? &i_Skin.Body()->GetTransform() : &i_Skin.GetTransform();
    if (CameraSwitcher* switcher = ExistingInstance<CameraSwitcher>())
        switcher->ReplaceTarget(*from, to);
    if (CameraManager* cameras = ExistingInstance<CameraManager>())
        cameras->ReplaceTarget(*from, to);
    // A negative m_Number is not a number to show, so the new skin is left without one.
    if (m_Number >= 0)
        SetNumber(m_Number);
}

void Player::onMousedDown(Engine::Vector2)
{
    if (!IsBlockMove)
        StartMoving();
}

void Player::onMouseUp()
{
    if (!IsBlockMove)
        StopMoving();
}

void Player::StartMoving()
{
    if (IsDead() || !IsPlaying())
        return;
    // The level manager listens to this event. It comes after the checks above, so a refused press
    // is not announced.
    s_OnStartRunning.Raise();
    SwitchPlayerCamera(CameraSwitcher::eCameraType::MoveCamera);
    Character::StartMoving();
    const GamePlayVariablesEditor& gameplay = m_GameplayParameters();
    // Two ramps at once would both write MoveSpeed; a quick second press has to restart from
    // MoveSpeed.Min.
    m_AccelerationTween.Kill();
    m_AccelerationTween =
        Engine::TweenManager::Default()
            .Value(gameplay.MoveSpeed.Min, gameplay.MoveSpeed.Max, gameplay.AccelerationDuration,
                   [this](float i_Speed) { MoveSpeed = i_Speed; })
            .SetEase(gameplay.AccelerationEase)
            .SetUpdate(true);
}

void Player::StopMoving()
{
    if (!IsPlaying())
        return;
    // A run trigger not yet consumed would pull the animator back into running after the stop.
    AnimResetTrigger("IsRun");
    AnimTrigger("IsStandPose");
    AnimInteger("StandPoseType", m_GameplayParameters().Animations.RandomPoseClip());
    Character::StopMoving();
    // A dead player still gets the base stop above, but must not announce it or take the view away
    // from the game over camera.
    if (IsDead())
        return;
    s_OnStopRunning.Raise();
    SwitchPlayerCamera(CameraSwitcher::eCameraType::StandCamera);
    m_AccelerationTween.Kill();
}

void Player::FixedUpdate()
{
    if (!IsRunning() || IsBlockMove)
        return;
    InputManager* input = ExistingInstance<InputManager>();
    if (!input)
        return;
    const Engine::Vector2 joystick = input->JoystickDirection();
    const Engine::Vector3 dir(joystick.x, 0.0f, joystick.y);
    // The stick's deflection scales the ramped speed: a stick at (0.3, 0.4) has length 0.5, so
    // with MoveSpeed at 6 the body is steered at 3.
    SteerBody(dir, m_GameplayParameters().RotationSpeed, glm::length(dir) * MoveSpeed);
}

float Player::SpeedCoef() const
{
    Engine::Rigidbody* body = Body();
    const float top = m_GameplayParameters().MoveSpeed.Max;
    // A top speed of zero would divide by zero below.
    if (!body || top <= 0.0f)
        return 0.0f;
    // With a top speed of 6, a body moving at 3 gives 0.5, and one thrown along at 9 is held at 1.
    return std::clamp(glm::length(body->Velocity()) / top, 0.0f, 1.0f);
}

void Player::CompleteLevel()
{
    // The level manager may call this again on later deaths; the flag keeps a repeat from
    // restarting the wait.
    if (IsDead() || m_IsComplete)
        return;
    // From here on FinalDeath is ignored, so a shot during the wait cannot lose a level already
    // won. A fall into the water still can.
    m_IsComplete = true;
    m_CompleteCall.Kill();
    m_CompleteCall =
        Engine::TweenManager::Default().DelayedCall(k_CompleteWaitSeconds, [this] { completeSequence(); });
}

void Player::completeSequence()
{
    // A fall into the water during the wait has already ended the level as lost.
    if (IsDead() || !IsPlaying())
        return;
    // Set before stopping, so that a new press cannot start a run during the dance. StopMoving
    // itself does not look at this flag.
    IsBlockMove = true;
    StopMoving();
    // Has to follow StopMoving, which switches to the standing camera.
    SwitchPlayerCamera(CameraSwitcher::eCameraType::LevelComplete);
    if (Body())
    {
        m_TurnTween.Kill();
        // The body is looked up again at every step instead of being captured, because a skin
        // change can replace it during the turn.
        m_TurnTween = Engine::TweenManager::Default()
                          .To([this] { return Body() ? Body()->Rotation() : Engine::Quaternion(1, 0, 0, 0); },
                              [this](Engine::Quaternion i_Rotation)
                              {
                                  if (Engine::Rigidbody* current = Body())
                                      current->SetRotation(i_Rotation);
                              },
                              YawRotation(k_CompleteYawDegrees), k_CompleteTurnSeconds)
                          .SetUpdate(true);
    }
    PlayDanceAnimation();
    if (LevelManager* level = ExistingInstance<LevelManager>())
        level->PreLevelComplete();
    m_CompleteCall = Engine::TweenManager::Default().DelayedCall(k_CompleteDanceSeconds,
                                                                 []
                                                                 {
                                                                     if (GameManager* game =
                                                                             ExistingInstance<GameManager>())
                                                                         game->LevelCompleted();
                                                                 });
}

void Player::PlayDanceAnimation()
{
    SetIsRunning(false);
    SetBodyVelocity(Engine::Vector3(0.0f));
    // StopMoving has just set this trigger in the win sequence; left set, it would compete with
    // the dance.
    AnimResetTrigger("IsStandPose");
    AnimResetTrigger("IsRun");
    AnimTrigger("IsDance");
    AnimInteger("DanceType", m_GameplayParameters().Animations.RandomDanceClip());
}

void Player::PlayWinAnimation()
{
    SetIsRunning(false);
    SetBodyVelocity(Engine::Vector3(0.0f));
    AnimTrigger("Win");
}

void Player::FinalDeath(Engine::Vector3 i_ShootDirection)
{
    // A second shot after the game over, or one after the win was decided, ends here.
    if (!IsPlaying() || m_IsComplete)
        return;
    SwitchPlayerCamera(CameraSwitcher::eCameraType::GameOver);
    IsBlockMove = true;
    Character::FinalDeath(i_ShootDirection);
    GameConfig::Instance()->Haptics.PlayLevelFail();
    GameOver();
}

void Player::FallToWater()
{
    // During the win sequence IsBlockMove is set, so a fall no longer counts.
    if (IsDead() || IsBlockMove)
        return;
    Character::FallToWater();
    // The death above has normally ended the level already; only a fall while the completion is
    // pending still has to. A second game over would count the loss twice.
    if (IsPlaying())
        GameOver();
    // Set last, since completing the fall comes first; from now on presses and further falls are
    // ignored.
    IsBlockMove = true;
}
} // namespace KestruneSDKSlim
