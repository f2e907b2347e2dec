#pragma once

#include "engine/animation/HumanoidRig.h"
#include "engine/core/MathTypes.h"

#include <array>

namespace Engine
{
// One frame of a humanoid clip, relative to the rest pose: a local rotation per bone, a pelvis
// shift (in rig heights, so one clip fits every size) and a turn of the rig's root.
struct HumanoidPose
{
    std::array<Quaternion, HumanoidRig::k_BoneCount> Rotations;
    Vector3 PelvisOffset{0.0f};
    Quaternion Root = k_QuaternionIdentity;

    HumanoidPose() { Rotations.fill(k_QuaternionIdentity); }

    Quaternion& operator[](eHumanoidBone i_Bone) { return Rotations[static_cast<size_t>(i_Bone)]; }
    const Quaternion& operator[](eHumanoidBone i_Bone) const
    {
        return Rotations[static_cast<size_t>(i_Bone)];
    }

    // i_Weight 0 gives i_From, 1 gives i_To; rotations take the short way round.
    static HumanoidPose Blend(const HumanoidPose& i_From, const HumanoidPose& i_To, float i_Weight);
};

// Rotation helpers in the rig's frame (facing +Z, up +Y, right +X), in degrees.
namespace PoseAngles
{
// A hanging limb (arm, leg) swung so its tip moves forward; negative swings it back.
Quaternion Swing(float i_Degrees);
// An upright bone (spine, neck, head) leaned forward; negative leans it back.
Quaternion Lean(float i_Degrees);
// A limb raised sideways, away from the body, on side -1 (left) or +1 (right).
Quaternion Raise(float i_Side, float i_Degrees);
// A turn about the vertical axis; positive turns the front from +Z toward +X.
Quaternion Yaw(float i_Degrees);
// A sideways bend of an upright bone toward side -1 (left) or +1 (right).
Quaternion Tilt(float i_Side, float i_Degrees);
} // namespace PoseAngles
} // namespace Engine
