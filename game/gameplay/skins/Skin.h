#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class CapsuleCollider;
class Material;
class Ragdoll;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
class WorldText;
} // namespace Engine

namespace KestruneSDKSlim
{
namespace Shop
{
enum class eItemType;
}
class SkinSelector;

// One complete look of a character: a rigged model with its ragdoll, bodies, renderers, shirt
// number and the material it wears when dead. The character reads its parts through the accessors
// below; SetRefs fills them from the skin's own hierarchy when the skin is built.
class Skin : public Engine::Component
{
public:
    // The descendant that anchors kick and kill effects.
    static constexpr const char* k_RedAreaTriggerName = "RedAreaTrigger";
    // Group value of the ragdoll's spine muscles; the first of them is the kick body's.
    static constexpr int k_SpineMuscleGroup = 1;

    Skin();
    ~Skin() override;

    // Shows the skin, its extra objects and (when the skin uses one) its shirt number.
    virtual void Activate();
    // Hides the skin and its extra objects.
    virtual void Deactivate();
    // Exact, case-sensitive match of the shop item name.
    bool IsItemToActivate(std::string_view i_NameToActivate) const { return m_ItemName == i_NameToActivate; }
    void SetType(Shop::eItemType i_Type) { m_Type = i_Type; }

    // Set-up, run when the skin is built: body = the first rigid body of the skin's hierarchy, the
    // first capsule collider, the first ragdoll, every skinned renderer, the first world text, the
    // "RedAreaTrigger" descendant, the first animator unless one is set, and the kick body = the
    // body of the ragdoll's first spine muscle. Inactive objects are searched too. With
    // m_IsReassignArmature, every renderer takes m_TargetSkin's bones.
    void SetRefs();

    Shop::eItemType Type() const { return m_Type; }
    // The shop item this skin is the model of.
    const std::string& Name() const { return m_ItemName; }
    void SetItemName(std::string i_ItemName) { m_ItemName = std::move(i_ItemName); }

    Engine::Animator* Animator() const { return m_Animator; }
    void SetAnimator(Engine::Animator* i_Animator) { m_Animator = i_Animator; }
    Engine::Rigidbody* Body() const { return m_Body; }
    // The ragdoll makes its muscles when it wakes, after the skin is built: found on first use.
    Engine::Rigidbody* KickBody() const;
    Engine::Ragdoll* Ragdoll() const { return m_Ragdoll; }
    Engine::CapsuleCollider* Collider() const { return m_Collider; }
    Engine::Transform* RedAreaTrigger() const { return m_RedAreaTrigger; }
    const std::vector<Engine::SkinnedMeshRenderer*>& Renderers() const { return m_Renderers; }
    Engine::Material* DeadMaterial() const { return m_DeadMaterial; }
    void SetDeadMaterial(Engine::Material* i_Material) { m_DeadMaterial = i_Material; }
    Engine::WorldText* NumberText() const { return m_NumberText; }
    bool IsUseNumber() const { return m_IsUseNumber; }
    void SetIsUseNumber(bool i_IsUseNumber) { m_IsUseNumber = i_IsUseNumber; }

    // Back to how it was built, for another character to wear as a fresh skin: its materials,
    // shirt number and size as made, animator and doll restarted, every body at rest, the bones
    // in their rest pose, and a new identity (handles to it as it was read null). Only while
    // switched off.
    void Renew();

    // Extra objects shown and hidden with the skin.
    void AddSkinObject(Engine::GameObject& i_Object) { m_SkinObjects.emplace_back(&i_Object); }
    void SetReassignArmature(Engine::SkinnedMeshRenderer* i_TargetSkin);

private:
    friend class SkinSelector;

    // The selector that last dressed its character in this skin, told when the skin goes.
    Engine::Handle<SkinSelector> m_Selector;
    Engine::Animator* m_Animator = nullptr;
    std::vector<Engine::Handle<Engine::GameObject>> m_SkinObjects;
    Shop::eItemType m_Type{};
    std::string m_ItemName;
    bool m_IsReassignArmature = false;
    Engine::SkinnedMeshRenderer* m_TargetSkin = nullptr;
    Engine::Rigidbody* m_Body = nullptr;
    Engine::Ragdoll* m_Ragdoll = nullptr;
    Engine::CapsuleCollider* m_Collider = nullptr;
    Engine::Transform* m_RedAreaTrigger = nullptr;
    std::vector<Engine::SkinnedMeshRenderer*> m_Renderers;
    mutable Engine::Rigidbody* m_KickBody = nullptr;
    Engine::Material* m_DeadMaterial = nullptr;
    Engine::WorldText* m_NumberText = nullptr;
    bool m_IsUseNumber = true;
    // What play changes, as it was built (kept by SetRefs).
    std::vector<std::vector<Engine::Material*>> m_BuiltMaterials;
    std::string m_BuiltNumberText;
    bool m_BuiltNumberVisible = true;
    Engine::Vector3 m_BuiltScale{1.0f};
};
} // namespace KestruneSDKSlim
