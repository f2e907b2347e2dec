/*
 * Builds a humanoid skeleton under a fresh scene object, then looks its bones up again by enum
 * value to compare them with what was asked for. The first test walks the whole enum and checks
 * names and parent links. The second checks world positions and bone tips against the requested
 * height. In both, Build has to run before FindBone has anything to find.
 */
#include "engine/animation/HumanoidRig.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Engine;

TEST(HumanoidRig, BuildsEveryBoneUnderItsParentWithTheSharedNames)
{
    SceneManager scenes;
    GameObject& root = scenes.ActiveScene().CreateObject("Character");
    GameObject& pelvis = HumanoidRig::Build(root, 2.0f);
    EXPECT_EQ(pelvis.Name(), "Pelvis");
    EXPECT_EQ(pelvis.Parent(), &root);

    const char* names[] = {"Pelvis",     "Spine",  "Chest",      "Neck",       "Head",   "UpperArm.L",
                           "LowerArm.L", "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R", "UpperLeg.L",
                           "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R"};
    // Two enum values that resolved to objects with the same name would collapse into one entry
    // and leave the set smaller than k_BoneCount.
    std::set<std::string> seen;
    for (int i = 0; i < HumanoidRig::k_BoneCount; ++i)
    {
        const auto bone = static_cast<eHumanoidBone>(i);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(HumanoidRig::BoneName(bone), names[i]);
        GameObject* object = HumanoidRig::FindBone(root, bone);
        ASSERT_NE(object, nullptr);
        seen.insert(object->Name());
        const eHumanoidBone parent = HumanoidRig::Info(bone).Parent;
        // Count in the parent field means the bone has no parent bone; the pelvis was already
        // checked against the character object above.
        if (parent != eHumanoidBone::Count)
        {
            EXPECT_EQ(object->Parent(), HumanoidRig::FindBone(root, parent));
        }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(HumanoidRig::k_BoneCount));
}

TEST(HumanoidRig, RestPoseScalesWithHeightAndKeepsSidesAndFeetOnTheGround)
{
    SceneManager scenes;
    GameObject& root = scenes.ActiveScene().CreateObject("Character");
    // An offset root shows that the rig follows it: the ground is at y = 1, the middle at x = 5,
    // and the head tip at 1 + 1.8 = 2.8.
    root.GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    const float height = 1.8f;
    HumanoidRig::Build(root, height);
    auto world = [&](eHumanoidBone b) { return HumanoidRig::FindBone(root, b)->GetTransform().Position(); };
    // Tail is in the bone's own space as a fraction of body height, so it is scaled by the height
    // before the transform takes it to world space.
    auto tip = [&](eHumanoidBone b) {
        return HumanoidRig::FindBone(root, b)->GetTransform().TransformPoint(HumanoidRig::Info(b).Tail *
                                                                             height);
    };

    EXPECT_NEAR(tip(eHumanoidBone::Head).y, 1.0f + height, 1e-4f);
    EXPECT_NEAR(tip(eHumanoidBone::FootL).y, 1.0f, 1e-4f);
    EXPECT_NEAR(tip(eHumanoidBone::FootR).y, 1.0f, 1e-4f);
    // Right is the transform's Right (+X), the feet point forward (+Z).
    EXPECT_GT(world(eHumanoidBone::HandR).x, 5.0f);
    EXPECT_LT(world(eHumanoidBone::HandL).x, 5.0f);
    EXPECT_GT(tip(eHumanoidBone::FootR).z, world(eHumanoidBone::FootR).z);
    // Each segment's tail meets its child's origin along the limbs.
    for (auto [bone, child] : {std::pair{eHumanoidBone::UpperArmL, eHumanoidBone::LowerArmL},
                               std::pair{eHumanoidBone::LowerLegR, eHumanoidBone::FootR},
                               std::pair{eHumanoidBone::Spine, eHumanoidBone::Chest}})
    {
        const Vector3 d = tip(bone) - world(child);
        EXPECT_LT(glm::length(d), 1e-4f) << HumanoidRig::BoneName(bone);
    }
}
