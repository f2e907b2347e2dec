#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

namespace Engine
{
class Camera;
class VirtualCamera;
} // namespace Engine

namespace KestruneSDKSlim
{
// Keeps the scene's main and interface cameras, and aims one more virtual camera at the player's
// body when a level starts. Runs after every other manager (priority 101), so the views it reads
// have been moved for the frame.
class CameraManager : public Singleton<CameraManager>
{
public:
    // The object the interface camera sits on, and the tag of the scene's main camera.
    static constexpr const char* k_UICameraName = "Camera UI";
    static constexpr const char* k_MainCameraTag = "MainCamera";

    CameraManager();

    Engine::Camera* MainCamera() const { return m_MainCamera; }
    Engine::Camera* UICamera() const { return m_UICamera; }
    Engine::VirtualCamera* VirtualCamera() const { return m_VirtualCamera; }

    // Scene set-up: the main camera (tagged "MainCamera") and the camera on "Camera UI" are found in
    // the scene; false when either is missing.
    bool SetRefs();
    void SetVirtualCamera(Engine::VirtualCamera* i_VirtualCamera) { m_VirtualCamera = i_VirtualCamera; }
    // The player's camera turns to i_To if it framed i_From (a body replaced mid-level).
    void ReplaceTarget(const Engine::Transform& i_From, Engine::Transform* i_To);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void onLevelStarted();

    Engine::Camera* m_MainCamera = nullptr;
    Engine::Camera* m_UICamera = nullptr;
    Engine::VirtualCamera* m_VirtualCamera = nullptr;
    Engine::EventToken m_LevelStartedToken;
};
} // namespace KestruneSDKSlim
