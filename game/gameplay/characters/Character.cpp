/*
 * Carries a contestant from spawn through running, kicks and red-light exposure to death, reaching
 * its body, ragdoll and animator through a cached view of the worn skin. SetRefs must run before
 * Initialize, because without the selector that view is empty. Update starts the shot countdown
 * during red and drops it on a correct platform; if it runs out, Die only raises an event, and the
 * death itself happens in FinalDeath. Braking, kick recovery and the countdown are tweens whose
 * callbacks hold this object, so Initialize, FinalDeath, OnDisable and OnDestroy kill them. The
 * dead, kicked, recovered and running flags decide which calls are ignored.
 */
#include "game/gameplay/characters/Character.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/sound/SoundManager.h"
#include "game/gameplay/characters/ExistingInstance.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/gameplay/skins/Skin.h"
#include "game/gameplay/skins/SkinSelector.h"

#include <algorithm>
#include <cstdio>

namespace KestruneSDKSlim
{
namespace
{
// A small remainder, not zero, set when the ragdoll goes to its Dead state.
constexpr float k_DeadMuscleWeight = 0.1f;
constexpr float k_FacingYawDegrees = -180.0f;
const Engine::Vector3 k_Up{0.0f, 1.0f, 0.0f};

Engine::Quaternion Yaw(float i_Degrees)
{
    return glm::angleAxis(glm::radians(i_Degrees), k_Up);
}

// Does not clamp i_T, so callers pass a blend already held in 0..1.
float Lerp(float i_From, float i_To, float i_T)
{
    return i_From + (i_To - i_From) * i_T;
}
} // namespace

const CustomizationParametersEditor::CharacterParametersEditor& Character::m_CharacterParameters() const
{
    return GameConfig::Required().Customization.CharacterParameters;
}

const GamePlayVariablesEditor& Character::m_GameplayParameters() const
{
    return GameConfig::Required().GamePlay;
}

float Character::ShootDelay() const
{
    return m_GameplayParameters().ShootDelay;
}

// Caches the skin's pieces against the selector's serial, so the accessors below can be called
// many times a frame at the cost of one comparison. The pointers hold for the current selection
// only; callers fetch them again rather than store them across frames.
const Character::SkinParts& Character::Parts() const
{
    if (!m_SkinSelector)
    {
        m_Parts = {};
        return m_Parts;
    }
    const uint32_t serial = m_SkinSelector->SelectionSerial();
    // The known flag forces the first lookup even when the selector's serial equals the initial
    // zero.
    if (!m_PartsKnown || serial != m_PartsSerial)
    {
        Skin* skin = m_SkinSelector->SelectedSkin();
        m_Parts = skin ? SkinParts{skin, skin->Body(), skin->KickBody(), skin->Ragdoll(), skin->Animator()}
                       : SkinParts{};
        m_PartsSerial = serial;
        m_PartsKnown = true;
    }
    // A doll makes its muscles when it wakes, which may follow the selection.
    else if (m_Parts.Worn && !m_Parts.KickBody)
        m_Parts.KickBody = m_Parts.Worn->KickBody();
    return m_Parts;
}

Skin* Character::ActiveSkin() const
{
    return Parts().Worn;
}

Engine::Rigidbody* Character::Body() const
{
    return Parts().Body;
}

// Falls back to the object's own transform, so callers get a usable position even before a skin is
// selected.
Engine::Vector3 Character::BodyPosition() const
{
    const Engine::Rigidbody* body = Body();
    return body ? body->Position() : GetTransform().Position();
}

Engine::Rigidbody* Character::KickBody() const
{
    return Parts().KickBody;
}

Engine::Ragdoll* Character::GetRagdoll() const
{
    return Parts().Ragdoll;
}

Engine::Animator* Character::GetAnimator() const
{
    return Parts().Animator;
}

// A child that is not found leaves its pointer as it was, null on the first call, which is why
// later uses of these references test for null.
void Character::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    m_SkinSelector = self.GetComponent<SkinSelector>();
    if (Engine::GameObject* move = self.FindDescendant(k_MoveObjectName))
        m_MoveObject = &move->GetTransform();
    if (Engine::GameObject* target = self.FindDescendant(k_TargetName))
        m_Target = &target->GetTransform();
    if (Engine::GameObject* kick = self.FindDescendant(k_KickTriggerName))
        m_KickCollider = kick->GetComponent<Engine::Collider>();
    if (Engine::GameObject* effect = self.FindDescendant(k_KickParticlesName))
        m_KickParticles = effect->GetComponent<Engine::ParticleSystem>();
    if (Engine::GameObject* effect = self.FindDescendant(k_KillParticlesName))
        m_KillParticles = effect->GetComponent<Engine::ParticleSystem>();
}

// Resets a character that may have died or been kicked in an earlier use. Old tweens are killed
// before the ragdoll is set up, otherwise a late recovery or shot callback would act on the new
// life.
void Character::Initialize(Engine::Vector3 i_Position)
{
    IsBlockMove = false;
    m_IsUnderDollSight = false;
    m_IsDead = false;
    m_IsKicked = false;
    m_IsRunning = false;
    m_IsRecoveredAfterKick = true;
    KillTweens();

    if (m_KickCollider)
        m_KickCollider->SetEnabled(false);
    Engine::Ragdoll* ragdoll = GetRagdoll();
    Engine::Animator* animator = GetAnimator();
    if (ragdoll)
        ragdoll->SetState(Engine::Ragdoll::eState::Alive);
    if (animator)
        animator->SetEnabled(true);

    const Engine::Quaternion facing = Yaw(k_FacingYawDegrees);
    if (ragdoll)
    {
        // The ragdoll is moved as a whole, so its parts arrive together with the body instead of
        // being dragged across the level.
        ragdoll->Teleport(i_Position, facing);
        ragdoll->SetState(Engine::Ragdoll::eState::Alive);
        ragdoll->SetMode(Engine::Ragdoll::eMode::Active);
        ragdoll->SetMuscleWeight(m_CharacterParameters().MuscleWeight);
        ragdoll->SetPinWeight(m_CharacterParameters().PinWeight);
        // Read back from the ragdoll, so kick recovery returns to the weight it really holds;
        // without a ragdoll the configured value stands in.
        m_ReferenceMuscleWeight = ragdoll->MuscleWeight();
    }
    else
    {
        m_ReferenceMuscleWeight = m_CharacterParameters().MuscleWeight;
    }

    m_StandAnimationClip = m_GameplayParameters().Animations.RandomStandClip();

    if (Engine::Rigidbody* body = Body())
    {
        // Undoes any scaling left on the body from before, so the character starts at full size.
        body->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
        body->SetRotation(facing);
    }
}

// The number is stored before the skin is checked, so it survives a skin that shows none. Three
// digits is a minimum width: 7 becomes "007" and 1234 stays "1234". The 16-byte buffer holds any
// 32-bit int.
void Character::SetNumber(int i_Number)
{
    m_Number = i_Number;
    Skin* skin = ActiveSkin();
    if (!skin || !skin->IsUseNumber() || !skin->NumberText())
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%03d", i_Number);
    skin->NumberText()->Text = text;
}

// A dead character skips all of this: its move object stays where it was and no new countdown can
// begin.
void Character::Update()
{
    if (m_IsDead)
        return;
    Engine::Rigidbody* body = Body();
    if (body && m_MoveObject)
    {
        m_MoveObject->SetWorldPose(body->Position(), body->Rotation());
    }
    if (Engine::Animator* animator = GetAnimator())
    {
        // Tumbling as one body, the figure keeps the pose it fell in until it stands again.
        const Engine::Ragdoll* ragdoll = GetRagdoll();
        animator->SetHeld(ragdoll && ragdoll->IsFallingAsOneBody());
        float speed = 1.0f;
        // Matches the run cycle to the real speed: at velocity 2 with MoveSpeed 4 the clip plays
        // at 0.5. A MoveSpeed of zero gives 0 and avoids the division; a character that is not
        // running plays at 1.
        if (m_IsRunning && body)
            speed =
                MoveSpeed > 0.0f ? std::clamp(glm::length(body->Velocity()) / MoveSpeed, 0.0f, 1.0f) : 0.0f;
        animator->SetSpeed(speed);
    }
    UnderDollSight();
    // Runs right after the countdown may have started, so a character already on a correct
    // platform starts and drops it within the same frame. One that reaches a platform later is
    // spared on that frame.
    if (m_IsUnderDollSight)
    {
        LevelManager* level = ExistingInstance<LevelManager>();
        if (level && level->IsOnCorrectPlatform(*this))
        {
            m_ShotTween.Kill();
            m_IsUnderDollSight = false;
        }
    }
}

// Called every frame, but the sight flag lets only one countdown run at a time. The flag stays set
// after the death request, so the request is not repeated until a platform, green light, a refusal
// or Initialize clears it.
void Character::UnderDollSight()
{
    if (m_IsDead || m_IsUnderDollSight)
        return;
    GameManager* game = ExistingInstance<GameManager>();
    LevelManager* level = ExistingInstance<LevelManager>();
    if (!game || game->GameState != eGameState::Playing || !level || !level->IsRed())
        return;
    m_IsUnderDollSight = true;
    // StartGreen clears the flag but leaves the timer alone, so one from an earlier red phase may
    // still be pending and would otherwise cut this delay short.
    m_ShotTween.Kill();
    m_ShotTween =
        Engine::TweenManager::Default().DelayedCall(ShootDelay(),
                                                    [this]
                                                    {
                                                        LevelManager* manager =
                                                            ExistingInstance<LevelManager>();
                                                        // The platform is tested once more at expiry. A
                                                        // missing level manager counts as being off the
                                                        // platform.
                                                        if (manager && manager->IsOnCorrectPlatform(*this))
                                                            m_IsUnderDollSight = false;
                                                        else
                                                            Die(false);
                                                    });
}

// Does not mark the character dead; that waits for FinalDeath, so until the request is answered
// the character still updates and can move.
void Character::Die(bool)
{
    if (!m_IsDead)
        s_OnDie.Raise(*this);
}

// Clears the sight flag as well, so the next red phase can start a new countdown.
void Character::RejectShot()
{
    m_IsUnderDollSight = false;
    m_IsDead = false;
}

void Character::DieByShoot(Engine::Vector3 i_ShootDirection)
{
    FinalDeath(i_ShootDirection);
}

// A zero direction tells FinalDeath to leave out the push of a shot.
void Character::FallToWater()
{
    FinalDeath(Engine::Vector3(0.0f));
}

// Ignored while already running, so repeated calls do not fire the run trigger again.
void Character::StartMoving()
{
    if (m_IsRunning || m_IsDead)
        return;
    // A brake still in progress would keep overwriting the horizontal velocity and fight the new
    // run.
    m_StopTween.Kill();
    m_IsRunning = true;
    // Clears a stand request not yet consumed, which could otherwise pull the animator out of the
    // run.
    AnimResetTrigger("IsStandPose");
    AnimTrigger("IsRun");
    AnimInteger("RunType", m_RunAnimationClip);
    if (m_KickCollider)
        m_KickCollider->SetEnabled(true);
}

// Brakes over time instead of stopping dead, and faster movement takes a different share of the
// configured duration range. The running flag is cleared first, so a second call does not restart
// the brake.
void Character::StopMoving()
{
    if (!m_IsRunning)
        return;
    m_IsRunning = false;
    m_StopTween.Kill();
    const GamePlayVariablesEditor& gameplay = m_GameplayParameters();
    Engine::Rigidbody* body = Body();
    if (body)
    {
        const Engine::Vector3 velocity = body->Velocity();
        const float speed = glm::length(Engine::Vector3(velocity.x, 0.0f, velocity.z));
        // Horizontal speed as a share of the top configured speed: 4 against a maximum of 8 gives
        // 0.5, so the duration lies midway between its bounds. With no positive maximum the upper
        // bound is used.
        const float blend =
            gameplay.MoveSpeed.Max > 0.0f ? std::clamp(speed / gameplay.MoveSpeed.Max, 0.0f, 1.0f) : 1.0f;
        const float duration = Lerp(gameplay.StopDuration.Min, gameplay.StopDuration.Max, blend);
        // Brakes along the way the body is going now; the fall speed is gravity's.
        m_StopTween = Engine::TweenManager::Default()
                          .Value(speed, 0.0f, duration,
                                 [this](float i_Speed)
                                 {
                                     // The body is fetched at each step, since the skin may change
                                     // while the brake runs.
                                     Engine::Rigidbody* current = Body();
                                     if (!current)
                                         return;
                                     const Engine::Vector3 v = current->Velocity();
                                     Engine::Vector3 flat(v.x, 0.0f, v.z);
                                     const float length = glm::length(flat);
                                     // Keeps the direction and replaces the length: velocity (3,
                                     // -2, 4) has flat length 5, so at i_Speed 2.5 it becomes
                                     // (1.5, -2, 2). The threshold avoids dividing by nearly zero.
                                     flat = length > 1e-6f ? flat / length * i_Speed : Engine::Vector3(0.0f);
                                     current->SetVelocity(Engine::Vector3(flat.x, v.y, flat.z));
                                 })
                          .SetEase(gameplay.StopEase)
                          .SetUpdate(true);
    }
    if (m_KickCollider)
        m_KickCollider->SetEnabled(false);
}

// The single path to death for shots and water. The dead flag is set before anything else, so a
// second cause arriving later changes nothing, and effects, haptics and sound play once.
void Character::FinalDeath(Engine::Vector3 i_ShootDirection)
{
    if (m_IsDead)
        return;
    m_IsDead = true;
    // Nothing may stand a dead body up again or drive it.
    m_KickRecoverTween.Kill();
    m_RecentreCall.Kill();
    m_StopTween.Kill();
    m_ShotTween.Kill();

    Engine::Ragdoll* ragdoll = GetRagdoll();
    if (ragdoll)
    {
        // Passed on before the Dead state is set below, so the preference is already known when
        // the fall begins.
        ragdoll->SetPreferred(PrefersArticulatedFall());
        ragdoll->SetMuscleWeight(k_DeadMuscleWeight);
    }

    // Every material slot of every renderer gets the same dead material; a skin without one keeps
    // its look.
    if (Skin* skin = ActiveSkin())
        if (Engine::Material* dead = skin->DeadMaterial())
            for (Engine::SkinnedMeshRenderer* renderer : skin->Renderers())
                std::fill(renderer->Materials.begin(), renderer->Materials.end(), dead);

    GameConfig::Required().Haptics.PlayKillOther();
    PlayEffectAtAnchor(m_KillParticles);

    if (ragdoll)
        ragdoll->SetState(Engine::Ragdoll::eState::Dead);
    if (Engine::Animator* animator = GetAnimator())
        animator->SetEnabled(false);

    // Only a shot pushes. Both bodies are stopped first, so the throw does not depend on how fast
    // the victim was running.
    if (i_ShootDirection != Engine::Vector3(0.0f))
    {
        const GamePlayVariablesEditor& gameplay = m_GameplayParameters();
        if (Engine::Rigidbody* body = Body())
            body->SetVelocity(Engine::Vector3(0.0f));
        if (Engine::Rigidbody* kickBody = KickBody())
        {
            kickBody->SetVelocity(Engine::Vector3(0.0f));
            const float force = gameplay.KillForce();
            const float up = gameplay.KillForceUp();
            // A velocity change ignores mass, so the configured forces act as speeds.
            kickBody->AddForce(force * i_ShootDirection + up * k_Up, Engine::eForceMode::VelocityChange);
        }
    }

    if (SoundManager* sound = ExistingInstance<SoundManager>())
        sound->PlayKilledSound();
}

// Ignored until the get-up begins, so overlapping hits count as one. Unlike ActiveKick, it zeroes
// the body and every connected muscle body first, making the push independent of earlier motion.
void Character::Kick(Engine::Vector3 i_Direction)
{
    if (m_IsDead || m_IsKicked)
        return;
    const GamePlayVariablesEditor& gameplay = m_GameplayParameters();
    BeginKick();
    // Must come before the velocity is zeroed, because the brake takes its starting speed from the
    // body.
    StopMoving();
    if (Engine::Rigidbody* body = Body())
        body->SetVelocity(Engine::Vector3(0.0f));
    if (Engine::Ragdoll* ragdoll = GetRagdoll())
        for (const Engine::Ragdoll::Muscle& muscle : ragdoll->Muscles())
            if (Engine::Rigidbody* connected = muscle.ConnectedBody())
                connected->SetVelocity(Engine::Vector3(0.0f));
    const float force = gameplay.KickForce();
    const float up = gameplay.KickForceUp();
    EndKick(force * i_Direction + up * k_Up);
}

void Character::ActiveKick(Engine::Vector3 i_Direction, float i_SpeedCoef)
{
    if (m_IsDead || m_IsKicked)
        return;
    const MinMaxRange& range = m_GameplayParameters().ActiveKickForce;
    BeginKick();
    StopMoving();
    // Up and sideways get equal shares: with bounds 4 and 8 and a coefficient of 0.5 the factor is
    // 6, so a horizontal unit direction gives 6 along it and 6 upward. Existing motion is not
    // cleared.
    EndKick((k_Up + i_Direction) * Lerp(range.Min, range.Max, std::clamp(i_SpeedCoef, 0.0f, 1.0f)));
}

void Character::BeginKick()
{
    m_IsKicked = true;
    m_IsRecoveredAfterKick = false;
    PlayEffectAtAnchor(m_KickParticles);
    if (Engine::Ragdoll* ragdoll = GetRagdoll())
    {
        ragdoll->SetPreferred(PrefersArticulatedFall());
        ragdoll->SetMuscleWeight(m_GameplayParameters().MuscleWeightOnKick);
        // With no pin weight the doll is no longer held to the animated pose and can be thrown.
        ragdoll->SetPinWeight(0.0f);
    }
}

// Pushes the kick body and schedules the recovery. With a get-up delay of 2 s and a recovery of 1
// s, the character can be kicked again at 2 s, is recentred at 2 s and 2.5 s, and counts as
// recovered at 3 s.
void Character::EndKick(Engine::Vector3 i_VelocityChange)
{
    const GamePlayVariablesEditor& gameplay = m_GameplayParameters();
    if (Engine::Rigidbody* kickBody = KickBody())
        kickBody->AddForce(i_VelocityChange, Engine::eForceMode::VelocityChange);
    GameConfig::Required().Haptics.PlayKick();

    // A new kick during recovery replaces the old schedule, otherwise the earlier ramp would
    // stiffen the doll in mid-fall.
    m_KickRecoverTween.Kill();
    m_RecentreCall.Kill();
    const float recoverSeconds = gameplay.MuscleRecoverSpeed;
    m_KickRecoverTween = Engine::TweenManager::Default()
                             .To([] { return 0.0f; },
                                 [this](float i_Weight)
                                 {
                                     if (Engine::Ragdoll* ragdoll = GetRagdoll())
                                     {
                                         ragdoll->SetMuscleWeight(i_Weight);
                                         ragdoll->SetPinWeight(i_Weight);
                                     }
                                 },
                                 m_ReferenceMuscleWeight, recoverSeconds)
                             .SetDelay(gameplay.KickGetUpDuration)
                             .SetEase(Engine::eEase::Linear)
                             .SetUpdate(true)
                             .OnStart(
                                 [this, recoverSeconds]
                                 {
                                     // Cleared when the get-up starts, not when it ends; the
                                     // recovered flag stays false until the ramp completes, so the
                                     // two flags cover different spans.
                                     m_IsKicked = false;
                                     RecentreOnRenderer();
                                     m_RecentreCall.Kill();
                                     // A second correction halfway through, since the figure can
                                     // still shift while its muscles regain strength.
                                     m_RecentreCall = Engine::TweenManager::Default().DelayedCall(
                                         recoverSeconds * 0.5f, [this] { RecentreOnRenderer(); });
                                 })
                             .OnComplete([this] { onGetUpAfterKick(); });

    if (SoundManager* sound = ExistingInstance<SoundManager>())
        sound->PlayKickSound();
}

// Brings the body under the visible figure, which a kick may have carried away from it, so the
// character gets up where it is seen lying. Needs at least one renderer, as the first one's bounds
// give the centre.
void Character::RecentreOnRenderer()
{
    Skin* skin = ActiveSkin();
    Engine::Rigidbody* body = Body();
    Engine::Rigidbody* kickBody = KickBody();
    if (!skin || !body || !kickBody || skin->Renderers().empty())
        return;
    // A doll falling as one body lies where its body is.
    if (const Engine::Ragdoll* ragdoll = GetRagdoll(); ragdoll && ragdoll->IsFallingAsOneBody())
        return;
    // The body stands on its feet, not at the height of the lying torso: never above where it
    // stood, lower when the torso has fallen below (into the water).
    const Engine::Vector3 centre = skin->Renderers().front()->WorldBounds().Center;
    // With the body at 1.0 and the torso at 0.3 the result is 0.3; with the torso at 1.4 it stays
    // 1.0.
    const float height = std::min(body->Position().y, kickBody->Position().y);
    body->SetPosition(Engine::Vector3(centre.x, height, centre.z));
}

void Character::onGetUpAfterKick()
{
    m_IsRecoveredAfterKick = true;
}

void Character::StartGreen(int)
{
    m_IsUnderDollSight = false;
}

// Moves the effect to the skin's anchor before playing it; without a skin or anchor it plays where
// it already is.
void Character::PlayEffectAtAnchor(Engine::ParticleSystem* i_Effect)
{
    if (!i_Effect)
        return;
    if (Skin* skin = ActiveSkin())
        if (Engine::Transform* anchor = skin->RedAreaTrigger())
            i_Effect->GetTransform().SetPosition(anchor->Position());
    i_Effect->Play();
}

void Character::SetBodyVelocity(Engine::Vector3 i_Velocity)
{
    if (Engine::Rigidbody* body = Body())
        body->SetVelocity(i_Velocity);
}

// Velocity follows the heading after the turn, not i_Direction itself, so a small blend makes the
// character run in a curve. From +Z toward +X with a blend of 0.5 it faces 45 degrees, and a speed
// of 4 gives about 2.83 on each axis.
void Character::SteerBody(Engine::Vector3 i_Direction, float i_Blend, float i_Speed)
{
    Engine::Rigidbody* body = Body();
    if (!body)
        return;
    Engine::Quaternion rotation = body->Rotation();
    const Engine::Vector3 flat(i_Direction.x, 0.0f, i_Direction.z);
    // A direction with no horizontal part cannot be normalized; the heading is then kept and the
    // body still runs forward.
    if (glm::dot(flat, flat) > 1e-12f)
    {
        const Engine::Quaternion look = glm::quatLookAtLH(glm::normalize(flat), k_Up);
        // A quaternion and its negative are the same rotation, so the sign is flipped when needed
        // to turn the short way. The blend shortens the quaternion, hence the normalize.
        rotation = glm::normalize(glm::lerp(rotation, glm::dot(rotation, look) < 0.0f ? -look : look,
                                            std::clamp(i_Blend, 0.0f, 1.0f)));
        body->SetRotation(rotation);
    }
    const Engine::Vector3 forward = rotation * Engine::Vector3(0.0f, 0.0f, 1.0f);
    // Vertical velocity is carried over, otherwise steering would cancel falling.
    const float vertical = body->Velocity().y;
    body->SetVelocity(Engine::Vector3(forward.x * i_Speed, vertical, forward.z * i_Speed));
}

void Character::AnimTrigger(const char* i_Name)
{
    if (Engine::Animator* animator = GetAnimator())
        animator->SetTrigger(i_Name);
}

void Character::AnimResetTrigger(const char* i_Name)
{
    if (Engine::Animator* animator = GetAnimator())
        animator->ResetTrigger(i_Name);
}

void Character::AnimInteger(const char* i_Name, int i_Value)
{
    if (Engine::Animator* animator = GetAnimator())
        animator->SetInteger(i_Name, i_Value);
}

// Covers each tween this class owns; a new one that captures this object belongs here too.
void Character::KillTweens()
{
    m_KickRecoverTween.Kill();
    m_RecentreCall.Kill();
    m_StopTween.Kill();
    m_ShotTween.Kill();
}

// Tweens are killed before the skin is discarded, so no callback works on a skin that is being
// given up.
void Character::OnDisable()
{
    KillTweens();
    // The selector gives it a fresh skin when the character is taken out of the pool again.
    if (m_SkinSelector)
        m_SkinSelector->Discard();
}

void Character::OnDestroy()
{
    KillTweens();
}
} // namespace KestruneSDKSlim
