/*
 * Copies the main camera's rotation instead of turning toward its position; without a camera
 * manager or main camera, the object keeps its last rotation.
 */
#include "game/gameplay/cameras/FaceCamera.h"

#include "engine/camera/Camera.h"
#include "game/gameplay/cameras/CameraManager.h"

namespace KestruneSDKSlim
{
void FaceCamera::OnEnable()
{
    faceCamera();
}

void FaceCamera::FixedUpdate()
{
    faceCamera();
}

void FaceCamera::faceCamera()
{
    if (CameraManager::IsInstanceNull())
        return;
    if (Engine::Camera* camera = CameraManager::Instance()->MainCamera())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}
} // namespace KestruneSDKSlim
