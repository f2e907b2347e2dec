#pragma once

#include "engine/core/MathTypes.h"

#include <array>
#include <string_view>

namespace Engine
{
class GameObject;

enum class eHumanoidBone
{
    Pelvis,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
    Count
};

// One bone of the shared low-poly skeleton. Lengths are fractions of the rig's height so one
// table serves every size; a bone's segment runs from its origin to its tail.
struct HumanoidBoneInfo
{
    std::string_view Name;
    eHumanoidBone Parent; // Count for the pelvis, whose parent is the rig's root object
    Vector3 Offset;       // rest position in the parent's space
    Vector3 Tail;         // end of the segment in the bone's own space
    float Radius;         // thickness of the limb, for colliders and meshes
};

// The skeleton that the animator poses, the ragdoll articulates and the renderer skins: bones are
// child objects found by these exact names. The character faces +Z with +Y up; ".R" bones lie on
// the +X side (the transform's Right), ".L" on -X. At rest the arms hang and the feet stand on the
// root's origin.
class HumanoidRig
{
public:
    static constexpr int k_BoneCount = static_cast<int>(eHumanoidBone::Count);

    static const std::array<HumanoidBoneInfo, k_BoneCount>& Bones();
    static const HumanoidBoneInfo& Info(eHumanoidBone i_Bone);
    static std::string_view BoneName(eHumanoidBone i_Bone) { return Info(i_Bone).Name; }

    // Creates the bones under i_Root in their rest pose, sized so the head's top is at i_Height.
    // Returns the pelvis. The root must not already hold a rig.
    static GameObject& Build(GameObject& i_Root, float i_Height);

    // Null when the root holds no bone of that name.
    static GameObject* FindBone(const GameObject& i_Root, eHumanoidBone i_Bone);
    // Rest local position of a bone in a rig of i_Height.
    static Vector3 RestPosition(eHumanoidBone i_Bone, float i_Height)
    {
        return Info(i_Bone).Offset * i_Height;
    }
};
} // namespace Engine
