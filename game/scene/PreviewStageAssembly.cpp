/*
 * Assembles the shop's turning character with its pedestal and camera, and connects the camera's
 * picture to the shop card. The order matters: the stage goes inactive before anything is put on
 * it, the camera has its render target before the image borrows it, and the switch gets the stage
 * last because it may turn it on at once. The pedestal receives the preview layer here; the
 * character's drawn parts receive it from PreviewStage when a model is put on.
 */
#include "game/scene/PreviewStageAssembly.h"

#include "engine/animation/HumanoidClips.h"
#include "engine/camera/Camera.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/shop/ShopManager.h"
#include "game/gameplay/skins/PreviewSelector.h"
#include "game/scene/PreviewStage.h"
#include "game/scene/templates/PhysicsLayers.h"
#include "game/scene/templates/SkinTemplates.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/util/animators/Rotator.h"

#include <glm/gtc/quaternion.hpp>

#include <numeric>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
// Far from the arena and under nothing of it: no bot, trigger or main view comes near.
constexpr Engine::Vector3 k_StagePosition{0.0f, 0.0f, -600.0f};
constexpr float k_PedestalHeight = 0.2f;
constexpr float k_PedestalWidth = 1.1f;
// One slow turn every few seconds.
constexpr float k_TurnSeconds = 6.0f;
// The camera in front of the character, framing it and the pedestal whole.
constexpr Engine::Vector3 k_CameraOffset{0.0f, 1.1f, 5.4f};
constexpr float k_CameraFieldOfView = 28.0f;
constexpr const char* k_PedestalMaterialName = "Preview/Pedestal";

Engine::Material& PedestalMaterial()
{
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Default();
    if (Engine::Material* existing = library.Find(k_PedestalMaterialName))
        return *existing;
    // Created on the first assembly; later ones find it by name and share it.
    Engine::Material& material = library.Create(k_PedestalMaterialName);
    material.SetMainColor({0.93f, 0.9f, 0.98f, 1.0f});
    return material;
}

PreviewSelector& AssembleCharacter(Engine::Scene& i_Scene, Engine::GameObject& i_Stage)
{
    Engine::GameObject& character = i_Scene.CreateObject("PreviewCharacter", &i_Stage);
    character.GetTransform().SetLocalPosition({0.0f, k_PedestalHeight, 0.0f});
    // Added before the selector so it puts the start rotation back before a model is dressed.
    auto& turn = character.AddComponent<Rotator>();
    // A full 360 degrees per loop ends where it began, so the loops join without a jump. Over 6
    // seconds that averages 60 degrees a second.
    turn.FinalLocalRotation = {0.0f, 360.0f, 0.0f};
    turn.Duration = k_TurnSeconds;
    turn.LoopCount = -1;
    turn.LoopType = Engine::eLoopType::Incremental;
    turn.PlayOnEnable = true;
    // The turn is the preview's own, untouched by a game reset.
    turn.UseTweenID = true;
    turn.TweenID = TweenIDsBase::NoKillOnReset;

    auto& selector = character.AddComponent<PreviewSelector>();
    UseCatalogueSkins(selector);
    // Every dance the characters know.
    std::vector<int> clips(static_cast<size_t>(Engine::HumanoidClips::k_DanceVariants));
    // Fills the list with 0, 1, 2 and so on up to k_DanceVariants - 1, the dance indices.
    std::iota(clips.begin(), clips.end(), 0);
    selector.SetDanceClips(std::move(clips));
    selector.SetRefs();
    return selector;
}
} // namespace

PreviewStageParts AssemblePreviewStage(Engine::Scene& i_Scene, Engine::GameObject* i_PreviewElement)
{
    PreviewStageParts parts;
    Engine::GameObject& stage = i_Scene.CreateObject("PreviewStage");
    stage.GetTransform().SetPosition(k_StagePosition);
    // Off before the selector is added, so no model is dressed until PreviewStage has subscribed
    // and turns the stage on.
    stage.SetActive(false);
    parts.Stage = &stage;

    Engine::GameObject& pedestal = i_Scene.CreateObject("Pedestal", &stage);
    pedestal.SetLayer(k_PreviewLayer);
    pedestal.GetTransform().SetLocalPosition({0.0f, k_PedestalHeight * 0.5f, 0.0f});
    // Centred at 0.1 with a height of 0.2, a unit cylinder reaches from 0 to 0.2, which is where
    // the character's feet are placed.
    pedestal.GetTransform().SetLocalScale({k_PedestalWidth, k_PedestalHeight, k_PedestalWidth});
    pedestal.AddComponent<Engine::MeshFilter>().Mesh = "Cylinder";
    pedestal.AddComponent<Engine::MeshRenderer>().Materials = {&PedestalMaterial()};

    parts.Selector = &AssembleCharacter(i_Scene, stage);

    Engine::GameObject& eye = i_Scene.CreateObject("PreviewCamera", &stage);
    eye.GetTransform().SetLocalPosition(k_CameraOffset);
    // Facing back at the character, which faces +Z.
    eye.GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Engine::Vector3(0.0f, 1.0f, 0.0f)));
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(k_CameraFieldOfView);
    // The subject is 5.4 units away, well inside this range, while the arena, some 600 units off,
    // lies far beyond it.
    camera.SetClipPlanes(0.3f, 30.0f);
    camera.SetCullingMask(Engine::LayerBit(k_PreviewLayer));
    camera.SetTargetTexture(Engine::RenderTexture::Make(k_PreviewTargetWidth, k_PreviewTargetHeight));
    parts.Camera = &camera;

    Engine::GameObject* host = i_PreviewElement;
    if (i_PreviewElement)
    {
        Engine::GameObject& picture = i_Scene.CreateObject("PreviewImage", i_PreviewElement);
        picture.AddComponent<Engine::RectTransform>().Stretch();
        Engine::RawImage& image = picture.AddComponent<Engine::RawImage>();
        image.Target = camera.TargetTexture();
        // Touches pass through the picture to whatever lies under it on the card.
        image.RaycastTarget = false;
        parts.Image = &image;
    }
    else
    {
        host = &i_Scene.CreateObject("PreviewStageSwitch");
        host->SetActive(false);
    }
    parts.Switch = &host->AddComponent<PreviewStage>();
    // Last on purpose: with an active element this shows the stage immediately, so the camera and
    // selector must be complete. On the inactive host it just stores the references.
    parts.Switch->SetStage(stage, *parts.Selector);
    return parts;
}

Engine::GameObject* FindShopPreviewElement(const Engine::Scene& i_Scene)
{
    // The interface has to be assembled before this search. A missing screen or element gives
    // null, and the game scene then goes without a preview.
    Engine::GameObject* screen = i_Scene.Find(Shop::ShopManager::k_ShopScreenName);
    return screen ? screen->FindDescendant(k_PreviewElementName) : nullptr;
}
} // namespace StillStanding
