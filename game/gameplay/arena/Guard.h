#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class Animator;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace KestruneSDKSlim
{
class Character;

// A guard at the doll's side: stands during green, aims during red and shoots whoever the level
// manager hands it.
class Guard : public Engine::Component
{
public:
    Engine::Transform* BulletRotator() const { return m_BulletRotator; }
    Engine::Animator* GetAnimator() const { return m_Animator; }
    Engine::ParticleSystem* BulletVFX() const { return m_BulletVFX; }

    // "BulletRotator" and "BulletVFX" among the descendants, the first animator of the hierarchy.
    void SetRefs();
    // Trigger "IsShooting".
    void StartRed();
    // Trigger "IsStand".
    void StartGreen();
    // Aims at the character's kick body, fires and kills it along the shot.
    void ShootCharacter(Character& i_Character);

    static constexpr const char* k_BulletRotatorName = "BulletRotator";
    static constexpr const char* k_BulletVFXName = "BulletVFX";
    static constexpr const char* k_IsShootingTrigger = "IsShooting";
    static constexpr const char* k_IsStandTrigger = "IsStand";
    static constexpr const char* k_ShootTrigger = "Shoot";

protected:
    void Awake() override;

private:
    Engine::Transform* m_BulletRotator = nullptr;
    Engine::Animator* m_Animator = nullptr;
    Engine::ParticleSystem* m_BulletVFX = nullptr;
};
} // namespace KestruneSDKSlim
