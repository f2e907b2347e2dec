#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace Engine;

namespace
{
constexpr float k_Tolerance = 1e-5f;

Quaternion YawDegrees(float i_Degrees)
{
    return glm::angleAxis(glm::radians(i_Degrees), Vector3(0.0f, 1.0f, 0.0f));
}

#define ExpectNear(a, b)                                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        SCOPED_TRACE(#a);                                                                                    \
        ExpectNearAt(a, b);                                                                                  \
    } while (false)

void ExpectNearAt(Vector3 i_Actual, Vector3 i_Expected)
{
    EXPECT_NEAR(i_Actual.x, i_Expected.x, k_Tolerance);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, k_Tolerance);
    EXPECT_NEAR(i_Actual.z, i_Expected.z, k_Tolerance);
}

// root (moved, turned, scaled) > arm > hand, every world value read once before each change so a
// stale cache would show.
struct Chain
{
    SceneManager Scenes;
    GameObject& Root = Scenes.ActiveScene().CreateObject("Root");
    GameObject& Arm = Scenes.ActiveScene().CreateObject("Arm", &Root);
    GameObject& Hand = Scenes.ActiveScene().CreateObject("Hand", &Arm);

    Chain()
    {
        Root.GetTransform().SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
        Arm.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));
        Hand.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));
        ReadAll();
    }
    void ReadAll() const
    {
        for (const GameObject* o : {&Root, &Arm, &Hand})
            (void)o->GetTransform().Position();
    }
};
} // namespace

TEST(TransformWorld, ChangesAboveReachEveryReadBelowThem)
{
    Chain c;
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(10.0f, 0.0f, 2.0f));

    c.Root.GetTransform().SetLocalRotation(YawDegrees(90.0f)); // z turns to x
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(12.0f, 0.0f, 0.0f));
    c.ReadAll();

    c.Root.GetTransform().SetLocalScale(Vector3(2.0f));
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(14.0f, 0.0f, 0.0f));
    ExpectNear(c.Hand.GetTransform().LossyScale(), Vector3(2.0f));

    // A write under a subtree already marked (nothing read between) still lands.
    c.Arm.GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    c.Root.GetTransform().SetLocalPosition(Vector3(0.0f));
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(2.0f, 2.0f, 0.0f));
    ExpectNear(c.Arm.GetTransform().Position(), Vector3(0.0f, 2.0f, 0.0f));

    // World writes solve the local values through the parents.
    c.Hand.GetTransform().SetPosition(Vector3(0.0f, 2.0f, -4.0f));
    ExpectNear(c.Hand.GetTransform().LocalPosition(), Vector3(2.0f, 0.0f, 0.0f));
    c.Hand.GetTransform().SetRotation(k_QuaternionIdentity);
    EXPECT_NEAR(glm::dot(c.Hand.GetTransform().LocalRotation(), YawDegrees(-90.0f)), 1.0f, k_Tolerance);
    ExpectNear(c.Arm.GetTransform().InverseTransformPoint(Vector3(0.0f, 2.0f, -4.0f)),
               Vector3(2.0f, 0.0f, 0.0f));
}

TEST(TransformWorld, ReparentingMovesTheCachedSubtreeWithIt)
{
    Chain c;
    GameObject& other = c.Scenes.ActiveScene().CreateObject("Other");
    other.GetTransform().SetLocalPosition(Vector3(0.0f, 5.0f, 0.0f));
    (void)other.GetTransform().Position();

    // The world pose stays: the locals change, and the hand below follows.
    c.Arm.SetParent(&other, true);
    ExpectNear(c.Arm.GetTransform().Position(), Vector3(10.0f, 0.0f, 1.0f));
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(10.0f, 0.0f, 2.0f));
    other.GetTransform().SetLocalPosition(Vector3(0.0f, 6.0f, 0.0f));
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(10.0f, 1.0f, 2.0f));

    // The locals stay: the world pose follows the new parent.
    const Vector3 local = c.Arm.GetTransform().LocalPosition();
    ExpectNear(local, Vector3(10.0f, -5.0f, 1.0f));
    c.Arm.SetParent(&c.Root, false);
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(20.0f, -5.0f, 2.0f));
    c.Arm.SetParent(nullptr, false);
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(10.0f, -5.0f, 2.0f));
}

TEST(TransformWorld, AParentOfNoSizeGivesNoNonsenseBack)
{
    Chain c;
    c.Root.GetTransform().SetLocalScale(Vector3(0.0f));
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(10.0f, 0.0f, 0.0f));
    // Nothing can be solved through it: the point maps to the origin rather than to infinity.
    const Vector3 local = c.Arm.GetTransform().InverseTransformPoint(Vector3(3.0f, 4.0f, 5.0f));
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
}

TEST(TransformWorld, WorldPoseSetsBothAtOnceAndTheStampTellsWhenTheWorldMayHaveMoved)
{
    Chain c;
    c.Root.GetTransform().SetLocalRotation(YawDegrees(90.0f));
    Transform& arm = c.Arm.GetTransform();
    Transform& hand = c.Hand.GetTransform();
    c.ReadAll();
    const uint32_t before = hand.WorldStamp();
    EXPECT_EQ(hand.WorldStamp(), before); // reading again changes nothing

    ASSERT_TRUE(arm.SetWorldPose(Vector3(10.0f, 3.0f, 0.0f), YawDegrees(180.0f)));
    ExpectNear(arm.LocalPosition(), Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_NEAR(std::abs(glm::dot(arm.LocalRotation(), YawDegrees(90.0f))), 1.0f, k_Tolerance);
    ExpectNear(hand.Position(), Vector3(10.0f, 3.0f, -1.0f)); // the hand below follows
    const uint32_t moved = hand.WorldStamp();
    EXPECT_NE(moved, before);

    // Writing the values it already has is no change.
    arm.SetLocalPosition(arm.LocalPosition());
    c.Root.GetTransform().SetLocalScale(Vector3(1.0f));
    EXPECT_EQ(hand.WorldStamp(), moved);
    c.Root.GetTransform().SetLocalPosition(Vector3(0.0f));
    EXPECT_NE(hand.WorldStamp(), moved);

    // Under a parent of no size nothing solves it: nothing changes.
    c.Root.GetTransform().SetLocalScale(Vector3(0.0f));
    const Vector3 local = arm.LocalPosition();
    EXPECT_FALSE(arm.SetWorldPose(Vector3(1.0f), k_QuaternionIdentity));
    ExpectNear(arm.LocalPosition(), local);
}
