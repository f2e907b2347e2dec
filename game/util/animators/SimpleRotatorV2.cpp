/*
 * Adds a frame-time-scaled turn to the local rotation on each update.
 */
#include "game/util/animators/SimpleRotatorV2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace KestruneSDKSlim
{
void SimpleRotatorV2::Update()
{
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 degrees = RotationVector * Speed * Engine::Time::DeltaTime();
    // Right multiplication keeps the turn about the object's own, already rotated axes.
    transform.SetLocalRotation(transform.LocalRotation() * Engine::Quaternion(glm::radians(degrees)));
}
} // namespace KestruneSDKSlim
