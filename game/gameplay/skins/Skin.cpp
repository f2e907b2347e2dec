/*
 * Gathers the parts of a character model once, then shows, hides and resets that model for reuse.
 * SetRefs looks the parts up in the hierarchy and records the starting look; Renew later writes
 * that record back, so SetRefs has to come first. The kick body is looked up lazily, and the
 * destructor tells the selector still linked to the skin.
 */
#include "game/gameplay/skins/Skin.h"

#include "engine/animation/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/economy/shop/eItemType.h"
#include "game/gameplay/skins/SkinSelector.h"

namespace KestruneSDKSlim
{
// The header holds this value as a plain 1, so renumbering the engine's enum stops the build here.
static_assert(Skin::k_SpineMuscleGroup == static_cast<int>(Engine::eMuscleGroup::Spine));

Skin::Skin() : m_Type(Shop::eItemType::Skin) {}

Skin::~Skin()
{
    if (SkinSelector* selector = m_Selector.Get())
        selector->OnSkinGone();
}

void Skin::Activate()
{
    if (m_NumberText)
        m_NumberText->IsVisible = m_IsUseNumber;
    GetGameObject().SetActive(true);
    for (const Engine::Handle<Engine::GameObject>& object : m_SkinObjects)
        if (Engine::GameObject* extra = object.Get())
            extra->SetActive(true);
}

void Skin::Deactivate()
{
    GetGameObject().SetActive(false);
    for (const Engine::Handle<Engine::GameObject>& object : m_SkinObjects)
        if (Engine::GameObject* extra = object.Get())
            extra->SetActive(false);
}

void Skin::SetReassignArmature(Engine::SkinnedMeshRenderer* i_TargetSkin)
{
    // Only records the request; the bones are copied in SetRefs, so call this before it. Null
    // turns the reassignment off.
    m_IsReassignArmature = i_TargetSkin != nullptr;
    m_TargetSkin = i_TargetSkin;
}

void Skin::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_Body = self.GetComponentInChildren<Engine::Rigidbody>(true);
    m_Collider = self.GetComponentInChildren<Engine::CapsuleCollider>(true);
    m_Ragdoll = self.GetComponentInChildren<Engine::Ragdoll>(true);
    m_Renderers.clear();
    self.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(m_Renderers, true);
    m_NumberText = self.GetComponentInChildren<Engine::WorldText>(true);
    Engine::GameObject* anchor = self.FindDescendant(k_RedAreaTriggerName);
    m_RedAreaTrigger = anchor ? &anchor->GetTransform() : nullptr;
    if (!m_Animator)
        m_Animator = self.GetComponentInChildren<Engine::Animator>(true);
    // Drops the cached body first, since KickBody searches only while the cache is null and would
    // otherwise keep one from an earlier set-up.
    m_KickBody = nullptr;
    KickBody();
    // Entry i belongs to renderer i, the pairing Renew relies on. Materials, number text and scale
    // changed after this point are undone by Renew.
    m_BuiltMaterials.clear();
    for (const Engine::SkinnedMeshRenderer* renderer : m_Renderers)
        m_BuiltMaterials.push_back(renderer->Materials);
    m_BuiltNumberText = m_NumberText ? m_NumberText->Text : std::string();
    m_BuiltNumberVisible = m_NumberText ? m_NumberText->IsVisible : true;
    m_BuiltScale = GetTransform().LocalScale();
    if (m_IsReassignArmature && m_TargetSkin)
        for (Engine::SkinnedMeshRenderer* renderer : m_Renderers)
            if (renderer != m_TargetSkin)
            {
                renderer->Bones = m_TargetSkin->Bones;
                renderer->RootBone = m_TargetSkin->RootBone;
            }
}

void Skin::Renew()
{
    KS_ASSERT(!GetGameObject().ActiveInHierarchy(), "a skin is renewed while it is switched off");
    TakeNewIdentity();
    // Unlinks the previous selector, so destroying the renewed skin no longer calls its
    // OnSkinGone.
    m_Selector.Reset();
    for (size_t i = 0; i < m_Renderers.size() && i < m_BuiltMaterials.size(); ++i)
        m_Renderers[i]->Materials = m_BuiltMaterials[i];
    if (m_NumberText)
    {
        m_NumberText->Text = m_BuiltNumberText;
        m_NumberText->IsVisible = m_BuiltNumberVisible;
    }
    GetTransform().SetLocalScale(m_BuiltScale);
    if (m_Animator)
    {
        m_Animator->SetEnabled(true);
        m_Animator->Restart();
    }
    // A skin with a ragdoll leaves its bodies to the ragdoll's restart; without one, the single
    // body found by SetRefs is stopped here.
    if (m_Ragdoll)
        m_Ragdoll->Restart();
    else if (m_Body)
    {
        m_Body->SetVelocity(Engine::Vector3(0.0f));
        m_Body->SetAngularVelocity(Engine::Vector3(0.0f));
    }
    GetSceneManager().Recycle(GetGameObject());
}

Engine::Rigidbody* Skin::KickBody() const
{
    // A failed search is not cached: a call before the ragdoll has its muscles returns null, and
    // the next call tries again.
    if (!m_KickBody && m_Ragdoll)
        if (const Engine::Ragdoll::Muscle* spine = m_Ragdoll->FirstMuscle(Engine::eMuscleGroup::Spine))
            m_KickBody = spine->Body();
    return m_KickBody;
}
} // namespace KestruneSDKSlim
