/*
 * Builds the arena's objects in code: the platform tile, and the billboard with its doll, guards
 * and red area. Registration stores the two root build functions under names, ConfigureArenaPool
 * looks them up for the pool, and AssembleArena sets up the level manager with its confetti and
 * light. The build functions create rigs, meshes and colliders first and add the gameplay
 * component last, so its neighbours exist by then. Materials come from a shared library by name,
 * which lets pooled copies and the level manager hold the same objects.
 */
#include "game/scene/templates/ArenaTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Assert.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManagerBase.h"
#include "game/gameplay/arena/Billboard.h"
#include "game/gameplay/arena/Doll.h"
#include "game/gameplay/arena/Guard.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/arena/RedArea.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/gameplay/level/LightSignals.h"
#include "game/scene/templates/ChildObject.h"
#include "game/util/animators/Rotator.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
// The marks lie this far above the standing surface: enough for the depth test at any distance
// the cameras show, too little for anyone to see a gap.
constexpr float k_MarkLift = 0.01f;
// Enough for the grids of the first levels; a larger one grows the pool at its load.
constexpr int k_InitialPlatformQuantity = 64;
constexpr int k_InitialBillboardQuantity = 1;

constexpr float k_DollHeight = 6.0f;
constexpr float k_GuardHeight = 2.0f;
// Seconds of the doll's turn when no duration was given yet.
constexpr float k_DefaultTurnSeconds = 1.0f;
constexpr float k_BulletEffectSeconds = 0.3f;
constexpr float k_ConfettiSeconds = 2.5f;

// The players are on the -Z side of the billboard; a half turn about the up axis makes an object
// that faces +Z look at them.
const Engine::Quaternion k_FacePlayers = glm::angleAxis(glm::radians(180.0f), Engine::Vector3(0, 1, 0));

Engine::Material& BlockMaterial()
{
    return SharedMaterial(k_BlockMaterialName, {0.85f, 0.83f, 0.78f, 1.0f});
}
Engine::Material& GreenHighlightMaterial()
{
    return SharedMaterial(k_GreenHighlightMaterialName, {0.85f, 0.83f, 0.78f, 1.0f});
}
Engine::Material& RedHighlightMaterial()
{
    return SharedMaterial(k_RedHighlightMaterialName, {0.85f, 0.83f, 0.78f, 1.0f});
}
Engine::Material& TargetMarkMaterial()
{
    return SharedMaterial(k_TargetMarkMaterialName, {0.85f, 0.83f, 0.78f, 1.0f});
}
Engine::Material& WrongMarkMaterial()
{
    return SharedMaterial(k_WrongMarkMaterialName, {0.85f, 0.83f, 0.78f, 1.0f});
}

void AddModel(Engine::GameObject& i_Object, const char* i_Mesh, Engine::Material& i_Material)
{
    i_Object.AddComponent<Engine::MeshFilter>().Mesh = i_Mesh;
    i_Object.AddComponent<Engine::MeshRenderer>().Materials = {&i_Material};
}

// Faces away from the players (toward the board) during green and turns to watch them for red.
std::shared_ptr<const Engine::AnimatorController> DollController()
{
    // Built on the first call and then shared by all dolls. It is const because a change would
    // reach every one of them.
    static const std::shared_ptr<const Engine::AnimatorController> s_Controller = []
    {
        using Engine::AnimatorCondition;
        auto controller = std::make_shared<Engine::AnimatorController>();
        const std::string turn = Doll::k_TurnDurationParameter;
        // Angles count from the facing BuildDoll gives the doll: 0 looks at the players, 180 at
        // the board. Going from 180 to 180 makes this state a hold, not a turn.
        controller->AddState("Away", Engine::HumanoidClips::Turn(180.0f, 180.0f, turn, k_DefaultTurnSeconds));
        controller->AddState("TurnToPlayers",
                             Engine::HumanoidClips::Turn(180.0f, 0.0f, turn, k_DefaultTurnSeconds));
        controller->AddState("TurnAway",
                             Engine::HumanoidClips::Turn(0.0f, 180.0f, turn, k_DefaultTurnSeconds));
        // Each trigger is consumed in every state, so a stale one never turns the doll later.
        auto on = [&](const char* i_From, const char* i_Trigger, const char* i_To) {
            // The -1 stands where the guard's recoil gives its exit time: here no time limit
            // applies and the trigger alone moves the doll.
            controller->AddTransition({i_From, i_To, {AnimatorCondition::OnTrigger(i_Trigger)}, -1.0f, 0.0f});
        };
        // Three states times two triggers make six rows. A new state needs a row for both
        // triggers, or one raised there would stay pending.
        on("Away", Doll::k_ToGreenTrigger, "Away");
        on("Away", Doll::k_ToRedTrigger, "TurnToPlayers");
        on("TurnToPlayers", Doll::k_ToGreenTrigger, "TurnAway");
        on("TurnToPlayers", Doll::k_ToRedTrigger, "TurnToPlayers");
        on("TurnAway", Doll::k_ToRedTrigger, "TurnToPlayers");
        on("TurnAway", Doll::k_ToGreenTrigger, "TurnAway");
        return controller;
    }();
    return s_Controller;
}

// At ease during green, aiming during red, a recoil for every shot.
std::shared_ptr<const Engine::AnimatorController> GuardController()
{
    static const std::shared_ptr<const Engine::AnimatorController> s_Controller = []
    {
        using Engine::AnimatorCondition;
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddState("Stand", Engine::HumanoidClips::HoldAtEase());
        controller->AddState("Aim", Engine::HumanoidClips::Aim());
        controller->AddState("Recoil", Engine::HumanoidClips::Recoil());
        // As a source this matches whatever state is playing, so an order to stand or to fire
        // again also gets through during a recoil.
        const std::string any(Engine::AnimatorController::k_AnyState);
        controller->AddTransition({any, "Aim", {AnimatorCondition::OnTrigger(Guard::k_IsShootingTrigger)}});
        controller->AddTransition({any, "Stand", {AnimatorCondition::OnTrigger(Guard::k_IsStandTrigger)}});
        controller->AddTransition({any, "Recoil", {AnimatorCondition::OnTrigger(Guard::k_ShootTrigger)}});
        // No condition, just a time: once the recoil has played for its full length the guard aims
        // again without a trigger.
        controller->AddTransition({"Recoil", "Aim", {}, Engine::HumanoidClips::k_RecoilSeconds});
        return controller;
    }();
    return s_Controller;
}

void BuildPlatform(Engine::GameObject& i_Root)
{
    // The tile is the grid spacing less the gap: a spacing of 2 with a gap of 0.1 would give a
    // tile of 1.9. The config must be available before a platform is built, and a platform already
    // built keeps its size if the spacing changes later.
    const float size = GameConfig::Instance()->Levels.DistanceBetweenPlatforms - k_PlatformGap;
    i_Root.AddComponent<Engine::Rigidbody>().SetKinematic(true);
    Engine::BoxCollider& collider =
        i_Root.AddComponent<Engine::BoxCollider>(Engine::Vector3(size, k_PlatformThickness, size));
    // The standing surface is the object's y = 0.
    collider.SetCenter(Engine::Vector3(0.0f, -k_PlatformThickness / 2.0f, 0.0f));
    // The scale sits on this child and not on the root, where the two marks would inherit it and
    // be flattened to the slab's thickness.
    Engine::GameObject& model =
        Child(i_Root, "Model", Engine::Vector3(0.0f, -k_PlatformThickness / 2.0f, 0.0f));
    model.GetTransform().SetLocalScale(Engine::Vector3(size, k_PlatformThickness, size));
    AddModel(model, "Cube", BlockMaterial());
    // After the model, which stays the platform's first renderer.
    const SignalsParametersEditor& signals = GameConfig::Instance()->Signals;
    // i_Share is a fraction of the tile's width: on a tile of 1.9 a share of 0.5 makes a mark 0.95
    // wide. Marks start switched off.
    const auto mark = [&](const char* i_Name, const char* i_Mesh, Engine::Material& i_Material, float i_Share)
    {
        Engine::GameObject& object = Child(i_Root, i_Name, Engine::Vector3(0.0f, k_MarkLift, 0.0f));
        object.GetTransform().SetLocalScale(Engine::Vector3(size * i_Share, 1.0f, size * i_Share));
        AddModel(object, i_Mesh, i_Material);
        object.SetActive(false);
    };
    mark(Platform::k_TargetMarkName, "Ring", TargetMarkMaterial(), signals.TargetMarkSize);
    mark(Platform::k_WrongMarkName, "Cross", WrongMarkMaterial(), signals.WrongMarkSize);
    // Runs once the model and both marks exist. The order is green, red, block, whereas
    // LevelManager::SetSceneRefs takes the block first; the types are the same, so the compiler
    // accepts a mix-up.
    i_Root.AddComponent<Platform>().SetMaterials(&GreenHighlightMaterial(), &RedHighlightMaterial(),
                                                 &BlockMaterial());
}

// A drawn body on a rig: the renderer builds the figure from the bones, dressed by slot (body:
// top, bottom, skin; head: skin, hair).
void AddFigure(Engine::GameObject& i_Rig, float i_Height, std::vector<Engine::Material*> i_Body,
               std::vector<Engine::Material*> i_Head)
{
    // Bones are listed in enum order, and one that is not found is left out, which moves those
    // after it up a place. HumanoidRig::Build must therefore have made the whole rig before this
    // runs.
    std::vector<Engine::Transform*> bones;
    for (int bone = 0; bone < Engine::HumanoidRig::k_BoneCount; ++bone)
        if (Engine::GameObject* found =
                Engine::HumanoidRig::FindBone(i_Rig, static_cast<Engine::eHumanoidBone>(bone)))
            bones.push_back(&found->GetTransform());
    Engine::GameObject* pelvis = Engine::HumanoidRig::FindBone(i_Rig, Engine::eHumanoidBone::Pelvis);
    const std::pair<const char*, std::vector<Engine::Material*>> k_Parts[] = {
        {"Humanoid_Body", std::move(i_Body)}, {"Humanoid_Head", std::move(i_Head)}};
    for (const auto& [mesh, materials] : k_Parts)
    {
        Engine::GameObject& part = i_Rig.GetScene().CreateObject(mesh, &i_Rig);
        auto& renderer = part.AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.Mesh = mesh;
        renderer.Materials = materials;
        renderer.Bones = bones;
        renderer.RootBone = pelvis ? &pelvis->GetTransform() : nullptr;
        // The bounds grow with the figure: 1.2, 3.0 and 0.72 for the doll of height 6, and 0.4,
        // 1.0 and 0.24 for a guard of height 2.
        renderer.LocalBounds = {Engine::Vector3(0.0f),
                                Engine::Vector3(0.2f * i_Height, 0.5f * i_Height, 0.12f * i_Height)};
    }
}

void BuildDoll(Engine::GameObject& i_Billboard)
{
    Engine::GameObject& doll = Child(i_Billboard, "Doll", Engine::Vector3(0.0f));
    doll.GetTransform().SetLocalRotation(k_FacePlayers);
    Engine::HumanoidRig::Build(doll, k_DollHeight);
    // "Doll/Skin" is asked for twice, but both calls return one material, so body and head cannot
    // drift apart in colour.
    AddFigure(doll, k_DollHeight,
              {&SharedMaterial("Doll/Dress", {1.0f, 0.6f, 0.25f, 1.0f}),
               &SharedMaterial("Doll/Socks", {1.0f, 0.85f, 0.45f, 1.0f}),
               &SharedMaterial("Doll/Skin", {1.0f, 0.84f, 0.72f, 1.0f})},
              {&SharedMaterial("Doll/Skin", {1.0f, 0.84f, 0.72f, 1.0f}),
               &SharedMaterial("Doll/Hair", {0.25f, 0.17f, 0.14f, 1.0f})});
    Engine::Animator& animator = doll.AddComponent<Engine::Animator>(DollController());
    // The turn clips rotate the doll's root; without this the states would change while the doll
    // kept its facing.
    animator.SetApplyRootRotation(true);
    // The turn animator of the doll: it carries the turn's length (a half turn about its own up
    // axis), while the animator's turn clips perform it.
    Rotator& rotator = doll.AddComponent<Rotator>();
    rotator.FinalLocalRotation = Engine::Vector3(0.0f, 180.0f, 0.0f);
    rotator.Ease = Engine::eEase::InOutSine;
    doll.AddComponent<Doll>();
}

void BuildGuard(Engine::GameObject& i_Parent, const char* i_Name, float i_X)
{
    Engine::GameObject& guard = Child(i_Parent, i_Name, Engine::Vector3(i_X, 0.0f, -1.0f));
    guard.GetTransform().SetLocalRotation(k_FacePlayers);
    Engine::HumanoidRig::Build(guard, k_GuardHeight);
    Engine::Material& suit = SharedMaterial("Guard/Suit", {0.93f, 0.33f, 0.5f, 1.0f});
    Engine::Material& mask = SharedMaterial("Guard/Mask", {0.16f, 0.15f, 0.18f, 1.0f});
    // The mask material fills the skin slots of body and head, and the suit fills the hair slot,
    // so a guard shows no bare skin or hair.
    AddFigure(guard, k_GuardHeight, {&suit, &suit, &mask}, {&mask, &suit});
    guard.AddComponent<Engine::Animator>(GuardController());
    // The muzzle: in front of the chest, in the guard's own facing.
    Engine::GameObject& muzzle =
        Child(guard, Guard::k_BulletRotatorName, Engine::Vector3(0.0f, 0.7f * k_GuardHeight, 0.4f));
    // A child of the muzzle, so turning the muzzle swings the flash with it. The offsets add up to
    // 0.6 in front of the guard at a height of 1.4; as the guard faces -Z, that is z = -1.6 on the
    // billboard.
    Engine::GameObject& flash = Child(muzzle, Guard::k_BulletVFXName, Engine::Vector3(0.0f, 0.0f, 0.2f));
    Engine::ParticleSystem& shot = flash.AddComponent<Engine::ParticleSystem>();
    shot.Duration = k_BulletEffectSeconds;
    shot.Style = Engine::eParticleStyle::Flash;
    shot.StartColor = {1.0f, 0.85f, 0.4f, 1.0f};
    shot.Size = 0.7f;
    shot.Lifetime = 0.18f;
    guard.AddComponent<Guard>();
}

void BuildRedArea(Engine::GameObject& i_Billboard)
{
    Engine::GameObject& area = Child(i_Billboard, "RedArea", Engine::Vector3(0.0f, 0.01f, -3.0f));
    // Alpha 0 makes the area start out invisible, with its colour already in place.
    area.AddComponent<Engine::Image>().Tint = {0.9f, 0.1f, 0.1f, 0.0f};
    Engine::BoxCollider& volume = area.AddComponent<Engine::BoxCollider>(Engine::Vector3(20.0f, 2.0f, 4.0f));
    // Raises the box so that it stands on the area instead of being half sunk. On the billboard it
    // covers x from -10 to 10, y from 0.01 to 2.01 and z from -5 to -1.
    volume.SetCenter(Engine::Vector3(0.0f, 1.0f, 0.0f));
    // A trigger reports who enters and does not block them.
    volume.SetTrigger(true);
    area.AddComponent<RedArea>();
}

void BuildBillboard(Engine::GameObject& i_Root)
{
    // With a height of 12 and its centre at 6, the board stands on y = 0.
    Engine::GameObject& board = Child(i_Root, "Board", Engine::Vector3(0.0f, 6.0f, 1.0f));
    board.GetTransform().SetLocalScale(Engine::Vector3(24.0f, 12.0f, 0.5f));
    AddModel(board, "Cube", SharedMaterial("Billboard", {0.95f, 0.45f, 0.6f, 1.0f}));
    // The board's near face is at 1 - 0.25 = 0.75, so z = 0.7 puts the caption 0.05 in front of
    // it. Moving or thickening the board means moving the text too.
    Engine::GameObject& text = Child(i_Root, Billboard::k_TextName, Engine::Vector3(0.0f, 11.0f, 0.7f));
    text.GetTransform().SetLocalRotation(k_FacePlayers);
    Engine::WorldText& caption = text.AddComponent<Engine::WorldText>();
    caption.Text = "STILL STANDING";
    caption.Size = 1.2f;
    caption.TextColor = Engine::Color::White();

    BuildDoll(i_Root);
    Engine::GameObject& guards = Child(i_Root, "Guards", Engine::Vector3(0.0f));
    BuildGuard(guards, "Guard L", -4.0f);
    BuildGuard(guards, "Guard R", 4.0f);
    BuildRedArea(i_Root);
    i_Root.AddComponent<Billboard>();
}

Engine::Light& MainLight(Engine::Scene& i_Scene)
{
    // An object of this name is reused if it carries a Light, which keeps a second call from
    // lighting the scene twice.
    if (Engine::GameObject* existing = i_Scene.Find(k_MainLightName))
        if (Engine::Light* light = existing->GetComponent<Engine::Light>())
            return *light;
    Engine::GameObject& object = i_Scene.CreateObject(k_MainLightName);
    // The right-hand factor applies first: 50 degrees about X tips +Z downward, then 30 degrees
    // about Y swings it sideways. Swapping the two would give another direction.
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), Engine::Vector3(0, 1, 0)) *
                                      glm::angleAxis(glm::radians(50.0f), Engine::Vector3(1, 0, 0)));
    return object.AddComponent<Engine::Light>();
}
} // namespace

// The colour counts just for the call that creates the name. Later calls get the existing material
// unchanged, whatever colour they pass, so callers sharing a name should agree on it.
Engine::Material& SharedMaterial(const char* i_Name, Engine::Color i_Color)
{
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Default();
    if (Engine::Material* existing = library.Find(i_Name))
        return *existing;
    Engine::Material& material = library.Create(i_Name);
    material.SetMainColor(i_Color);
    return material;
}

void RegisterArenaTemplates(Engine::TemplateRegistry& i_Templates)
{
    // Nothing is built here; the functions run when a copy is made from the template.
    i_Templates.Register({k_PlatformTemplateName, BuildPlatform});
    i_Templates.Register({k_BillboardTemplateName, BuildBillboard});
}

void ConfigureArenaPool(PoolManagerBase& i_Pool)
{
    const Engine::TemplateRegistry& templates = i_Pool.GetSceneManager().Templates();
    const Engine::ObjectTemplate* platform = templates.Find(k_PlatformTemplateName);
    const Engine::ObjectTemplate* billboard = templates.Find(k_BillboardTemplateName);
    KS_ASSERT(platform && billboard, "RegisterArenaTemplates runs before the pool is configured");
    // If the assert lets the program go on, a missing template leaves its entry unset here instead
    // of being dereferenced.
    if (platform)
        i_Pool.PoolItemsDefinition[ePoolType::Platform] = {false, *platform, {}, k_InitialPlatformQuantity};
    if (billboard)
        i_Pool.PoolItemsDefinition[ePoolType::Billboard] = {
            false, *billboard, {}, k_InitialBillboardQuantity};
}

void AssembleArena(Engine::Scene& i_Scene)
{
    Engine::GameObject& holder = i_Scene.CreateObject(k_LevelManagerName);
    std::vector<Engine::ParticleSystem*> confetti;
    for (const char* name : {"Confetti L", "Confetti R"})
    {
        Engine::ParticleSystem& effect =
            i_Scene.CreateObject(name, &holder).AddComponent<Engine::ParticleSystem>();
        effect.Duration = k_ConfettiSeconds;
        effect.Style = Engine::eParticleStyle::Confetti;
        effect.Count = 140;
        effect.Speed = 11.0f;
        effect.Size = 0.14f;
        effect.Lifetime = 3.5f;
        effect.Spread = 2.0f;
        confetti.push_back(&effect);
    }
    LevelManager& level = holder.AddComponent<LevelManager>();
    // The same material objects the platforms receive, found by name, so a colour changed through
    // the level manager shows on platforms built before or after.
    level.SetSceneRefs(&BlockMaterial(), &GreenHighlightMaterial(), &RedHighlightMaterial(),
                       std::move(confetti), &MainLight(i_Scene));
    level.SetMarkMaterials(&TargetMarkMaterial(), &WrongMarkMaterial());
    // Shares the level manager's object and is added after the manager has its materials.
    holder.AddComponent<LightSignals>();
}
} // namespace StillStanding
