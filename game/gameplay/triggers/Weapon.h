#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"
#include "game/gameplay/triggers/eWeaponType.h"

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace KestruneSDKSlim
{
// A pick-up: spawns with a random look and is collected by the first collider that touches it,
// then shrinks away and goes back to the pool.
class Weapon : public Engine::Component
{
public:
    using CollectEvent = Engine::Event<eWeaponType>;
    static inline CollectEvent OnCollect;

    // The caller places the object; the position is not applied.
    void Spawn(Engine::Vector3 i_Position);

    eWeaponType WeaponType() const { return m_WeaponType; }
    bool IsCollected() const { return m_IsCollected; }
    // The look shown now: one of the three below.
    Engine::GameObject* ShownMesh() const { return m_MeshFilter; }

    Engine::Transform* m_Scalable = nullptr;
    // The three looks are child objects; the filter is whichever is shown.
    Engine::GameObject* m_BatMesh = nullptr;
    Engine::GameObject* m_SwordMesh = nullptr;
    Engine::GameObject* m_HammerMesh = nullptr;
    Engine::ParticleSystem* m_CollectVFX = nullptr;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& i_Other) override;

private:
    void collect();
    void ShowMesh(Engine::GameObject* i_Mesh);

    Engine::GameObject* m_MeshFilter = nullptr;
    eWeaponType m_WeaponType = eWeaponType::Axe;
    bool m_IsCollected = false;
    Engine::TweenHandle m_ScaleTween;
};
} // namespace KestruneSDKSlim
