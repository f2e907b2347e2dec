/*
 * Exercises rigid bodies through the public component API: each test builds a fresh World, adds
 * objects, advances time with Seconds or Steps, and then reads the results back from the
 * Transform, the Rigidbody or the physics world. Time moves only in those calls, in steps of 0.02
 * s, so a check placed before them sees just what a setter did at once. Many tests turn gravity
 * off so that expected positions follow from velocity times time. Where contacts decide the
 * outcome, tolerances are wider or only one-sided bounds are checked.
 */
#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace Engine;
using PhysicsTest::World;

TEST(Rigidbody, FallingBoxLandsOnTheFloorAndComesToRest)
{
    World w;
    w.Floor();
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f, 3.0f, 0.0f));
    auto& body = *box.GetComponent<Rigidbody>();

    // With gravity near 9.8, 0.3 s of falling drops the box about 0.44 m and brings it to roughly
    // -2.9 m/s, so both bounds hold with room to spare while it is still in the air.
    w.Seconds(0.3f);
    EXPECT_LT(box.GetTransform().Position().y, 2.9f); // the Transform follows the fall
    EXPECT_LT(body.Velocity().y, -1.0f);

    // The 2.5 m fall takes about 0.7 s, which leaves over two seconds to settle and go to sleep.
    // The box is one unit tall and the floor's top is at 0, hence a resting centre of 0.5.
    w.Seconds(3.0f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST(Rigidbody, ARestingBodySleepsAfterTheWorldsSleepDelay)
{
    for (const float delay : {0.5f, PhysicsWorld::k_DefaultSleepDelay})
    {
        SCOPED_TRACE(delay);
        World w;
        EXPECT_EQ(w.Physics.SleepDelay(), PhysicsWorld::k_DefaultSleepDelay); // a new world starts there
        w.Physics.SetSleepDelay(delay);
        w.Floor();
        // Starts at its resting height, so no time is spent falling before the sleep delay begins
        // to count.
        auto& body = *w.DynamicBox("Box", Vector3(0.0f, 0.5f, 0.0f)).GetComponent<Rigidbody>();
        // For a delay of 0.5 s this looks at 0.25 s, when the box must still be awake, and then at
        // 0.8 s; the extra 0.3 s gives the body time to settle.
        w.Seconds(delay * 0.5f);
        EXPECT_FALSE(body.IsSleeping());
        w.Seconds(delay * 0.5f + 0.3f);
        EXPECT_TRUE(body.IsSleeping());
    }
}

TEST(Rigidbody, VelocitiesReadBackAndMoveTheBody)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f));
    auto& body = *box.GetComponent<Rigidbody>();
    // Drag would slow the spin and spoil the exact angle expected below.
    body.SetAngularDrag(0.0f);

    body.SetVelocity(Vector3(3.0f, 0.0f, -1.0f));
    body.SetAngularVelocity(Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(body.Velocity(), Vector3(3.0f, 0.0f, -1.0f));
    EXPECT_EQ(body.AngularVelocity(), Vector3(0.0f, 2.0f, 0.0f));

    // Half a second at 3 and -1 m/s gives 1.5 and -0.5 m, and at 2 rad/s it gives a turn of 1 rad
    // about y.
    w.Seconds(0.5f);
    EXPECT_NEAR(box.GetTransform().Position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(box.GetTransform().Position().z, -0.5f, 1e-3f);
    const Quaternion turned = box.GetTransform().Rotation();
    EXPECT_NEAR(glm::angle(turned), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::axis(turned).y, 1.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f);
}

TEST(Rigidbody, VelocitySetOutOfTheWorldIsKeptForWhenItJoins)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f));
    auto& body = *box.GetComponent<Rigidbody>();
    // Deactivating the object takes its body out of the world, so the next two calls act on a body
    // that is not being simulated.
    box.SetActive(false);
    body.SetVelocity(Vector3(0.0f, 0.0f, 2.0f));
    body.AddForce(Vector3(100.0f, 0.0f, 0.0f), eForceMode::Impulse); // ignored out of the world
    w.Seconds(1.0f);
    EXPECT_EQ(box.GetTransform().Position(), Vector3(0.0f));

    box.SetActive(true);
    w.Seconds(1.0f);
    // The stored 2 m/s carries the body 2 m along z in one second. Had the impulse been kept as
    // well, x would have moved far from 0.
    EXPECT_NEAR(box.GetTransform().Position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(box.GetTransform().Position().x, 0.0f, 1e-6f);
}

// One row of the force mode table. Both changes are relative to the velocity the body had before
// the force, and both are measured from that same start, so they are not added together.
struct ForceCase
{
    eForceMode Mode;
    float ChangeAtOnce;     // velocity change before any step
    float ChangeAfterAStep; // after one 0.02 s step
};

class RigidbodyForceModes : public testing::TestWithParam<ForceCase>
{
};

TEST_P(RigidbodyForceModes, SizeTheVelocityChangeByModeAndMass)
{
    const ForceCase& c = GetParam();
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    // The mass of 2 separates the modes that divide by mass from those that ignore it; with a mass
    // of 1, Force would match Acceleration and Impulse would match VelocityChange.
    auto& body = *w.DynamicBox("Box", Vector3(0.0f), Vector3(1.0f), 2.0f).GetComponent<Rigidbody>();
    // A starting velocity other than zero shows that AddForce adds to the velocity instead of
    // replacing it.
    body.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));

    body.AddForce(Vector3(10.0f, 0.0f, 0.0f), c.Mode);
    EXPECT_NEAR(body.Velocity().x, 1.0f + c.ChangeAtOnce, 1e-5f);
    w.Steps(1);
    EXPECT_NEAR(body.Velocity().x, 1.0f + c.ChangeAfterAStep, 1e-5f);
    // A Force that stayed applied would reach 1.2 here; since it is used up by the first step, the
    // velocity stays at 1.1.
    w.Steps(1);
    EXPECT_NEAR(body.Velocity().x, 1.0f + c.ChangeAfterAStep, 1e-5f); // forces last one step
}

// All rows use a push of 10 on a mass of 2. Force and Acceleration wait for the step and scale
// with its 0.02 s, giving 0.1 and 0.2, while Impulse and VelocityChange act at once, giving 5 and
// 10, and the step adds nothing more.
INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceModes,
                         testing::Values(ForceCase{eForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
                                         ForceCase{eForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
                                         ForceCase{eForceMode::Impulse, 5.0f, 5.0f},
                                         ForceCase{eForceMode::VelocityChange, 10.0f, 10.0f}));

TEST(Rigidbody, ExplosionPushesAwayAndUpWithFalloffAndStopsAtItsRadius)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    auto& near = *w.DynamicSphere("Near", Vector3(2.0f, 0.0f, 0.0f)).GetComponent<Rigidbody>();
    auto& farther = *w.DynamicSphere("Farther", Vector3(0.0f, 0.0f, -3.0f)).GetComponent<Rigidbody>();
    auto& outside = *w.DynamicSphere("Outside", Vector3(-6.0f, 0.0f, 0.0f)).GetComponent<Rigidbody>();

    // The arguments give a strength of 10 from the origin, a radius of 5 and an upward modifier of
    // 1. The bodies stand 2, 3 and 6 away, so the last is beyond the radius. VelocityChange lets
    // the results be read without a step and without regard to mass.
    for (Rigidbody* body : {&near, &farther, &outside})
        body->AddExplosionForce(10.0f, Vector3(0.0f), 5.0f, 1.0f, eForceMode::VelocityChange);

    EXPECT_GT(near.Velocity().x, 0.0f);
    EXPECT_GT(near.Velocity().y, 0.0f);
    EXPECT_LT(farther.Velocity().z, 0.0f);
    EXPECT_GT(farther.Velocity().y, 0.0f);
    // Linear falloff: 10 * (1 - 2/5) = 6 and 10 * (1 - 3/5) = 4.
    EXPECT_NEAR(glm::length(near.Velocity()), 6.0f, 1e-4f);
    // The full length is compared because the upward modifier tilts the push without changing its
    // strength.
    EXPECT_NEAR(glm::length(farther.Velocity()), 4.0f, 1e-4f);
    EXPECT_EQ(outside.Velocity(), Vector3(0.0f));

    // Radius 0: full force at any distance, straight away without an upward modifier.
    outside.AddExplosionForce(10.0f, Vector3(0.0f), 0.0f, 0.0f, eForceMode::VelocityChange);
    // The body was still at rest, so this velocity comes from the second explosion alone and
    // points along -x, away from the origin.
    EXPECT_NEAR(outside.Velocity().x, -10.0f, 1e-4f);
    EXPECT_NEAR(outside.Velocity().y, 0.0f, 1e-6f);
}

TEST(Rigidbody, FrozenAxesDoNotTurn)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    auto& body = *w.DynamicBox("Box", Vector3(0.0f)).GetComponent<Rigidbody>();
    body.SetFreezeRotation(eFreezeRotation::X | eFreezeRotation::Z);

    // The torque has equal parts on all three axes, so a zero on x and z can come only from the
    // freeze.
    body.AddTorque(Vector3(1.0f, 1.0f, 1.0f), eForceMode::Impulse);
    w.Steps(5);
    // Compared exactly: a frozen axis must gain no spin at all, not merely a little.
    EXPECT_EQ(body.AngularVelocity().x, 0.0f);
    EXPECT_EQ(body.AngularVelocity().z, 0.0f);
    EXPECT_GT(body.AngularVelocity().y, 0.5f);
    // Turning about y alone leaves the body's up vector where it was, so a tilt would show as y
    // below 1.
    const Vector3 up = body.Rotation() * Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndCarriesWhatRestsOnIt)
{
    World w;
    GameObject& platform = w.Object("Platform", Vector3(0.0f, -0.5f, 0.0f));
    auto& platformBody = platform.AddComponent<Rigidbody>();
    platformBody.SetKinematic(true);
    platform.AddComponent<BoxCollider>(Vector3(4.0f, 1.0f, 4.0f));
    // The platform is centred at -0.5 and 1 high, so its top is at 0 and the box starts in contact
    // with it.
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f, 0.5f, 0.0f));
    w.Seconds(0.5f);

    for (int i = 0; i < 50; ++i) // 1 m/s along x for a second
    {
        // The platform must move once per step: 0.02 m each 0.02 s is what makes its velocity read
        // 1 m/s, though SetVelocity is never called.
        platform.GetTransform().SetPosition(platform.GetTransform().Position() + Vector3(0.02f, 0.0f, 0.0f));
        w.Steps(1);
    }
    EXPECT_NEAR(platform.GetTransform().Position().y, -0.5f, 1e-6f); // gravity leaves it alone
    EXPECT_NEAR(platformBody.Velocity().x, 1.0f, 1e-3f);
    // The box is dragged along by contact and may lag behind the platform's 1 m, so only a lower
    // bound is checked.
    EXPECT_GT(box.GetTransform().Position().x, 0.7f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);

    // Stops being kinematic: falls, as a platform that drops out of the grid.
    platformBody.SetKinematic(false);
    w.Seconds(0.5f);
    EXPECT_LT(platform.GetTransform().Position().y, -1.0f);
}

TEST(Rigidbody, StillKinematicBodyLetsWhatRestsOnItSleepAndMovingItWakesThem)
{
    World w;
    GameObject& platform = w.Object("Platform", Vector3(0.0f, -0.5f, 0.0f));
    platform.AddComponent<Rigidbody>().SetKinematic(true);
    platform.AddComponent<BoxCollider>(Vector3(4.0f, 1.0f, 4.0f));
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f, 0.5f, 0.0f));
    auto& boxBody = *box.GetComponent<Rigidbody>();
    // Once the platform has been still long enough to sleep, the box goes on to sleep too.
    w.Seconds(6.0f);
    EXPECT_TRUE(boxBody.IsSleeping());

    // Moves the platform 0.5 m in half a second. The sleeping box must wake by itself, as nothing
    // here calls WakeUp on it.
    for (int i = 0; i < 25; ++i)
    {
        platform.GetTransform().SetPosition(platform.GetTransform().Position() + Vector3(0.02f, 0.0f, 0.0f));
        w.Steps(1);
    }
    EXPECT_FALSE(boxBody.IsSleeping());
    EXPECT_GT(box.GetTransform().Position().x, 0.2f); // carried again
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST(Rigidbody, MovingTheTransformOfADynamicBodyTeleportsItAndKeepsItsVelocity)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f));
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    // Drifts to about x = 0.1 first, so the move that follows is a real jump for a body already in
    // motion.
    w.Steps(5);

    box.GetTransform().SetPosition(Vector3(10.0f, 2.0f, 0.0f));
    w.Steps(1);
    // The step starts from the new place and adds 1 m/s for 0.02 s, giving 10.02. If the jump were
    // turned into speed, 9.9 m in one step would read as 495 m/s.
    EXPECT_NEAR(body.Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);

    body.SetPosition(Vector3(-5.0f, 0.0f, 0.0f)); // through the body: the Transform moves at once
    EXPECT_EQ(box.GetTransform().Position(), Vector3(-5.0f, 0.0f, 0.0f));
    w.Steps(1);
    // One step on from -5 at the kept 1 m/s gives -4.98.
    EXPECT_NEAR(box.GetTransform().Position().x, -4.98f, 1e-4f);
}

TEST(Rigidbody, SleepingBodyHangsUntilWoken)
{
    World w;
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f, 5.0f, 0.0f));
    auto& body = *box.GetComponent<Rigidbody>();
    body.Sleep();
    w.Seconds(0.5f);
    EXPECT_TRUE(body.IsSleeping());
    // Nothing holds the box up, so an exact 5 shows that gravity is not applied while it sleeps.
    EXPECT_EQ(box.GetTransform().Position().y, 5.0f);

    body.WakeUp();
    w.Seconds(0.5f);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(box.GetTransform().Position().y, 4.0f);
}

TEST(Rigidbody, DisabledOrDeactivatedPartsLeaveTheWorldAndRejoin)
{
    World w;
    GameObject& floor = w.Floor();
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f, 0.5f, 0.0f));
    w.Seconds(0.5f);
    ASSERT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    // Only the box counts as a body; the floor's collider is in the world but adds nothing to the
    // count.
    EXPECT_EQ(w.Physics.BodyCount(), 1u);

    // The floor's collider disabled: the box falls through.
    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    w.Seconds(0.5f);
    EXPECT_LT(box.GetTransform().Position().y, -0.5f);

    // Back on, with the box put above it: it lands again.
    floor.GetComponent<BoxCollider>()->SetEnabled(true);
    // The box has dropped below the floor by now, so it has to be lifted before it can land again.
    box.GetTransform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    w.Seconds(2.0f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);

    // A deactivated body is out and frozen; reactivated it rejoins where its Transform is.
    box.SetActive(false);
    // The count changes as soon as the object is deactivated, with no step in between.
    EXPECT_EQ(w.Physics.BodyCount(), 0u);
    box.GetTransform().SetPosition(Vector3(3.0f, 4.0f, 0.0f));
    w.Seconds(0.5f);
    EXPECT_EQ(box.GetTransform().Position(), Vector3(3.0f, 4.0f, 0.0f));
    box.SetActive(true);
    EXPECT_EQ(w.Physics.BodyCount(), 1u);
    w.Seconds(2.0f);
    EXPECT_NEAR(box.GetTransform().Position().x, 3.0f, 0.01f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);

    // A disabled body leaves its collider behind as a static one: another box lands on it.
    box.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(w.Physics.BodyCount(), 0u);
    // Dropped at x = 3, straight above the first box, whose top is at 1, so its centre comes to
    // rest at 1.5.
    GameObject& second = w.DynamicBox("Second", Vector3(3.0f, 3.0f, 0.0f));
    w.Seconds(2.0f);
    EXPECT_NEAR(second.GetTransform().Position().y, 1.5f, 0.03f);
}

TEST(Rigidbody, BodiesOfChildObjectsWriteWorldPosesUnderTheirParents)
{
    World w;
    w.Floor();
    GameObject& holder = w.Object("Holder", Vector3(5.0f, 0.0f, 0.0f));
    holder.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f)));
    GameObject& box = w.Object("Box", Vector3(5.0f, 3.0f, 0.0f), &holder);
    box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>();
    w.Seconds(3.0f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.GetTransform().Position().x, 5.0f, 0.02f);
    // The holder sits at height 0 and is turned only about y, so local and world heights agree.
    EXPECT_NEAR(box.GetTransform().LocalPosition().y, 0.5f, 0.02f);
}

TEST(Rigidbody, SameInputsGiveTheSamePoses)
{
    // Builds the whole scene anew on each call and returns the poses as plain floats, so the two
    // runs share no state and can be compared after their worlds are gone.
    const auto run = []
    {
        World w;
        w.Floor();
        std::vector<Rigidbody*> bodies;
        // Stacks twelve boxes 1.1 apart, leaving gaps of 0.1, and shifts them sideways in a
        // repeating pattern, so they land unevenly on each other. Box 4, for example, starts at
        // (0.3, 5.4, 0).
        for (int i = 0; i < 12; ++i)
        {
            GameObject& box =
                w.DynamicBox("Box" + std::to_string(i),
                             Vector3(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                                     0.2f * static_cast<float>(i % 2)));
            bodies.push_back(box.GetComponent<Rigidbody>());
        }
        bodies[0]->AddForce(Vector3(3.0f, 0.0f, 1.0f), eForceMode::VelocityChange);
        w.Seconds(3.0f);
        std::vector<float> poses;
        for (const Rigidbody* body : bodies)
        {
            const Vector3 p = body->Position();
            const Quaternion q = body->Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    // Compares all 84 values, seven for each box, without tolerance: a difference in the last bit
    // fails the test.
    EXPECT_EQ(first, second);
}

// A body that joined with no collider is changed in place when it gets one. It must then meet
// what it already overlaps, though neither moves, even when its new box fits inside the room the
// broadphase kept around its old one (it drifted there, so that room is wide).
TEST(Rigidbody, ABodyGivenItsFirstColliderMeetsWhatItAlreadyOverlaps)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    w.Floor();
    GameObject& late = w.Object("Late", Vector3(0.0f, 0.6f, 0.0f));
    auto& body = late.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.SetVelocity(Vector3(0.0f, -1.0f, 0.0f));
    // 31 steps at 1 m/s cover 0.62 m, taking the body from 0.6 to -0.02.
    w.Steps(31);
    // Stopped here so that only being pushed out of the overlap can move it afterwards.
    body.SetVelocity(Vector3(0.0f));
    ASSERT_NEAR(late.GetTransform().Position().y, -0.02f, 0.01f); // into the floor: nothing to meet yet

    // With a radius of 0.005 at a height of -0.02, the sphere lies wholly below the floor's
    // surface.
    late.AddComponent<SphereCollider>(0.005f);
    w.Seconds(1.0f);
    EXPECT_GT(late.GetTransform().Position().y, 0.0f); // pushed out of the floor
    RaycastHit hit;
    // The ray runs straight down through the body and the floor. Hitting the body first shows that
    // queries find the new collider too and that it stands above the floor's surface.
    ASSERT_TRUE(w.Physics.Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, hit));
    EXPECT_EQ(hit.HitRigidbody, &body);
}
