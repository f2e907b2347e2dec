#include "PhysicsTestSupport.h"

#include "engine/physics/Joint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using PhysicsTest::TriggerProbe;
using PhysicsTest::World;

// A body taken out of the simulation with SetSimulated(false) and put back.
namespace
{
float TopAt(World& io_World, Vector3 i_Where)
{
    RaycastHit hit;
    if (!io_World.Physics.Raycast(i_Where + Vector3(0.0f, 20.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 40.0f,
                                  hit))
        return -100.0f;
    return hit.Point.y;
}
} // namespace

TEST(Parking, AnUnsimulatedBodyIsInvisibleAndComesBackWhereItsTransformIsWithItsVelocity)
{
    World w;
    std::vector<std::string> log;
    GameObject& sensor = w.Trigger("Sensor", Vector3(0.0f), Vector3(3.0f));
    sensor.AddComponent<TriggerProbe>(log);
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f), Vector3(2.0f));
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetKinematic(true);
    w.Steps(1);
    ASSERT_THAT(log, testing::ElementsAre("enter Sensor<Box"));

    body.SetKinematic(false);
    body.SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
    body.SetSimulated(false);
    log.clear();
    EXPECT_FALSE(body.IsInWorld());
    EXPECT_EQ(w.Physics.BodyCount(), 0u);
    EXPECT_FALSE(box.GetComponent<BoxCollider>()->IsInWorld());
    EXPECT_EQ(TopAt(w, Vector3(0.0f)), -100.0f);
    std::vector<Collider*> found;
    EXPECT_EQ(w.Physics.OverlapSphere(Vector3(0.0f), 2.0f, found), 0u);
    // Something dropped where it stands falls through, and the trigger saw it go.
    GameObject& ball = w.DynamicSphere("Ball", Vector3(0.0f, 3.0f, 0.0f), 0.25f);
    w.Seconds(1.0f);
    EXPECT_LT(ball.GetTransform().Position().y, -1.5f);
    EXPECT_EQ(log.front(), "exit Sensor<Box");
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_THAT(log[i], testing::Not(testing::HasSubstr("Box"))) << i;
    EXPECT_EQ(body.Velocity(), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(box.GetTransform().Position(), Vector3(0.0f));

    // Back, moved while out: it starts there with the velocity it left with.
    w.Physics.SetGravity(Vector3(0.0f));
    box.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    body.SetSimulated(true);
    EXPECT_TRUE(body.IsInWorld());
    EXPECT_EQ(w.Physics.BodyCount(), 2u);
    EXPECT_NEAR(TopAt(w, Vector3(10.0f, 0.0f, 0.0f)), 1.0f, 1e-3f);
    w.Seconds(1.0f);
    EXPECT_NEAR(box.GetTransform().Position().z, 3.0f, 0.05f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.0f, 1e-3f); // the world's gravity, changed while out
}

// What may change while a body is out; it comes back as it is now, measured by a ray from above.
struct ParkedChange
{
    const char* Name;
    std::function<void(World&, GameObject&)> Change;
    float Top; // of the body at the origin after it returns; -100: nothing there
};

class ParkingChanges : public testing::TestWithParam<ParkedChange>
{
};

TEST_P(ParkingChanges, TheBodyReturnsAsItIsNow)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f), Vector3(2.0f));
    auto& body = *box.GetComponent<Rigidbody>();
    w.Steps(1);
    body.SetSimulated(false);
    w.Steps(1);
    GetParam().Change(w, box);
    w.Scenes.EndFrame();
    w.Steps(1);
    if (Rigidbody* still = box.GetComponent<Rigidbody>())
        still->SetSimulated(true);
    w.Steps(1);
    EXPECT_NEAR(TopAt(w, Vector3(0.0f)), GetParam().Top, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    WhileOut, ParkingChanges,
    testing::Values(
        ParkedChange{"Nothing", [](World&, GameObject&) {}, 1.0f},
        ParkedChange{"Resized",
                     [](World&, GameObject& i_Box)
                     { i_Box.GetComponent<BoxCollider>()->SetSize(Vector3(4.0f)); },
                     2.0f},
        ParkedChange{"Scaled",
                     [](World&, GameObject& i_Box) { i_Box.GetTransform().SetLocalScale(Vector3(3.0f)); },
                     3.0f},
        ParkedChange{"ColliderAdded",
                     [](World&, GameObject& i_Box)
                     { i_Box.AddComponent<SphereCollider>(0.5f).SetCenter(Vector3(0.0f, 2.0f, 0.0f)); },
                     2.5f},
        ParkedChange{"ColliderDisabled",
                     [](World&, GameObject& i_Box) { i_Box.GetComponent<BoxCollider>()->SetEnabled(false); },
                     -100.0f},
        ParkedChange{"ColliderDestroyed",
                     [](World& io_World, GameObject& i_Box)
                     { io_World.Scenes.Destroy(*i_Box.GetComponent<BoxCollider>()); },
                     -100.0f},
        // Its collider goes with it, as with a body destroyed in the world.
        ParkedChange{"BodyDestroyed",
                     [](World& io_World, GameObject& i_Box)
                     { io_World.Scenes.Destroy(*i_Box.GetComponent<Rigidbody>()); },
                     -100.0f},
        // Its collider stands alone then, as a static one.
        ParkedChange{"BodyDisabled",
                     [](World&, GameObject& i_Box) { i_Box.GetComponent<Rigidbody>()->SetEnabled(false); },
                     1.0f}),
    [](const testing::TestParamInfo<ParkedChange>& i_Info) { return std::string(i_Info.param.Name); });

TEST(Parking, AJointIsOffWhileEitherBodyIsOutAndHoldsAgainWhenBothAreBack)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    GameObject& a = w.DynamicBox("A", Vector3(0.0f));
    GameObject& b = w.DynamicBox("B", Vector3(2.0f, 0.0f, 0.0f));
    auto& bodyA = *a.GetComponent<Rigidbody>();
    auto& bodyB = *b.GetComponent<Rigidbody>();
    Joint joint(Joint::eType::ConeTwist, bodyA, {Vector3(1.0f, 0.0f, 0.0f), k_QuaternionIdentity}, bodyB,
                {Vector3(-1.0f, 0.0f, 0.0f), k_QuaternionIdentity}, {0.1f, 0.1f, 0.1f, 0.0f, 0.0f});
    joint.AddTo(w.Physics);
    EXPECT_TRUE(joint.IsSimulated());
    EXPECT_EQ(w.Physics.JointCount(), 1u);

    bodyB.SetSimulated(false);
    EXPECT_FALSE(joint.IsSimulated());
    EXPECT_EQ(w.Physics.JointCount(), 0u);
    bodyA.SetVelocity(Vector3(0.0f, 2.0f, 0.0f));
    w.Seconds(0.5f);
    EXPECT_NEAR(a.GetTransform().Position().y, 1.0f, 0.02f); // B does not hold it back
    EXPECT_EQ(b.GetTransform().Position(), Vector3(2.0f, 0.0f, 0.0f));

    bodyA.SetVelocity(Vector3(0.0f));
    b.GetTransform().SetPosition(Vector3(2.0f, 1.0f, 0.0f));
    bodyB.SetSimulated(true);
    EXPECT_TRUE(joint.IsSimulated());
    EXPECT_EQ(w.Physics.JointCount(), 1u);
    bodyA.SetVelocity(Vector3(0.0f, 0.0f, 2.0f));
    w.Seconds(0.5f);
    // Dragged along: the joint keeps the centres two metres apart.
    EXPECT_GT(a.GetTransform().Position().z, 0.5f);
    EXPECT_NEAR(glm::length(b.GetTransform().Position() - a.GetTransform().Position()), 2.0f, 0.05f);
}

// A trigger switched off waits with its shape, out of reach, and comes back as it is by then.
TEST(Parking, ASwitchedOffTriggerMeetsNothingAndComesBackWhereAndAsLargeAsItIsNow)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    std::vector<std::string> log;
    GameObject& a = w.Trigger("A", Vector3(0.0f), Vector3(1.0f));
    a.AddComponent<TriggerProbe>(log);
    GameObject& b = w.Trigger("B", Vector3(10.0f, 0.0f, 0.0f), Vector3(1.0f));
    b.AddComponent<TriggerProbe>(log);
    w.DynamicSphere("Ball", Vector3(0.0f, 0.0f, 5.0f), 0.5f);
    w.Steps(1);
    ASSERT_TRUE(log.empty());

    // Both off: parked triggers meet nothing, not even each other, and nothing finds them.
    a.GetComponent<BoxCollider>()->SetEnabled(false);
    b.GetComponent<BoxCollider>()->SetEnabled(false);
    w.Steps(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w.Physics.TriggerOverlapCount(), 0u);
    std::vector<Collider*> found;
    EXPECT_EQ(w.Physics.OverlapSphere(Vector3(0.0f), 2.0f, found, k_AllLayers, eQueryTriggers::Collide), 0u);

    // Moved and grown while off: back on, it reaches the ball it did not reach before.
    a.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    a.GetComponent<BoxCollider>()->SetSize(Vector3(4.0f));
    a.GetComponent<BoxCollider>()->SetEnabled(true);
    w.Steps(1);
    EXPECT_THAT(log, testing::ElementsAre("enter A<Ball"));
    found.clear();
    EXPECT_EQ(
        w.Physics.OverlapSphere(Vector3(0.0f, 0.0f, 1.5f), 0.2f, found, k_AllLayers, eQueryTriggers::Collide),
        1u);
}

// Parked bodies keep their broadphase entries; filed badly, they would grow the tree into a chain
// that every move and query near the platforms had to walk.
TEST(Parking, ACrowdParkedOneAfterAnotherKeepsTheBroadphaseShallow)
{
    World w;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3000; ++i)
        bodies.push_back(
            w.DynamicBox("Limb", Vector3(static_cast<float>(i % 50), 2.0f, static_cast<float>(i / 50)))
                .GetComponent<Rigidbody>());
    w.Steps(1);
    for (Rigidbody* body : bodies)
        body->SetSimulated(false);
    w.Steps(3); // long enough for the broadphase to file them with what does not move
    // Static things filed after them, where the crowd runs.
    w.Floor();
    w.DynamicBox("Runner", Vector3(0.0f, 1.0f, 0.0f));
    w.Steps(3);
    EXPECT_LT(w.Physics.BroadphaseDepth(), 64u);
}

// A pooled object switched off and on again: its body waits parked, invisible, and comes back
// where the object is, without being built again; switched off as a component meanwhile, its
// collider stands alone when the object is back.
TEST(Parking, ABodyWhoseObjectIsSwitchedOffWaitsParkedAndComesBackWithoutBeingRebuilt)
{
    for (const bool disableBodyWhileOff : {false, true})
    {
        SCOPED_TRACE(disableBodyWhileOff ? "body disabled while off" : "as it was");
        World w;
        w.Physics.SetGravity(Vector3(0.0f));
        GameObject& box = w.DynamicBox("Box", Vector3(0.0f), Vector3(2.0f));
        auto& body = *box.GetComponent<Rigidbody>();
        w.Steps(2);
        box.SetActive(false);
        EXPECT_FALSE(body.IsInWorld());
        EXPECT_EQ(w.Physics.BodyCount(), 0u);
        EXPECT_EQ(TopAt(w, Vector3(0.0f)), -100.0f);
        w.Steps(1);

        box.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        if (disableBodyWhileOff)
            body.SetEnabled(false);
        const size_t allocations = PhysicsWorld::SimulationHeapAllocations();
        box.SetActive(true);
        w.Steps(1);
        EXPECT_EQ(TopAt(w, Vector3(0.0f)), -100.0f);
        EXPECT_NEAR(TopAt(w, Vector3(10.0f, 0.0f, 0.0f)), 1.0f, 1e-3f);
        if (disableBodyWhileOff)
        {
            EXPECT_FALSE(body.IsInWorld());
            EXPECT_TRUE(box.GetComponent<BoxCollider>()->IsInWorld()) << "a static collider now";
            EXPECT_EQ(w.Physics.BodyCount(), 0u);
        }
        else
        {
            EXPECT_TRUE(body.IsInWorld());
            EXPECT_EQ(w.Physics.BodyCount(), 1u);
            EXPECT_EQ(PhysicsWorld::SimulationHeapAllocations(), allocations) << "nothing was rebuilt";
        }
    }
}
