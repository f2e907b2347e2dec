#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/gameplay/characters/Character.h"

namespace KestruneSDKSlim
{
class ActiveKickTrigger;

// The character the user steers: held pointer runs along the joystick's direction, release
// brakes. It ramps its speed, switches cameras as it runs and stops, runs the level-complete
// sequence and ends the level when it dies.
class Player : public Character
{
public:
    static Engine::EventSink<> OnStartRunning() { return s_OnStartRunning; }
    static Engine::EventSink<> OnStopRunning() { return s_OnStopRunning; }

    void Initialize(Engine::Vector3 i_Position) override;
    void StartMoving() override;
    void StopMoving() override;
    void FallToWater() override;

    // From the level manager when the last bot dies.
    void CompleteLevel();
    void PlayWinAnimation();
    void PlayDanceAnimation();

    bool IsComplete() const { return m_IsComplete; }
    ActiveKickTrigger* GetActiveKickTrigger() const { return m_ActiveKickTrigger; }
    Engine::ParticleSystem* RainVFX() const { return m_RainVFX; }
    // The speed factor of an active kick: |body velocity| over the top speed, 0..1.
    float SpeedCoef() const;

    void SetRefs() override;

    static constexpr const char* k_RainVFXName = "RainVFX";
    static constexpr const char* k_ActiveKickTriggerName = "ActiveKickTrigger";
    // The player runs with this variant, whatever the configuration lists.
    static constexpr int k_RunAnimationClip = 2;

protected:
    float ShootDelay() const override;
    void FinalDeath(Engine::Vector3 i_ShootDirection) override;
    bool PrefersArticulatedFall() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    static inline Engine::Event<> s_OnStartRunning;
    static inline Engine::Event<> s_OnStopRunning;

    // A skin swapped in while the player stands in a level (the shop's selection): the cameras
    // that framed the old body frame the new one, which wears the player's number.
    void onSkinSelected(Skin& i_Skin);
    void onMousedDown(Engine::Vector2 i_Position);
    void onMouseUp();
    void completeSequence();
    void KillPlayerTweens();

    Engine::ParticleSystem* m_RainVFX = nullptr;
    ActiveKickTrigger* m_ActiveKickTrigger = nullptr;
    Engine::TweenHandle m_AccelerationTween;
    Engine::TweenHandle m_CompleteCall;
    Engine::TweenHandle m_TurnTween;
    bool m_IsComplete = false;
    Engine::Handle<Skin> m_WornSkin;

    Engine::EventToken m_InputDownToken;
    Engine::EventToken m_InputUpToken;
    Engine::EventToken m_LevelCompletedToken;
    Engine::EventToken m_LevelFailedToken;
    Engine::EventToken m_SkinSelectedToken;
};
} // namespace KestruneSDKSlim
