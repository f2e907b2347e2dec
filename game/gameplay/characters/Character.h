#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/config/CustomizationParametersEditor.h"
#include "game/framework/config/GamePlayVariablesEditor.h"

#include <cstdint>

namespace Engine
{
class Animator;
class Collider;
class ParticleSystem;
class Ragdoll;
class Rigidbody;
class Transform;
} // namespace Engine

namespace KestruneSDKSlim
{
class Skin;
class SkinSelector;

// A contestant of the arena: a ragdoll body worn as a skin that runs, brakes, is kicked and gets
// up, and dies by a guard's shot, in the water or knocked out. It also owns the rule of the game:
// during red light a living character that is off the target platforms when its shot delay runs
// out asks to die.
class Character : public Engine::Component
{
public:
    // Raised when a character is to die; the level manager answers with a shot (red) or a
    // refusal (green).
    static Engine::EventSink<Character&> OnDie() { return s_OnDie; }

    // Current top speed: the player ramps it, a bot draws it.
    float MoveSpeed = 0.0f;
    // Input or the bot's decisions may not move the character.
    bool IsBlockMove = false;

private:
    // What the worn skin supplies, looked up again only when the selector's choice moves on, and
    // the state: what the crowd's every step reads, together after the public values.
    struct SkinParts
    {
        Skin* Worn = nullptr;
        Engine::Rigidbody* Body = nullptr;
        Engine::Rigidbody* KickBody = nullptr;
        Engine::Ragdoll* Ragdoll = nullptr;
        Engine::Animator* Animator = nullptr;
    };
    mutable SkinParts m_Parts;
    mutable uint32_t m_PartsSerial = 0;
    mutable bool m_PartsKnown = false;
    bool m_IsDead = false;
    bool m_IsKicked = false;
    bool m_IsRecoveredAfterKick = true;
    bool m_IsRunning = false;

public:
    bool IsDead() const { return m_IsDead; }
    bool IsKicked() const { return m_IsKicked; }
    bool IsRecoveredAfterKick() const { return m_IsRecoveredAfterKick; }
    bool IsRunning() const { return m_IsRunning; }
    bool IsUnderDollSight() const { return m_IsUnderDollSight; }

    // The skin worn now and what it supplies; null while no skin is selected.
    Skin* ActiveSkin() const;
    Engine::Rigidbody* Body() const;
    // Where the character stands: its body's position, or its own while it wears no body.
    Engine::Vector3 BodyPosition() const;
    // Receives kicks and death pushes; its position is the character's place on the grid.
    Engine::Rigidbody* KickBody() const;
    Engine::Ragdoll* GetRagdoll() const;
    Engine::Animator* GetAnimator() const;
    // The camera target.
    Engine::Transform* Target() const { return m_Target; }
    Engine::Transform* MoveObject() const { return m_MoveObject; }
    Engine::Collider* KickCollider() const { return m_KickCollider; }
    SkinSelector* GetSkinSelector() const { return m_SkinSelector; }
    int StandAnimationClip() const { return m_StandAnimationClip; }
    int RunAnimationClip() const { return m_RunAnimationClip; }

    // Finds the references in the character's own hierarchy (children by the names below).
    virtual void SetRefs();
    // A fresh living character standing at i_Position.
    virtual void Initialize(Engine::Vector3 i_Position);
    // The active skin's shirt number, zero-padded to three digits; kept for a skin worn later.
    void SetNumber(int i_Number);

    virtual void StopMoving();
    virtual void StartMoving();
    // Starts the shot countdown if the light is red.
    void UnderDollSight();
    // Asks for death through OnDie; the argument is not used.
    virtual void Die(bool i_IsFinalShoot);
    // The level manager's answer to a death request during green.
    void RejectShot();
    virtual void DieByShoot(Engine::Vector3 i_ShootDirection);
    virtual void FallToWater();
    // Kicked by a running character.
    virtual void Kick(Engine::Vector3 i_Direction);
    // Kicked by the player's active kick; i_SpeedCoef blends the force between its bounds.
    virtual void ActiveKick(Engine::Vector3 i_Direction, float i_SpeedCoef);
    void PerformActiveKick() {}
    virtual void StartGreen(int i_RoundId);
    virtual void StartRed() {}

    // Names of the children SetRefs looks for.
    static constexpr const char* k_MoveObjectName = "MoveObject";
    static constexpr const char* k_TargetName = "Target";
    static constexpr const char* k_KickTriggerName = "KickTrigger";
    static constexpr const char* k_KickParticlesName = "KickParticles";
    static constexpr const char* k_KillParticlesName = "KillParticles";

protected:
    // Protected: a bot that falls into the water asks to die too.
    static inline Engine::Event<Character&> s_OnDie;

    virtual const CustomizationParametersEditor::CharacterParametersEditor& m_CharacterParameters() const;
    virtual const GamePlayVariablesEditor& m_GameplayParameters() const;
    // The shot delay of this kind of character.
    virtual float ShootDelay() const;

    // The actual death, once.
    virtual void FinalDeath(Engine::Vector3 i_ShootDirection);
    // Whether this character's fall is worth an articulated doll whatever the physics budget
    // (the one the camera follows).
    virtual bool PrefersArticulatedFall() const { return false; }
    virtual void onGetUpAfterKick();

    void SetIsDead(bool i_Value) { m_IsDead = i_Value; }
    void SetIsKicked(bool i_Value) { m_IsKicked = i_Value; }
    void SetIsRecoveredAfterKick(bool i_Value) { m_IsRecoveredAfterKick = i_Value; }
    void SetIsRunning(bool i_Value) { m_IsRunning = i_Value; }

    // Turns the body toward i_Direction by i_Blend and runs it along its forward at i_Speed,
    // keeping the vertical velocity: the steering both kinds share.
    void SteerBody(Engine::Vector3 i_Direction, float i_Blend, float i_Speed);
    void SetBodyVelocity(Engine::Vector3 i_Velocity);
    // Fires a trigger / sets an integer on the skin's animator, when there is one.
    void AnimTrigger(const char* i_Name);
    void AnimResetTrigger(const char* i_Name);
    void AnimInteger(const char* i_Name, int i_Value);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    SkinSelector* m_SkinSelector = nullptr;
    Engine::Transform* m_MoveObject = nullptr;
    bool m_IsUnderDollSight = false;
    // The shirt number dealt in this level; negative before the first.
    int m_Number = -1;
    Engine::ParticleSystem* m_KickParticles = nullptr;
    Engine::ParticleSystem* m_KillParticles = nullptr;
    Engine::Transform* m_Target = nullptr;
    Engine::Collider* m_KickCollider = nullptr;
    int m_StandAnimationClip = 0;
    int m_RunAnimationClip = 0;
    float m_ReferenceMuscleWeight = 1.0f;
    Engine::TweenHandle m_KickRecoverTween;
    Engine::TweenHandle m_StopTween;
    Engine::TweenHandle m_ShotTween;

private:
    const SkinParts& Parts() const;

    void KillTweens();
    // The steps a kick and an active kick share, before and after their own push.
    void BeginKick();
    void EndKick(Engine::Vector3 i_VelocityChange);
    void RecentreOnRenderer();
    void PlayEffectAtAnchor(Engine::ParticleSystem* i_Effect);

    Engine::TweenHandle m_RecentreCall;
};
} // namespace KestruneSDKSlim
