#pragma once

#include "engine/core/MathTypes.h"

namespace KestruneSDKSlim
{
// Rotations as the themes store them: Euler angles in degrees, applied roll (Z) first, then
// pitch (X), then yaw (Y), each about the world axes.
struct EulerAngles
{
    static Engine::Quaternion ToRotation(Engine::Vector3 i_Degrees);
    // Angles that give i_Rotation back through ToRotation; pitch in [-90, 90].
    static Engine::Vector3 FromRotation(Engine::Quaternion i_Rotation);
};
} // namespace KestruneSDKSlim
