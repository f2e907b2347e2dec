/*
 * Turns its object toward a camera transform each frame, leaving the rotation alone when there is
 * no transform or no usable heading.
 */
#include "game/gameplay/cameras/LookAtCam.h"

#include "engine/camera/Camera.h"
#include "game/gameplay/cameras/CameraManager.h"

#include <glm/gtc/quaternion.hpp>

namespace KestruneSDKSlim
{
void LookAtCam::Update()
{
    // The main camera is looked up only until one is found, then its transform is kept. One set
    // through SetCamPosition takes precedence.
    if (!m_CamPosition && !CameraManager::IsInstanceNull())
        if (Engine::Camera* camera = CameraManager::Instance()->MainCamera())
            m_CamPosition = &camera->GetTransform();
    if (!m_CamPosition)
        return;
    Engine::Transform& own = GetTransform();
    const Engine::Vector3 direction = m_CamPosition->Position() - own.Position();
    const float length = glm::length(direction);
    // Straight above or below, or on the spot, there is no heading to take.
    if (length < 1e-5f || glm::length(glm::cross(direction / length, Engine::Vector3(0, 1, 0))) < 1e-4f)
        return;
    own.SetRotation(glm::quatLookAtLH(direction / length, Engine::Vector3(0, 1, 0)));
}
} // namespace KestruneSDKSlim
