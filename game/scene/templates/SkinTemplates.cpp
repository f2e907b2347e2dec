/*
 * Turns each skin listed in the shop into an object template and builds its body: rig, capsule,
 * animator, ragdoll, skinned meshes, shirt number and the Skin component. A registered template
 * holds only the item's index and reads the shop list again when it builds, so the list must keep
 * its order after registration. CatalogueSkinTemplates finds those templates again by item name
 * and UseCatalogueSkins hands them to a selector, so registration has to come first. Bodies of the
 * same item share their materials, and all bodies share one animator controller.
 */
#include "game/scene/templates/SkinTemplates.h"

#include "game/scene/templates/PhysicsLayers.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/economy/shop/ShopManager.h"
#include "game/gameplay/skins/Skin.h"
#include "game/gameplay/skins/SkinSelector.h"

#include <memory>
#include <string>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
constexpr float k_CharacterMass = 60.0f;

// Proportions of each body shape: the rig's height and how wide the body is against the regular.
struct BodyProportions
{
    float Height;
    float Width;
};

// Width is a factor on top of the height, so girth scales with both: Stocky comes out at 0.94 *
// 1.2 = 1.128 times the regular girth, though it is shorter.
BodyProportions ProportionsOf(Shop::eBodyShape i_Shape)
{
    switch (i_Shape)
    {
    case Shop::eBodyShape::Regular:
        return {k_CharacterHeight, 1.0f};
    case Shop::eBodyShape::Slim:
        return {k_CharacterHeight, 0.85f};
    case Shop::eBodyShape::Stocky:
        return {k_CharacterHeight * 0.94f, 1.2f};
    case Shop::eBodyShape::Tall:
        return {k_CharacterHeight * 1.1f, 0.95f};
    }
    // Reached only by a value outside the enum, which gets the regular build.
    return {k_CharacterHeight, 1.0f};
}

// The character's states and what moves between them: every trigger the characters fire leads to
// its state from anywhere; variants follow the integer parameters of the same family.
std::shared_ptr<const Engine::AnimatorController> CharacterController()
{
    // Built once, on the first call, and then shared as const, so no body can change the states of
    // another.
    static const std::shared_ptr<const Engine::AnimatorController> s_Controller = []
    {
        using Engine::HumanoidClips;
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddState("Stand", HumanoidClips::Stand("StandType"));
        controller->AddState("Run", HumanoidClips::Run("RunType"));
        controller->AddState("StandPose", HumanoidClips::StopPose("StandPoseType"));
        controller->AddState("Dance", HumanoidClips::Dance("DanceType"));
        controller->AddState("Win", HumanoidClips::Win(""));
        controller->AddState("Cry", HumanoidClips::StopPose(""));
        const std::string any(Engine::AnimatorController::k_AnyState);
        // "Dance" is the shop preview's trigger, "IsDance" the arena characters'.
        const std::pair<const char*, const char*> k_TriggerToState[] = {
            {"IsStand", "Stand"}, {"IsRun", "Run"}, {"IsStandPose", "StandPose"}, {"IsDance", "Dance"},
            {"Dance", "Dance"},   {"Win", "Win"},   {"IsCry", "Cry"},
        };
        // The state names must match those added above. Seven triggers lead to six states, since
        // both dance triggers end in the same one.
        for (const auto& [trigger, state] : k_TriggerToState)
            controller->AddTransition({any, state, {Engine::AnimatorCondition::OnTrigger(trigger)}});
        // These are the same names the clips above were given; a variant renamed in one place must
        // be renamed in the other.
        for (const char* variant : {"StandType", "RunType", "StandPoseType", "DanceType"})
            controller->DeclareParameter(variant);
        return controller;
    }();
    return s_Controller;
}

// One name gives one material, so a change to it shows on everything that uses it.
Engine::Material& FindOrCreateMaterial(const std::string& i_Name)
{
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Default();
    if (Engine::Material* existing = library.Find(i_Name))
        return *existing;
    return library.Create(i_Name);
}

// One shared material per part of a skin, named "<item>/<part>", coloured from its look.
Engine::Material* SkinMaterial(const std::string& i_ItemName, const char* i_Part, Engine::Color i_Color)
{
    Engine::Material& material = FindOrCreateMaterial(i_ItemName + "/" + i_Part);
    // Set on every call, so building another body of this item puts the look's colour back on the
    // shared material. The body and the head both ask for the "Skin" part and therefore get the
    // same one.
    material.SetMainColor(i_Color);
    return &material;
}

Engine::Material* DeadMaterial()
{
    Engine::Material& dead = FindOrCreateMaterial(k_DeadMaterialName);
    // The property doubles as the mark that the material is set up: only the first call writes the
    // colour, and later calls leave the material as it is.
    if (!dead.HasProperty("_Desaturate"))
    {
        dead.SetMainColor({0.55f, 0.55f, 0.55f, 1.0f});
        dead.SetFloat("_Desaturate", 1.0f);
    }
    return &dead;
}

// Needs the rig to be built already, as the bones are looked up under i_Root. They are listed in
// the order of the bone enum.
Engine::SkinnedMeshRenderer& AddRenderer(Engine::GameObject& i_Root, const char* i_Name, const char* i_Mesh,
                                         std::vector<Engine::Material*> i_Materials, Engine::Bounds i_Bounds)
{
    Engine::GameObject& object = i_Root.GetScene().CreateObject(i_Name, &i_Root);
    auto& renderer = object.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.Mesh = i_Mesh;
    renderer.Materials = std::move(i_Materials);
    for (int bone = 0; bone < Engine::HumanoidRig::k_BoneCount; ++bone)
        if (Engine::GameObject* found =
                Engine::HumanoidRig::FindBone(i_Root, static_cast<Engine::eHumanoidBone>(bone)))
            renderer.Bones.push_back(&found->GetTransform());
    Engine::GameObject* pelvis = Engine::HumanoidRig::FindBone(i_Root, Engine::eHumanoidBone::Pelvis);
    // The bounds are measured from this bone, so they travel with the pelvis.
    renderer.RootBone = pelvis ? &pelvis->GetTransform() : nullptr;
    renderer.LocalBounds = i_Bounds;
    return renderer;
}

void BuildSkin(Engine::GameObject& i_Root, int i_ItemIndex)
{
    const std::vector<Shop::ItemData>& items = Shop::ShopManager::GetItems(Shop::eItemType::Skin);
    // The sign is tested first, because a negative index cast to size_t would turn into a huge
    // number.
    KS_CHECK(i_ItemIndex >= 0 && static_cast<size_t>(i_ItemIndex) < items.size(),
             "a skin is built from a listed shop item");
    const Shop::ItemData& item = items[static_cast<size_t>(i_ItemIndex)];
    // An item without a look of its own gets the default one.
    const Shop::SkinLook look = item.Look.value_or(Shop::SkinLook{});
    const BodyProportions body = ProportionsOf(look.BodyShape);
    Engine::Scene& scene = i_Root.GetScene();

    // The whole rig goes to the limb layer first and the root is set afterwards, which leaves the
    // root's capsule on the character layer. Objects created further down are not covered by this
    // call.
    SetLayerRecursively(Engine::HumanoidRig::Build(i_Root, body.Height), k_LimbLayer);
    i_Root.SetLayer(k_CharacterLayer);

    // The main body: one upright capsule from the feet to the top of the head.
    auto& rigidbody = i_Root.AddComponent<Engine::Rigidbody>();
    rigidbody.SetMass(k_CharacterMass);
    // With X and Z frozen, physics cannot tip a standing character over, yet it can still turn
    // about the upright axis.
    rigidbody.SetFreezeRotation(Engine::eFreezeRotation::X | Engine::eFreezeRotation::Z);
    // For the regular shape this is 0.17 of the height; for Slim it is 0.17 * 0.85, about 0.145.
    const float radius = 0.17f * body.Height * body.Width;
    auto& capsule = i_Root.AddComponent<Engine::CapsuleCollider>(radius, body.Height);
    capsule.SetCenter({0.0f, body.Height * 0.5f, 0.0f});
    i_Root.AddComponent<Engine::Animator>(CharacterController());
    i_Root.AddComponent<Engine::Ragdoll>();

    // Skinned parts, their boxes about the pelvis.
    const float width = 0.2f * body.Height * body.Width;
    // Materials are matched by position, not by name: shirt, trousers, skin for the body, and
    // skin, hair for the head.
    AddRenderer(i_Root, "Body", "Humanoid_Body",
                {SkinMaterial(item.Name, "Shirt", look.ShirtColor),
                 SkinMaterial(item.Name, "Trousers", look.TrousersColor),
                 SkinMaterial(item.Name, "Skin", look.SkinColor)},
                {{0.0f, -0.05f * body.Height, 0.0f}, {width, 0.48f * body.Height, width * 0.6f}});
    AddRenderer(
        i_Root, "Head", "Humanoid_Head",
        {SkinMaterial(item.Name, "Skin", look.SkinColor), SkinMaterial(item.Name, "Hair", look.HairColor)},
        {{0.0f, 0.4f * body.Height, 0.0f}, {0.07f * body.Height, 0.07f * body.Height, 0.07f * body.Height}});

    // The shirt number on the back of the chest, and the effects anchor at its centre.
    Engine::GameObject* chest = Engine::HumanoidRig::FindBone(i_Root, Engine::eHumanoidBone::Chest);
    // Without a chest bone the number and the anchor hang on the root, and their offsets then
    // count from there.
    Engine::GameObject& anchorParent = chest ? *chest : i_Root;
    Engine::GameObject& number = scene.CreateObject("NumberText", &anchorParent);
    // The backward offset grows with the body's width, so the number is not swallowed by a stocky
    // back: 0.1 of the height for Regular, about 0.113 of the regular height for Stocky.
    number.GetTransform().SetLocalPosition({0.0f, 0.06f * body.Height, -0.1f * body.Height * body.Width});
    // Half a turn about the upright axis, so the number is read from behind.
    number.GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Engine::Vector3(0, 1, 0)));
    auto& text = number.AddComponent<Engine::WorldText>();
    text.Size = 0.08f * body.Height;
    text.TextColor = Engine::Color::White();
    Engine::GameObject& anchor = scene.CreateObject(Skin::k_RedAreaTriggerName, &anchorParent);
    anchor.GetTransform().SetLocalPosition({0.0f, 0.04f * body.Height, 0.0f});

    Skin& skin = i_Root.AddComponent<Skin>();
    skin.SetItemName(item.Name);
    skin.SetType(Shop::eItemType::Skin);
    skin.SetDeadMaterial(DeadMaterial());
    // Comes after the name, type and dead material are set and after the renderers, number and
    // anchor have been made.
    skin.SetRefs();
}
} // namespace

void RegisterSkinTemplates(Engine::TemplateRegistry& i_Templates)
{
    const std::vector<Shop::ItemData>& items = Shop::ShopManager::GetItems(Shop::eItemType::Skin);
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Captured by value, because the template's function runs long after this loop has ended.
        const int index = static_cast<int>(i);
        i_Templates.Register(
            {items[i].Name, [index](Engine::GameObject& i_Root) { BuildSkin(i_Root, index); }});
    }
}

// Follows the shop's order but leaves out items with no registered template, so a position here
// need not equal the item's index. The pointers belong to the registry and must not outlive its
// templates.
std::vector<const Engine::ObjectTemplate*> CatalogueSkinTemplates(const Engine::TemplateRegistry& i_Templates)
{
    std::vector<const Engine::ObjectTemplate*> templates;
    for (const Shop::ItemData& item : Shop::ShopManager::GetItems(Shop::eItemType::Skin))
        if (const Engine::ObjectTemplate* found = i_Templates.Find(item.Name))
            templates.push_back(found);
    return templates;
}

void UseCatalogueSkins(SkinSelector& i_Selector)
{
    i_Selector.SetType(Shop::eItemType::Skin);
    // The registry is reached through the selector, so the selector must already sit on an object
    // in a managed scene.
    i_Selector.SetSkinTemplates(CatalogueSkinTemplates(i_Selector.GetSceneManager().Templates()));
}
} // namespace StillStanding
