/*
 * Adds a small local turn in whichever of the three update callbacks matches UpdateType; the other
 * two do nothing, so the speed is not multiplied.
 */
#include "game/util/animators/SimpleRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace KestruneSDKSlim
{
namespace
{
void RotateSelf(Engine::Transform& io_Transform, Engine::Vector3 i_Degrees)
{
    // The right-hand product turns about the object's own axes; the angles must be in radians for
    // the quaternion.
    io_Transform.SetLocalRotation(io_Transform.LocalRotation() * Engine::Quaternion(glm::radians(i_Degrees)));
}
} // namespace

void SimpleRotator::Update()
{
    if (UpdateType == eUpdateType::Update)
        Rotate();
}

void SimpleRotator::FixedUpdate()
{
    if (UpdateType == eUpdateType::FixedUpdate)
        Rotate();
}

void SimpleRotator::LateUpdate()
{
    if (UpdateType == eUpdateType::LateUpdate)
        Rotate();
}

// Inside a physics step the clock answers the fixed step.
void SimpleRotator::Rotate() const
{
    // RotationVector (0, 1, 0) and Speed 90 turn 1.8 degrees in a step of 0.02 s.
    RotateSelf(GetTransform(), RotationVector * Speed * Engine::Time::DeltaTime());
}
} // namespace KestruneSDKSlim
