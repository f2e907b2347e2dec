/*
 * Drives a guard's animator between standing and shooting poses and carries out a single shot on a
 * given character. ShootCharacter turns the aim transform to the target, plays the effect, kills
 * the character along the aim, then triggers the animation and sound. Missing children are logged
 * by SetRefs, and the shot goes on without them.
 */
#include "game/gameplay/arena/Guard.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/sound/SoundManager.h"
#include "game/gameplay/characters/Character.h"

#include <glm/gtc/quaternion.hpp>
#include <spdlog/spdlog.h>

namespace KestruneSDKSlim
{
void Guard::Awake()
{
    SetRefs();
}

void Guard::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    // Cleared first, so a repeated search that fails does not leave a pointer from the previous
    // one.
    m_BulletRotator = nullptr;
    m_BulletVFX = nullptr;
    if (Engine::GameObject* rotator = self.FindDescendant(k_BulletRotatorName))
        m_BulletRotator = &rotator->GetTransform();
    else
        spdlog::error("arena: \"{}\" has no \"{}\"", self.Path(), k_BulletRotatorName);
    if (Engine::GameObject* vfx = self.FindDescendant(k_BulletVFXName))
        m_BulletVFX = vfx->GetComponent<Engine::ParticleSystem>();
    if (!m_BulletVFX)
        spdlog::error("arena: \"{}\" has no effect on \"{}\"", self.Path(), k_BulletVFXName);
    m_Animator = self.GetComponentInChildren<Engine::Animator>(true);
}

void Guard::StartRed()
{
    if (m_Animator)
        m_Animator->SetTrigger(k_IsShootingTrigger);
}

void Guard::StartGreen()
{
    if (m_Animator)
        m_Animator->SetTrigger(k_IsStandTrigger);
}

void Guard::ShootCharacter(Character& i_Character)
{
    const Engine::Rigidbody* kickBody = i_Character.KickBody();
    const Engine::Vector3 target = kickBody ? kickBody->Position() : i_Character.GetTransform().Position();
    // Without a bullet rotator the whole guard turns to face the target.
    Engine::Transform& aim = m_BulletRotator ? *m_BulletRotator : GetTransform();
    Engine::Vector3 direction = target - aim.Position();
    // A target practically at the aim's own position has no usable direction, and normalizing a
    // zero vector would yield NaN. The aim then keeps its current rotation.
    if (glm::length(direction) > 1e-5f)
    {
        direction = glm::normalize(direction);
        // Looking along the direction: the rotation that carries +Z (the forward) onto it.
        const Engine::Vector3 up =
            std::abs(direction.y) > 0.999f ? Engine::Vector3(0, 0, 1) : Engine::Vector3(0, 1, 0);
        // The up vector must not be parallel to the direction, or the look rotation is undefined;
        // a nearly vertical shot therefore uses +Z in place of +Y.
        aim.SetRotation(glm::quatLookAtLH(direction, up));
    }
    if (m_BulletVFX)
        m_BulletVFX->Play();
    // Taken from the aim after the turn, so a direction exists even when the turn was skipped.
    i_Character.DieByShoot(aim.Forward());
    if (m_Animator)
        m_Animator->SetTrigger(k_ShootTrigger);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayShootSound();
}
} // namespace KestruneSDKSlim
