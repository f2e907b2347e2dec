#pragma once

#include "game/gameplay/characters/Character.h"

#include <vector>

namespace KestruneSDKSlim
{
// A computer-controlled contestant. Every round it decides, by the round's probability, whether to
// head for a target platform or a non-target one; it runs there for a while and stands, and one
// that stood on a non-target platform tries again after a pause. A kick interrupts all of it and
// the bot then heads for the nearest target.
class Bot : public Character
{
public:
    enum class eGagType
    {
        CryAndCrouch = 0,
        Cry = 1,
    };

    void Initialize(Engine::Vector3 i_Position) override;
    void StartGreen(int i_RoundId) override;
    void StartRed() override;
    void StopMoving() override;
    void FallToWater() override;
    void Kick(Engine::Vector3 i_Direction) override;
    void ActiveKick(Engine::Vector3 i_Direction, float i_SpeedCoef) override;

    // At the start of every green phase: run to a random point of the grid.
    void RunRandom();

    Engine::Vector3 TargetPosition() const { return m_TargetPosition; }
    float RotationSpeed() const { return m_RotationSpeed; }
    int RoundId() const { return m_RoundId; }
    // The bot's place among the level's bots, set when it is spawned: far from the camera,
    // neighbours pose on alternate frames. Taken from the level, not the object's slot, so that
    // what else the scene holds never changes how a level plays.
    int AnimationPhase = 0;
    // Whether the last decision chose a target platform.
    bool IsCorrectChoice() const { return m_IsCorrectChoice; }
    bool HasPendingDecision() const;
    Engine::Transform* KickDetector() const { return m_KickDetector; }
    Engine::ParticleSystem* PlayedEmoji() const { return m_PlayedEmoji; }

    void SetRefs() override;

    static constexpr const char* k_KickDetectorName = "KickDetector";
    static constexpr const char* k_CryEmojisName = "CryEmojis";
    static constexpr const char* k_FunnyEmojisName = "FunnyEmojis";
    static constexpr const char* k_UncomfortableEmojisName = "UncomfortableEmojis";
    // Closer to the camera than this a bot is posed every frame, farther every other frame.
    static constexpr float k_FullRateAnimationDistance = 18.0f;

protected:
    void FinalDeath(Engine::Vector3 i_ShootDirection) override;
    void onGetUpAfterKick() override;

    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    enum class eSelect
    {
        Any,
        Correct,
        Wrong,
    };

    void run();
    void stand(bool i_IsCorrect);
    void selectPosition(eSelect i_SelectType);
    void uncomfortableEmoji();
    void cryGag();
    void danceGag();
    void PlayEmoji(const std::vector<Engine::ParticleSystem*>& i_Emojis);
    void KillBotTweens();
    void PaceAnimation(Engine::Vector3 i_Position);

    Engine::Vector3 m_TargetPosition{0.0f};
    float m_RotationSpeed = 0.0f;
    Engine::Transform* m_KickDetector = nullptr;
    std::vector<Engine::ParticleSystem*> m_CryEmojis;
    std::vector<Engine::ParticleSystem*> m_FunnyEmojis;
    std::vector<Engine::ParticleSystem*> m_UncomfortableEmojis;
    Engine::ParticleSystem* m_PlayedEmoji = nullptr;
    int m_RoundId = 0;
    bool m_IsCorrectChoice = false;
    Engine::TweenHandle m_RunTween;
    Engine::TweenHandle m_ScaleDownCall;
    Engine::TweenHandle m_ScaleDownTween;
};
} // namespace KestruneSDKSlim
