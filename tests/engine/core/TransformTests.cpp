#include "engine/core/SceneManager.h"
#include "engine/core/TransformWatch.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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

namespace
{
// How many times each watch is in the log, taken now.
std::vector<int> Listed(TransformChangeLog& io_Log, const std::vector<const TransformWatch*>& i_Watches)
{
    std::vector<TransformWatch*> taken;
    io_Log.Take(taken);
    std::vector<int> counts;
    for (const TransformWatch* watch : i_Watches)
        counts.push_back(static_cast<int>(std::count(taken.begin(), taken.end(), watch)));
    return counts;
}
} // namespace

// A watch on the hand and one on the arm: every way the hand's world pose can move lists its
// watch once until read, whatever happened in between; the arm's only when the arm moves.
TEST(TransformWatch, ListsOnceForEveryMoveOfTheWorldPoseUntilTheLogIsRead)
{
    struct Case
    {
        const char* What;
        std::function<void(Chain&)> Change;
        std::vector<int> Expected; // hand, arm
    };
    const std::vector<Case> cases = {
        {"its own local values",
         [](Chain& c) { c.Hand.GetTransform().SetLocalPosition(Vector3(1.0f)); },
         {1, 0}},
        {"the parent's", [](Chain& c) { c.Arm.GetTransform().SetLocalRotation(YawDegrees(30.0f)); }, {1, 1}},
        {"the root's scale", [](Chain& c) { c.Root.GetTransform().SetLocalScale(Vector3(2.0f)); }, {1, 1}},
        {"a world pose set on it",
         [](Chain& c) { c.Hand.GetTransform().SetWorldPose(Vector3(3.0f), k_QuaternionIdentity); },
         {1, 0}},
        {"a world pose set above it",
         [](Chain& c) { c.Arm.GetTransform().SetWorldPose(Vector3(3.0f), k_QuaternionIdentity); },
         {1, 1}},
        {"a new parent", [](Chain& c) { c.Hand.SetParent(&c.Root, true); }, {1, 0}},
        {"two changes above before a read",
         [](Chain& c)
         {
             c.Root.GetTransform().SetLocalPosition(Vector3(1.0f));
             c.Arm.GetTransform().SetLocalPosition(Vector3(2.0f));
         },
         {1, 1}},
        {"the same values again",
         [](Chain& c) { c.Arm.GetTransform().SetLocalPosition(c.Arm.GetTransform().LocalPosition()); },
         {0, 0}},
        {"a sibling of the root", [](Chain& c) { c.Scenes.ActiveScene().CreateObject("Other"); }, {0, 0}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.What);
        Chain c;
        TransformChangeLog log;
        TransformWatch hand(nullptr);
        TransformWatch arm(nullptr);
        hand.Start(c.Hand.GetTransform(), log);
        arm.Start(c.Arm.GetTransform(), log);
        EXPECT_EQ(Listed(log, {&hand, &arm}), (std::vector<int>{1, 1})) << "a watch starts listed";
        c.ReadAll(); // the reader looks at what it was given
        test.Change(c);
        EXPECT_EQ(Listed(log, {&hand, &arm}), test.Expected);
        c.ReadAll();
        EXPECT_EQ(Listed(log, {&hand, &arm}), (std::vector<int>{0, 0})) << "reading is no move";
    }
}

TEST(TransformWatch, AStoppedWatchOrAGoneTransformLeavesNothingInTheLog)
{
    Chain c;
    TransformChangeLog log;
    TransformWatch hand(nullptr);
    TransformWatch arm(nullptr);
    hand.Start(c.Hand.GetTransform(), log);
    arm.Start(c.Arm.GetTransform(), log);
    hand.Stop();
    EXPECT_FALSE(hand.IsWatching());
    EXPECT_EQ(Listed(log, {&hand, &arm}), (std::vector<int>{0, 1}));
    c.ReadAll();
    c.Hand.GetTransform().SetLocalPosition(Vector3(5.0f));
    EXPECT_TRUE(log.IsEmpty());

    // Listed, then its object is destroyed: the watch lets go and the log drops it.
    c.Arm.GetTransform().SetLocalPosition(Vector3(5.0f));
    c.Scenes.DestroyImmediate(c.Arm);
    EXPECT_FALSE(arm.IsWatching());
    EXPECT_EQ(Listed(log, {&hand, &arm}), (std::vector<int>{0, 0}));

    // Restarted on another transform, it watches that one alone.
    hand.Start(c.Root.GetTransform(), log);
    EXPECT_EQ(Listed(log, {&hand}), (std::vector<int>{1}));
    (void)c.Root.GetTransform().Position();
    c.Root.GetTransform().SetLocalPosition(Vector3(1.0f));
    EXPECT_EQ(Listed(log, {&hand}), (std::vector<int>{1}));
}

// Moves above reach only what is still below: a child moved away or destroyed after its values
// were read is out of its old parent's reach, and a new child is in it from the start.
TEST(TransformWorld, MovesReachTheChildrenAParentHasNowAndNoneItHadBefore)
{
    Chain c;
    GameObject& other = c.Scenes.ActiveScene().CreateObject("Other");
    other.GetTransform().SetLocalPosition(Vector3(0.0f, 5.0f, 0.0f));
    c.ReadAll();
    (void)other.GetTransform().Position();

    c.Hand.SetParent(&other, true);
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(10.0f, 0.0f, 2.0f));
    c.Arm.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 3.0f));
    ExpectNear(c.Hand.GetTransform().Position(),
               Vector3(10.0f, 0.0f, 2.0f)); // the old parent no longer moves it
    other.GetTransform().SetLocalPosition(Vector3(0.0f, 6.0f, 0.0f));
    ExpectNear(c.Hand.GetTransform().Position(), Vector3(10.0f, 1.0f, 2.0f));

    GameObject& finger = c.Scenes.ActiveScene().CreateObject("Finger", &c.Arm);
    finger.GetTransform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(finger.GetTransform().Position(), Vector3(11.0f, 0.0f, 3.0f));
    c.Root.GetTransform().SetLocalPosition(Vector3(20.0f, 0.0f, 0.0f));
    ExpectNear(finger.GetTransform().Position(), Vector3(21.0f, 0.0f, 3.0f));

    // Destroyed after a read, a child leaves nothing behind that a later move would reach.
    c.Scenes.DestroyImmediate(finger);
    c.Root.GetTransform().SetLocalPosition(Vector3(30.0f, 0.0f, 0.0f));
    ExpectNear(c.Arm.GetTransform().Position(), Vector3(30.0f, 0.0f, 3.0f));
}
