#include "game/scene/templates/CameraTemplates.h"

#include "game/scene/templates/PhysicsLayers.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/cameras/CameraSwitcher.h"
#include "game/gameplay/cameras/WhiteScreen.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
// Portrait framing: the arena's billboard stands at +z, so the play cameras sit behind (-z) and
// above the player and look past it at the doll.
struct CameraPlacement
{
    const char* Name;
    Engine::Vector3 Offset;
    float FieldOfView;
    float Damping;
};

constexpr CameraPlacement k_MainMenu{"CM MainMenu", {0.0f, 4.5f, -7.5f}, 50.0f, 0.0f};
constexpr CameraPlacement k_Move{"CM Move", {0.0f, 10.0f, -12.0f}, 60.0f, 0.25f};
constexpr CameraPlacement k_Stand{"CM Stand", {0.0f, 8.0f, -10.0f}, 60.0f, 0.35f};
constexpr CameraPlacement k_GameOver{"CM GameOver", {0.0f, 3.5f, -5.0f}, 55.0f, 0.2f};
// The win dance faces away from the billboard (the player turns to yaw 180), so this camera sits on
// that side, low and close, with the doll behind the dancer; coming from the play cameras, which are
// on the same side, the view barely turns.
constexpr CameraPlacement k_LevelComplete{"CM LevelComplete", {0.0f, 2.5f, -5.0f}, 50.0f, 0.2f};
// Over the grid in front of the billboard, looking at the doll.
constexpr CameraPlacement k_Tutorial{"CM Tutorial", {0.0f, 5.5f, -14.0f}, 55.0f, 0.0f};
// The camera manager's own: a low-priority fallback that shows the player whenever no switched
// camera is enabled.
constexpr CameraPlacement k_Player{"CM Player", {0.0f, 8.0f, -10.0f}, 60.0f, 0.35f};
constexpr int k_SwitchedPriority = 10;
constexpr int k_FallbackPriority = 0;

constexpr int k_WhiteScreenSortOrder = 900;

Engine::VirtualCamera* AddVirtualCamera(Engine::Scene& i_Scene, Engine::GameObject& i_Parent,
                                        const CameraPlacement& i_Placement, int i_Priority, bool i_Enabled)
{
    Engine::GameObject& object = i_Scene.CreateObject(i_Placement.Name, &i_Parent);
    object.GetTransform().SetPosition(i_Placement.Offset);
    auto& camera = object.AddComponent<Engine::VirtualCamera>();
    camera.SetFollowOffset(i_Placement.Offset);
    camera.SetFieldOfView(i_Placement.FieldOfView);
    camera.SetDamping(i_Placement.Damping);
    camera.SetPriority(i_Priority);
    camera.SetEnabled(i_Enabled);
    return &camera;
}

void AssembleWhiteScreen(Engine::Scene& i_Scene)
{
    Engine::GameObject& holder = i_Scene.CreateObject(k_WhiteScreenName);
    holder.AddComponent<Engine::Canvas>().SortOrder = k_WhiteScreenSortOrder;
    Engine::Image& image = i_Scene.CreateObject("Image", &holder).AddComponent<Engine::Image>();
    image.Tint = Engine::Color::White();
    image.RaycastTarget = false; // a flash over the view: the finger goes through to the game
    holder.AddComponent<WhiteScreen>().SetImage(&image);
}
} // namespace

void AssembleCameras(Engine::Scene& i_Scene)
{
    Engine::GameObject& main = i_Scene.CreateObject(k_MainCameraName);
    main.SetTag(CameraManager::k_MainCameraTag);
    main.GetTransform().SetPosition(k_MainMenu.Offset);
    auto& mainCamera = main.AddComponent<Engine::Camera>();
    mainCamera.SetFieldOfView(k_MainMenu.FieldOfView);
    // The shop preview stands in the same world; it is never part of the arena's picture.
    mainCamera.SetCullingMask(Engine::k_EveryLayer & ~Engine::LayerBit(k_PreviewLayer));
    auto& brain = main.AddComponent<Engine::CameraBrain>();

    Engine::GameObject& ui = i_Scene.CreateObject(CameraManager::k_UICameraName);
    ui.AddComponent<Engine::Camera>();

    Engine::GameObject& switcherObject = i_Scene.CreateObject(k_CameraSwitcherName);
    CameraSwitcher& switcher = switcherObject.AddComponent<CameraSwitcher>();
    switcher.SetCameras(AddVirtualCamera(i_Scene, switcherObject, k_MainMenu, k_SwitchedPriority, true),
                        AddVirtualCamera(i_Scene, switcherObject, k_Move, k_SwitchedPriority, false),
                        AddVirtualCamera(i_Scene, switcherObject, k_Stand, k_SwitchedPriority, false),
                        AddVirtualCamera(i_Scene, switcherObject, k_GameOver, k_SwitchedPriority, false),
                        AddVirtualCamera(i_Scene, switcherObject, k_LevelComplete, k_SwitchedPriority, false),
                        AddVirtualCamera(i_Scene, switcherObject, k_Tutorial, k_SwitchedPriority, false));
    // The switcher shapes every blend from the configuration; without it the brain's default holds.
    brain.SetBlendResolver(
        [handle = Engine::Handle<CameraSwitcher>(&switcher),
         &brain](const Engine::CameraBlendRequest& i_Request)
        {
            if (const CameraSwitcher* owner = handle.Get())
                return owner->BlendFor(i_Request);
            return Engine::CameraBlend{brain.BlendSeconds(), brain.BlendEase()};
        });

    Engine::GameObject& managerObject = i_Scene.CreateObject(k_CameraManagerName);
    CameraManager& manager = managerObject.AddComponent<CameraManager>();
    manager.SetVirtualCamera(AddVirtualCamera(i_Scene, managerObject, k_Player, k_FallbackPriority, true));
    [[maybe_unused]] const bool found = manager.SetRefs();
    KS_ASSERT(found, "the camera rig lacks its main or interface camera");

    AssembleWhiteScreen(i_Scene);
}
} // namespace StillStanding
