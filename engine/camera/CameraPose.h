#pragma once

#include "engine/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
// Where a camera is, where it looks, and how wide it sees (vertical field of view, degrees).
struct CameraPose
{
    Vector3 Position{0.0f};
    Quaternion Rotation = k_QuaternionIdentity;
    float FieldOfView = 60.0f;

    // Position and field of view lerp, rotation slerps the short way; i_Weight 0 is i_From.
    static CameraPose Blend(const CameraPose& i_From, const CameraPose& i_To, float i_Weight)
    {
        return {glm::mix(i_From.Position, i_To.Position, i_Weight),
                glm::slerp(i_From.Rotation, i_To.Rotation, i_Weight),
                i_From.FieldOfView + (i_To.FieldOfView - i_From.FieldOfView) * i_Weight};
    }

    // How far the view turns from i_From to i_To, the short way, in degrees (0..180).
    static float TurnDegrees(const Quaternion& i_From, const Quaternion& i_To)
    {
        const float cosine = std::min(1.0f, std::abs(glm::dot(glm::normalize(i_From), glm::normalize(i_To))));
        return glm::degrees(2.0f * std::acos(cosine));
    }
};
} // namespace Engine
