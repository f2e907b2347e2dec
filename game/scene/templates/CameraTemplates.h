#pragma once

namespace Engine
{
class Scene;
}

namespace StillStanding
{
// Names of the camera rig's objects.
inline constexpr const char* k_MainCameraName = "Main Camera";
inline constexpr const char* k_CameraSwitcherName = "CameraSwitcher";
inline constexpr const char* k_CameraManagerName = "CameraManager";
inline constexpr const char* k_WhiteScreenName = "WhiteScreen";

// The main camera with its brain, the interface camera ("Camera UI"), the six switched virtual
// cameras with their offsets, the camera manager with its own virtual camera, and the white
// flash overlay on its canvas.
void AssembleCameras(Engine::Scene& i_Scene);
} // namespace StillStanding
