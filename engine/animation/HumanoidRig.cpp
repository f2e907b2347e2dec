/*
 * Holds the skeleton as a constant table of rest offsets and turns it into scene objects. Build
 * walks the table once, scaling each offset by the height and parenting each object to the root or
 * to one made earlier. FindBone later locates the objects through the table's names, so no handles
 * are kept here. The row order must match the bone enum, because Info and Build both use enum
 * values as row numbers.
 */
#include "engine/animation/HumanoidRig.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cmath>

namespace Engine
{
namespace
{
using B = eHumanoidBone;

// Proportions of a slightly stocky cartoon figure: hips at 0.53, shoulders at 0.81, head top at 1.
// Parents come before their children, so Build can create the bones in table order.
const std::array<HumanoidBoneInfo, HumanoidRig::k_BoneCount> k_Bones = {{
    {"Pelvis", B::Count, {0.0f, 0.53f, 0.0f}, {0.0f, 0.06f, 0.0f}, 0.085f},
    {"Spine", B::Pelvis, {0.0f, 0.06f, 0.0f}, {0.0f, 0.12f, 0.0f}, 0.08f},
    {"Chest", B::Spine, {0.0f, 0.12f, 0.0f}, {0.0f, 0.13f, 0.0f}, 0.095f},
    {"Neck", B::Chest, {0.0f, 0.13f, 0.0f}, {0.0f, 0.05f, 0.0f}, 0.03f},
    {"Head", B::Neck, {0.0f, 0.05f, 0.0f}, {0.0f, 0.11f, 0.0f}, 0.065f},
    {"UpperArm.L", B::Chest, {-0.11f, 0.10f, 0.0f}, {0.0f, -0.16f, 0.0f}, 0.035f},
    {"LowerArm.L", B::UpperArmL, {0.0f, -0.16f, 0.0f}, {0.0f, -0.15f, 0.0f}, 0.03f},
    {"Hand.L", B::LowerArmL, {0.0f, -0.15f, 0.0f}, {0.0f, -0.07f, 0.0f}, 0.03f},
    {"UpperArm.R", B::Chest, {0.11f, 0.10f, 0.0f}, {0.0f, -0.16f, 0.0f}, 0.035f},
    {"LowerArm.R", B::UpperArmR, {0.0f, -0.16f, 0.0f}, {0.0f, -0.15f, 0.0f}, 0.03f},
    {"Hand.R", B::LowerArmR, {0.0f, -0.15f, 0.0f}, {0.0f, -0.07f, 0.0f}, 0.03f},
    {"UpperLeg.L", B::Pelvis, {-0.06f, -0.03f, 0.0f}, {0.0f, -0.23f, 0.0f}, 0.05f},
    {"LowerLeg.L", B::UpperLegL, {0.0f, -0.23f, 0.0f}, {0.0f, -0.23f, 0.0f}, 0.04f},
    {"Foot.L", B::LowerLegL, {0.0f, -0.23f, 0.0f}, {0.0f, -0.04f, 0.10f}, 0.035f},
    {"UpperLeg.R", B::Pelvis, {0.06f, -0.03f, 0.0f}, {0.0f, -0.23f, 0.0f}, 0.05f},
    {"LowerLeg.R", B::UpperLegR, {0.0f, -0.23f, 0.0f}, {0.0f, -0.23f, 0.0f}, 0.04f},
    {"Foot.R", B::LowerLegR, {0.0f, -0.23f, 0.0f}, {0.0f, -0.04f, 0.10f}, 0.035f},
}};
} // namespace

const std::array<HumanoidBoneInfo, HumanoidRig::k_BoneCount>& HumanoidRig::Bones()
{
    return k_Bones;
}

const HumanoidBoneInfo& HumanoidRig::Info(eHumanoidBone i_Bone)
{
    // The pelvis row has Count as its Parent, so code that walks up the Parent links must stop
    // there before calling this.
    KS_CHECK(static_cast<size_t>(i_Bone) < k_Bones.size(),
             "a bone indexes the bone table; Count is not a bone");
    return k_Bones[static_cast<size_t>(i_Bone)];
}

GameObject& HumanoidRig::Build(GameObject& i_Root, float i_Height)
{
    KS_ASSERT(std::isfinite(i_Height) && i_Height > 0.0f, "a rig has a finite, positive height");
    // Bones are looked up by name, so a second set under the same root would make lookups
    // ambiguous.
    KS_ASSERT(!FindBone(i_Root, eHumanoidBone::Pelvis), "a root holds one rig");

    std::array<GameObject*, k_BoneCount> made{};
    for (size_t i = 0; i < k_Bones.size(); ++i)
    {
        const HumanoidBoneInfo& bone = k_Bones[i];
        GameObject* parent =
            bone.Parent == eHumanoidBone::Count ? &i_Root : made[static_cast<size_t>(bone.Parent)];
        KS_ASSERT(parent, "the bone table lists every parent before its children");
        GameObject& object = i_Root.GetScene().CreateObject(std::string(bone.Name), parent);
        // Offsets add up along the parent chain: at height 2 the pelvis sits at 1.06 and a foot at
        // 2 * (0.53 - 0.03 - 0.23 - 0.23) = 0.08 above the root.
        object.GetTransform().SetLocalPosition(bone.Offset * i_Height);
        // Stored under the row number, which is how later rows reach it through their Parent
        // value.
        made[i] = &object;
    }
    return *made[0];
}

GameObject* HumanoidRig::FindBone(const GameObject& i_Root, eHumanoidBone i_Bone)
{
    return i_Root.FindDescendant(BoneName(i_Bone));
}
} // namespace Engine
