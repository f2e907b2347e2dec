#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"
#include "game/gameplay/triggers/eWeaponType.h"

#include <string>

namespace Engine
{
class MeshFilter;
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
    static Engine::EventSink<eWeaponType> OnCollect() { return s_OnCollect; }

    // The caller places the object; the position is not applied.
    void Spawn(Engine::Vector3 i_Position);

    eWeaponType WeaponType() const { return m_WeaponType; }
    bool IsCollected() const { return m_IsCollected; }
    Engine::Transform* m_Scalable = nullptr;
    // Shows one of the three looks, named as built-in meshes.
    Engine::MeshFilter* m_MeshFilter = nullptr;
    std::string m_BatMesh;
    std::string m_SwordMesh;
    std::string m_HammerMesh;
    Engine::ParticleSystem* m_CollectVFX = nullptr;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& i_Other) override;

private:
    static inline CollectEvent s_OnCollect;

    void collect();
    void ShowMesh(const std::string& i_Mesh);

    eWeaponType m_WeaponType = eWeaponType::Axe;
    bool m_IsCollected = false;
    Engine::TweenHandle m_ScaleTween;
};
} // namespace KestruneSDKSlim
