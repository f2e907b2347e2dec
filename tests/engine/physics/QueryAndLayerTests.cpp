/*
 * Pins down what rays, overlap queries and the layer matrix report for colliders of known size.
 * Each test places shapes so that the expected hit distance or set of colliders follows from plain
 * arithmetic, then queries the world directly or after some steps. Layer masks and the trigger
 * option filter the queries, while the layer matrix decides which pairs meet during simulation. A
 * layer change reaches the physics world at a sync, so tests that query by mask sync first.
 */
#include "PhysicsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using PhysicsTest::TriggerProbe;
using PhysicsTest::World;
using testing::UnorderedElementsAre;
using Log = std::vector<std::string>;

TEST(Raycast, HitsTheNearestColliderWithPointNormalAndDistance)
{
    World w;
    GameObject& floor = w.Floor();
    GameObject& box = w.DynamicBox("Box", Vector3(0.0f, 3.0f, 0.0f));
    box.GetComponent<Rigidbody>()->SetKinematic(true);

    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: from y = 10 to the
    // box top at 3.5 is 6.5.
    ASSERT_TRUE(w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f), 20.0f, hit));
    EXPECT_EQ(hit.HitCollider, box.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.HitRigidbody, box.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.Distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-4f);

    // Beside the box, down to the floor: a static collider, no body.
    ASSERT_TRUE(w.Physics.Raycast(Vector3(3.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, hit));
    EXPECT_EQ(hit.HitCollider, floor.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.HitRigidbody, nullptr);
    EXPECT_NEAR(hit.Distance, 10.0f, 1e-3f);
}

TEST(Raycast, MissesPastItsLengthAwayFromEverythingAndOutsideItsMask)
{
    World w;
    GameObject& floor = w.Floor();
    floor.SetLayer(3);
    RaycastHit hit;
    // The floor's top is 10 below the start, so a ray of length 9 ends one short of it.
    EXPECT_FALSE(w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 9.0f, hit));
    EXPECT_FALSE(w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 100.0f, hit));
    // A zero direction counts as a miss, whatever the length.
    EXPECT_FALSE(w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f), 100.0f, hit));
    w.Physics.SyncTransforms(); // the layer change reaches the world at the next sync
    EXPECT_FALSE(
        w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, hit, ~(1u << 3)));
    // The mask has one bit per layer: 1u << 3 admits layer 3 alone, and its complement above
    // admits all but that one.
    EXPECT_TRUE(
        w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, hit, 1u << 3));
}

TEST(Raycast, PassesThroughTriggersUnlessAskedToHitThem)
{
    World w;
    w.Floor();
    GameObject& zone = w.Trigger("Zone", Vector3(0.0f, 2.0f, 0.0f), Vector3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, hit));
    EXPECT_NEAR(hit.Distance, 10.0f, 1e-3f);
    ASSERT_TRUE(w.Physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, hit,
                                  k_AllLayers, eQueryTriggers::Collide));
    EXPECT_EQ(hit.HitCollider, zone.GetComponent<BoxCollider>());
    // The zone is 2 high around y = 2, so its top is at 3 and the ray meets it after 10 - 3 = 7,
    // before the floor at 10.
    EXPECT_NEAR(hit.Distance, 7.0f, 1e-3f);
}

TEST(Collider, CenterSizeAndDirectionShapeWhatRaysHit)
{
    World w;
    // A character-like capsule standing on its object's origin, and one lying along x.
    GameObject& standing = w.Object("Standing", Vector3(0.0f));
    auto& upright = standing.AddComponent<CapsuleCollider>(0.5f, 2.0f);
    // The height includes the round ends: 2 high around y = 1 spans 0 to 2, so the capsule stands
    // on the origin.
    upright.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    GameObject& lying = w.Object("Lying", Vector3(0.0f, 0.0f, 10.0f));
    lying.AddComponent<CapsuleCollider>(0.25f, 3.0f, eAxis::X);

    RaycastHit hit;
    ASSERT_TRUE(w.Physics.Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, hit));
    EXPECT_NEAR(hit.Point.y, 2.0f, 1e-3f);
    ASSERT_TRUE(w.Physics.Raycast(Vector3(5.0f, 1.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, hit));
    EXPECT_NEAR(hit.Point.x, 0.5f, 5e-3f);
    ASSERT_TRUE(w.Physics.Raycast(Vector3(5.0f, 0.0f, 10.0f), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, hit));
    // Length 3 along x reaches 1.5 either side of the centre. Had the axis stayed upright, the ray
    // would have gone on to the radius at 0.25.
    EXPECT_NEAR(hit.Point.x, 1.5f, 5e-3f);

    // Resized in place.
    upright.SetHeight(4.0f);
    ASSERT_TRUE(w.Physics.Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, hit));
    // It grows about its centre at y = 1, not from its foot: height 4 spans -1 to 3.
    EXPECT_NEAR(hit.Point.y, 3.0f, 1e-3f);
}

TEST(Collider, BodyOfTwoCollidersIsOneBodyAndRaysTellThePartsApart)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    GameObject& dumbbell = w.Object("Dumbbell", Vector3(0.0f));
    auto& body = dumbbell.AddComponent<Rigidbody>();
    auto& left = dumbbell.AddComponent<SphereCollider>(0.5f);
    left.SetCenter(Vector3(-2.0f, 0.0f, 0.0f));
    auto& right = dumbbell.AddComponent<SphereCollider>(0.5f);
    right.SetCenter(Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(w.Physics.BodyCount(), 1u);
    EXPECT_EQ(body.Colliders().size(), 2u);
    // Two equal spheres at x = -2 and x = 2 balance at the origin, which is what the spin below
    // turns about.
    EXPECT_NEAR(body.WorldCenterOfMass().x, 0.0f, 1e-6f);

    RaycastHit hit;
    ASSERT_TRUE(w.Physics.Raycast(Vector3(-2.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, hit));
    EXPECT_EQ(hit.HitCollider, &left);
    EXPECT_EQ(hit.HitRigidbody, &body);
    ASSERT_TRUE(w.Physics.Raycast(Vector3(2.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, hit));
    EXPECT_EQ(hit.HitCollider, &right);
    // The spheres cover x from -2.5 to -1.5 and from 1.5 to 2.5, so a ray down the middle finds a
    // gap; the body has no hull joining them.
    EXPECT_FALSE(w.Physics.Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, hit));

    // Spinning about its centre: both ends move, the middle stays.
    body.SetAngularDrag(0.0f);
    // Half a turn per second for 0.5 s gives the quarter turn expected below. The drag was set to
    // zero so that none of the spin is lost on the way.
    body.SetAngularVelocity(Vector3(0.0f, 3.14159265f, 0.0f));
    w.Seconds(0.5f);
    EXPECT_NEAR(dumbbell.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::angle(dumbbell.GetTransform().Rotation()), 3.14159265f / 2.0f, 1e-3f);
}

TEST(Overlap, SphereAndBoxFindTheCollidersTheyTouch)
{
    World w;
    GameObject& a = w.Object("A", Vector3(0.0f));
    a.AddComponent<SphereCollider>(0.5f);
    GameObject& b = w.Object("B", Vector3(1.2f, 0.0f, 0.0f));
    b.AddComponent<BoxCollider>(Vector3(1.0f));
    b.SetLayer(2);
    GameObject& far = w.Object("Far", Vector3(5.0f, 0.0f, 0.0f));
    far.AddComponent<SphereCollider>(0.5f);
    GameObject& zone = w.Trigger("Zone", Vector3(0.0f), Vector3(1.0f));
    // Brings the world up to date with the objects just created and with B's layer, which the
    // masked query below depends on.
    w.Physics.SyncTransforms();

    std::vector<Collider*> found;
    // The sphere covers x from 0.2 to 0.8. A reaches out to 0.5 and B begins at 1.2 - 0.5 = 0.7,
    // so both are touched; the zone reaches 0.5 as well but is a trigger, skipped by default.
    EXPECT_EQ(w.Physics.OverlapSphere(Vector3(0.5f, 0.0f, 0.0f), 0.3f, found), 2u);
    EXPECT_THAT(found, UnorderedElementsAre(a.GetComponent<Collider>(), b.GetComponent<Collider>()));

    found.clear();
    w.Physics.OverlapSphere(Vector3(0.5f, 0.0f, 0.0f), 0.3f, found, k_AllLayers, eQueryTriggers::Collide);
    EXPECT_THAT(found, UnorderedElementsAre(a.GetComponent<Collider>(), b.GetComponent<Collider>(),
                                            zone.GetComponent<Collider>()));

    found.clear();
    w.Physics.OverlapSphere(Vector3(0.5f, 0.0f, 0.0f), 0.3f, found, ~(1u << 2));
    EXPECT_THAT(found, UnorderedElementsAre(a.GetComponent<Collider>()));

    found.clear();
    const Quaternion flat = glm::angleAxis(glm::radians(45.0f), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(w.Physics.OverlapBox(Vector3(5.0f, 0.0f, 0.0f), Vector3(0.2f), flat, found), 1u);
    EXPECT_THAT(found, UnorderedElementsAre(far.GetComponent<Collider>()));
}

TEST(Layers, IgnoringLayersNeitherCollideNorTrigger)
{
    World w;
    Log log;
    GameObject& floor = w.Floor();
    floor.SetLayer(2);
    GameObject& zone = w.Trigger("Zone", Vector3(0.0f, 3.0f, 0.0f), Vector3(2.0f));
    zone.SetLayer(2);
    zone.AddComponent<TriggerProbe>(log);
    w.Physics.SetLayerCollision(1, 2, false);
    // Set as (1, 2) and read as (2, 1): the matrix is symmetric.
    EXPECT_FALSE(w.Physics.LayersCollide(2, 1));
    EXPECT_TRUE(w.Physics.LayersCollide(1, 1));

    GameObject& ghost = w.DynamicSphere("Ghost", Vector3(0.0f, 5.0f, 0.0f));
    ghost.SetLayer(1);
    w.Seconds(1.5f);
    // The floor is 1 thick with its top at 0, so below -1 the ghost has passed right through it,
    // and through the zone on the way.
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    EXPECT_TRUE(log.empty());

    // Moved to a layer that meets layer 2: lands.
    ghost.SetLayer(0);
    // Placed at x = 5, clear of the zone that ends at x = 1, and with the speed of its long fall
    // removed. It then comes to rest with its centre one radius, 0.5, above the floor.
    ghost.GetTransform().SetPosition(Vector3(5.0f, 2.0f, 0.0f));
    ghost.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    w.Seconds(2.0f);
    EXPECT_NEAR(ghost.GetTransform().Position().y, 0.5f, 0.02f);

    // The matrix changed back at run time: the pair meets again.
    ghost.SetLayer(1);
    // Put at the zone's centre, so a single step is enough for the enter once the pair is allowed
    // again.
    ghost.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    w.Physics.SetLayerCollision(1, 2, true);
    w.Steps(1);
    EXPECT_THAT(log, testing::Contains("enter Zone<Ghost"));
}
