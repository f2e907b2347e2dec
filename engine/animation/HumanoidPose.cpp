/*
 * Blends two poses bone by bone and builds single-axis rotations for posing, whose signs depend on
 * whether a bone hangs down or stands up.
 */
#include "engine/animation/HumanoidPose.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine
{
HumanoidPose HumanoidPose::Blend(const HumanoidPose& i_From, const HumanoidPose& i_To, float i_Weight)
{
    HumanoidPose out;
    for (size_t i = 0; i < out.Rotations.size(); ++i)
        out.Rotations[i] = glm::slerp(i_From.Rotations[i], i_To.Rotations[i], i_Weight);
    out.PelvisOffset = glm::mix(i_From.PelvisOffset, i_To.PelvisOffset, i_Weight);
    out.Root = glm::slerp(i_From.Root, i_To.Root, i_Weight);
    return out;
}

namespace PoseAngles
{
Quaternion Swing(float i_Degrees)
{
    // Negated because a positive turn about +X carries +Y toward +Z, which would send a hanging
    // tip at -Y backward.
    return glm::angleAxis(glm::radians(-i_Degrees), Vector3(1, 0, 0));
}

Quaternion Lean(float i_Degrees)
{
    return glm::angleAxis(glm::radians(i_Degrees), Vector3(1, 0, 0));
}

Quaternion Raise(float i_Side, float i_Degrees)
{
    return glm::angleAxis(glm::radians(i_Side * i_Degrees), Vector3(0, 0, 1));
}

Quaternion Yaw(float i_Degrees)
{
    return glm::angleAxis(glm::radians(i_Degrees), Vector3(0, 1, 0));
}

Quaternion Tilt(float i_Side, float i_Degrees)
{
    // Opposite sign to Raise: a positive turn about +Z carries an upright tip toward -X.
    return glm::angleAxis(glm::radians(-i_Side * i_Degrees), Vector3(0, 0, 1));
}
} // namespace PoseAngles
} // namespace Engine
