/*
 * Runs a pickup from spawn to collection. Spawn grows it from nothing and picks its type at
 * random; the first contact plays the effect, raises s_OnCollect and shrinks it before it returns
 * to the pool. One tween handle serves every stage, so each new stage kills the one before.
 */
#include "game/gameplay/triggers/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/pool/PoolManager.h"
#include "game/gameplay/characters/ExistingInstance.h"

namespace KestruneSDKSlim
{
namespace
{
constexpr float k_SpawnSeconds = 0.4f;
constexpr float k_CollectSeconds = 0.3f;

// The lambdas hold a raw pointer, so the tween must be killed before the transform goes away.
Engine::TweenHandle ScaleTo(Engine::Transform* i_Transform, float i_Scale, float i_Seconds)
{
    return Engine::TweenManager::Default()
        .To([i_Transform] { return i_Transform->LocalScale(); },
            [i_Transform](Engine::Vector3 i_Value) { i_Transform->SetLocalScale(i_Value); },
            Engine::Vector3(i_Scale), i_Seconds)
        .SetTarget(i_Transform);
}
} // namespace

void Weapon::Spawn(Engine::Vector3)
{
    m_IsCollected = false;
    if (m_Scalable)
    {
        m_ScaleTween.Kill();
        m_Scalable->SetLocalScale(Engine::Vector3(0.0f));
        m_ScaleTween = ScaleTo(m_Scalable, 1.0f, k_SpawnSeconds).SetEase(Engine::eEase::OutBack);
    }
    // The upper end is left out, so this draws 0, 1 or 2.
    m_WeaponType = static_cast<eWeaponType>(Engine::Random::Global().Range(0, 3));
    switch (m_WeaponType)
    {
    case eWeaponType::Axe:
        ShowMesh(m_BatMesh);
        break;
    case eWeaponType::Hammer:
        ShowMesh(m_HammerMesh);
        break;
    case eWeaponType::Sword:
        ShowMesh(m_SwordMesh);
        break;
    }
}

void Weapon::ShowMesh(const std::string& i_Mesh)
{
    if (m_MeshFilter)
        m_MeshFilter->Mesh = i_Mesh;
}

void Weapon::OnTriggerEnter(Engine::Collider&)
{
    collect();
}

void Weapon::collect()
{
    if (m_IsCollected)
        return;
    // Set before anything else, so further contacts during the shrink cannot collect it twice.
    m_IsCollected = true;
    if (m_CollectVFX)
        m_CollectVFX->Play();
    m_ScaleTween.Kill();
    auto giveBack = [this]
    {
        // The pool is looked up when the shrink ends, and the return is skipped if none exists
        // then.
        if (PoolManager* pool = ExistingInstance<PoolManager>())
            pool->Queue(ePoolType::Weapon, GetGameObject());
    };
    if (m_Scalable)
        m_ScaleTween =
            ScaleTo(m_Scalable, 0.0f, k_CollectSeconds).SetEase(Engine::eEase::InBack).OnComplete(giveBack);
    else
        m_ScaleTween = Engine::TweenManager::Default().DelayedCall(k_CollectSeconds, giveBack, false);
    // Raised at contact, without waiting for the shrink to finish.
    s_OnCollect.Raise(m_WeaponType);
}

void Weapon::OnDisable()
{
    // The pending callback captures this weapon, so it must not fire once the weapon is disabled.
    m_ScaleTween.Kill();
}

void Weapon::OnDestroy()
{
    m_ScaleTween.Kill();
}
} // namespace KestruneSDKSlim
