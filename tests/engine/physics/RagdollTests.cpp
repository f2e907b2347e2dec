/*
 * Drives a ragdoll through standing, falling, dying, teleporting and pooling on a generated
 * humanoid. At full weights one capsule carries the character; when the weights drop, the capsule
 * leaves the world and jointed limb bodies take over, until full weights bring it back.
 * MakeCharacter assembles a character in a World and hands back pointers that hold as long as its
 * objects do. The later tests cap how many dolls may be articulated, and a doll past the cap falls
 * as its capsule instead. Body and joint counts are totals for the world, so they depend on how
 * many characters it holds.
 */
#include "PhysicsTestSupport.h"

#include "engine/animation/HumanoidRig.h"
#include "engine/physics/ragdoll/Ragdoll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using PhysicsTest::LogCapture;
using PhysicsTest::World;

namespace
{
constexpr float k_Height = 1.8f;

// Borrowed pointers into one assembled character, with shortcuts to its bones and limbs. The world
// owns the objects, so a Character must not be used after they are destroyed. Bone and Muscle
// dereference what they find, so the name has to exist in the rig, and for Muscle the bone must
// carry a body.
struct Character
{
    GameObject* Root;
    Rigidbody* Body;
    Ragdoll* Doll;

    GameObject& Bone(const char* i_Name) const { return *Root->FindDescendant(i_Name); }
    Rigidbody& Muscle(const char* i_Name) const { return *Bone(i_Name).GetComponent<Rigidbody>(); }
    // FirstMuscle returns null for a group without muscles, so this needs a doll that has a spine
    // muscle.
    Rigidbody& KickBody() const { return *Doll->FirstMuscle(eMuscleGroup::Spine)->Body(); }
    void GoLimp() const
    {
        // The change takes effect inside these calls, not at the next step: tests read the
        // articulated state and the body count straight afterwards.
        Doll->SetMuscleWeight(0.1f);
        Doll->SetPinWeight(0.0f);
    }
    void SetWeights(float i_Weight) const
    {
        // A living doll stands again only when the weights arrive at 1; at 39/40 it is still
        // articulated.
        Doll->SetMuscleWeight(i_Weight);
        Doll->SetPinWeight(i_Weight);
    }
};

// A character as a skin is assembled: root body and capsule, the rig, the ragdoll, woken together.
// i_Trim may remove bones before the ragdoll sees them.
Character MakeCharacter(World& io_World, Vector3 i_Position,
                        const std::function<void(GameObject&)>& i_Trim = nullptr)
{
    // Lives until the function returns, so the trim callback has run and the ragdoll has been
    // added before the new components wake.
    SceneManager::WakeSuspension assembling(io_World.Scenes);
    GameObject& root = io_World.Object("Character", i_Position);
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(60.0f);
    // With x and z locked the capsule can turn about the vertical but cannot tip. Falling as one
    // body has to lift this lock and put it back afterwards.
    body.SetFreezeRotation(eFreezeRotation::X | eFreezeRotation::Z);
    // Centred half the height up, at 0.9 for a height of 1.8, so the root's origin lies at the
    // feet. The tests rely on that when they expect a standing root at y = 0.
    root.AddComponent<CapsuleCollider>(0.3f, k_Height).SetCenter(Vector3(0.0f, 0.5f * k_Height, 0.0f));
    HumanoidRig::Build(root, k_Height);
    if (i_Trim)
        i_Trim(root);
    auto& doll = root.AddComponent<Ragdoll>();
    return {&root, &body, &doll};
}

// Measured from the root, so it equals a world height only for a character standing at y = 0.
float PelvisRestHeight()
{
    return HumanoidRig::RestPosition(eHumanoidBone::Pelvis, k_Height).y;
}
} // namespace

TEST(Ragdoll, AliveItIsOneCapsuleAndLeavesTheBonesToTheAnimator)
{
    World w;
    w.Floor();
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.5f);

    EXPECT_FALSE(c.Doll->IsArticulated());
    EXPECT_EQ(w.Physics.BodyCount(), 1u);
    EXPECT_EQ(w.Physics.JointCount(), 0u);
    EXPECT_EQ(c.Doll->MainBody(), c.Body);
    // The limb bodies exist while the character is alive but stay out of the world, which is why
    // the body count above is 1 and not 12.
    ASSERT_EQ(c.Doll->Muscles().size(), 11u);
    for (const Ragdoll::Muscle& muscle : c.Doll->Muscles())
        EXPECT_FALSE(muscle.Body()->IsInWorld()) << muscle.Name();
    EXPECT_NEAR(c.Root->GetTransform().Position().y, 0.0f, 0.02f);

    // What an animator writes stays.
    const Quaternion raised = glm::angleAxis(glm::radians(70.0f), Vector3(0.0f, 0.0f, 1.0f));
    c.Bone("UpperArm.R").GetTransform().SetLocalRotation(raised);
    w.Seconds(0.5f);
    // Compared exactly after 25 more steps, so even a tiny write to the bone by the standing doll
    // would show.
    EXPECT_EQ(c.Bone("UpperArm.R").GetTransform().LocalRotation(), raised);
}

TEST(Ragdoll, MusclesCarryTheirGroupsBodiesAndJointConnections)
{
    World w;
    const Character c = MakeCharacter(w, Vector3(0.0f));
    std::vector<std::string> names;
    for (const Ragdoll::Muscle& muscle : c.Doll->Muscles())
    {
        names.emplace_back(muscle.Name());
        EXPECT_EQ(&muscle.Body()->GetGameObject(), muscle.Bone());
    }
    EXPECT_THAT(names,
                testing::ElementsAre("Pelvis", "Spine", "Head", "UpperArm.L", "LowerArm.L", "UpperArm.R",
                                     "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"));

    // The kick body of a skin: the first muscle of the spine group, whose value is 1.
    EXPECT_EQ(static_cast<int>(eMuscleGroup::Spine), 1);
    EXPECT_EQ(c.Doll->FirstMuscle(eMuscleGroup::Spine)->Name(), "Spine");
    EXPECT_EQ(c.Doll->FirstMuscle(eMuscleGroup::Leg)->Name(), "UpperLeg.L");
    // A group without muscles gives null rather than an error; the rig has hand bones, but the
    // list above holds no muscle for them.
    EXPECT_EQ(c.Doll->FirstMuscle(eMuscleGroup::Hand), nullptr);

    // The indices follow the name list above: 3 is UpperArm.L, 9 is UpperLeg.R and 10 is
    // LowerLeg.R. The pelvis at 0 is the root of the chain and hangs from nothing.
    const auto connected = [&](size_t i_Index) { return c.Doll->Muscles()[i_Index].ConnectedBody(); };
    EXPECT_EQ(connected(0), nullptr);
    EXPECT_EQ(connected(1), &c.Muscle("Pelvis"));
    EXPECT_EQ(connected(2), &c.Muscle("Spine"));
    EXPECT_EQ(connected(3), &c.Muscle("Spine"));
    EXPECT_EQ(connected(4), &c.Muscle("UpperArm.L"));
    EXPECT_EQ(connected(9), &c.Muscle("Pelvis"));
    EXPECT_EQ(connected(10), &c.Muscle("UpperLeg.R"));
}

TEST(Ragdoll, KickedItGoesLimpTumblesAndGetsUpAsOneStandingCapsule)
{
    World w;
    w.Floor();
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.5f);

    c.GoLimp();
    EXPECT_TRUE(c.Doll->IsArticulated());
    EXPECT_EQ(w.Physics.BodyCount(), 11u);
    // Each limb but the pelvis is joined to the one it hangs from, so eleven bodies make ten
    // joints.
    EXPECT_EQ(w.Physics.JointCount(), 10u);
    EXPECT_FALSE(c.Body->IsInWorld());
    // Seeded where the animation had the bones.
    EXPECT_NEAR(c.Muscle("Pelvis").Position().y, PelvisRestHeight(), 1e-4f);

    // Given as a change of velocity, so the push does not depend on the limb's mass.
    c.KickBody().AddForce(Vector3(4.0f, 2.0f, 0.0f), eForceMode::VelocityChange);
    w.Seconds(2.0f);
    const Rigidbody& pelvis = c.Muscle("Pelvis");
    // Copied by value, because pelvis refers to a live body that moves on while the doll rises,
    // and the checks below need the place where it lay.
    const Vector3 lying = pelvis.Position();
    EXPECT_GT(lying.x, 0.5f);
    EXPECT_LT(lying.y, 0.5f);
    EXPECT_LT(glm::length(c.Bone("Pelvis").GetTransform().Position() - lying),
              1e-4f); // bones follow the limbs

    // Getting up as the character does it: the body moved under the doll, then both weights
    // rising over 0.8 s.
    const Vector3 under(lying.x, c.KickBody().Position().y, lying.z);
    // The capsule is still out of the world here. Its x and z come from the fallen pelvis, so the
    // character ends up standing where it fell and not where it was kicked.
    c.Body->SetPosition(under);
    float risingHeight = 0.0f;
    for (int step = 1; step <= 40; ++step)
    {
        // The weight grows by 0.025 a step and is exactly 1 at step 40, which is what ends the
        // articulation.
        c.SetWeights(static_cast<float>(step) / 40.0f);
        // Step 40 is left out because full weights switch the doll back to the capsule inside
        // SetWeights, before the step runs.
        if (step < 40)
        {
            EXPECT_TRUE(c.Doll->IsArticulated());
        }
        w.Steps(1);
        // Sampled at weight 0.9, while the limbs are still simulated. After step 40 the pelvis
        // body is out of the world and its height would say nothing about the rise.
        if (step == 36)
            risingHeight = pelvis.Position().y;
    }
    EXPECT_GT(risingHeight, lying.y + 0.3f);
    EXPECT_FALSE(c.Doll->IsArticulated());
    EXPECT_EQ(w.Physics.BodyCount(), 1u);
    EXPECT_EQ(w.Physics.JointCount(), 0u);
    // Exact equality: on standing up the bone is put back to its rest position, not left close to
    // where the limb ended.
    EXPECT_EQ(c.Bone("Pelvis").GetTransform().LocalPosition(),
              HumanoidRig::RestPosition(eHumanoidBone::Pelvis, k_Height));

    w.Seconds(1.0f);
    const Vector3 standing = c.Root->GetTransform().Position();
    EXPECT_NEAR(standing.y, 0.0f, 0.03f);
    EXPECT_NEAR(standing.x, under.x, 0.05f);
    EXPECT_NEAR(standing.z, under.z, 0.05f);
    // The y of the turned up axis is the cosine of the tilt, so 0.999 allows about 2.6 degrees.
    // The same measure serves the budget tests.
    EXPECT_GT((c.Root->GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f)).y, 0.999f);
}

TEST(Ragdoll, DeadStaysLimpWhateverTheWeightsAndDisabledSimulatesNoLimbs)
{
    World w;
    w.Floor();
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.5f);

    // As a death does it: the muscles weakened, the pin left at full.
    c.Doll->SetMuscleWeight(0.1f);
    c.Doll->SetState(Ragdoll::eState::Dead);
    EXPECT_TRUE(c.Doll->IsArticulated());
    w.Seconds(2.0f);
    EXPECT_LT(c.Muscle("Pelvis").Position().y, 0.5f); // collapsed: the pin does not hold the dead
    // Would stand a living doll up at once; for a dead one the state outranks the weights, so the
    // eleven limbs stay.
    c.SetWeights(1.0f);
    w.Seconds(0.5f);
    EXPECT_TRUE(c.Doll->IsArticulated());
    EXPECT_EQ(w.Physics.BodyCount(), 11u);

    c.Doll->SetMode(Ragdoll::eMode::Disabled);
    // Dead and disabled together leave nothing in the world, neither limbs nor capsule; coming
    // alive below brings back the capsule alone.
    EXPECT_EQ(w.Physics.BodyCount(), 0u);

    c.Doll->SetState(Ragdoll::eState::Alive);
    EXPECT_EQ(w.Physics.BodyCount(), 1u);
    c.GoLimp(); // low weights in the disabled mode: still just the capsule
    EXPECT_EQ(w.Physics.BodyCount(), 1u);
    c.Doll->SetMode(Ragdoll::eMode::Active);
    // The low weights set in the disabled mode were kept, so changing the mode is enough to make
    // the doll limp.
    EXPECT_EQ(w.Physics.BodyCount(), 11u);
}

TEST(Ragdoll, TeleportMovesTheBodyAndTheAnimatedTargetStandingOrLimp)
{
    World w;
    w.Floor();
    const Character c = MakeCharacter(w, Vector3(0.0f));
    // Gives the body a speed to lose, so that the zero velocity after the teleport proves
    // something.
    c.Body->SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
    w.Seconds(0.2f);

    const Quaternion turned = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
    c.Doll->Teleport(Vector3(5.0f, 0.0f, 3.0f), turned);
    EXPECT_EQ(c.Root->GetTransform().Position(), Vector3(5.0f, 0.0f, 3.0f));
    EXPECT_LT(glm::length(c.Body->Position() - Vector3(5.0f, 0.0f, 3.0f)), 1e-5f);
    EXPECT_EQ(c.Body->Velocity(), Vector3(0.0f));
    // The right hand, 0.11 of the height to the right at rest, now lies toward -z.
    const Vector3 hand = c.Bone("Hand.R").GetTransform().Position();
    EXPECT_NEAR(hand.x, 5.0f, 1e-4f);
    // A quarter turn about y carries +x to -z, so the hand's offset of 0.11 * 1.8 = 0.198 is taken
    // from z: 3 - 0.198 = 2.802, with x left at the root's 5.
    EXPECT_NEAR(hand.z, 3.0f - 0.11f * k_Height, 1e-4f);

    // Limp: the doll keeps its shape relative to the object and stops.
    c.GoLimp();
    c.KickBody().AddForce(Vector3(0.0f, 0.0f, 3.0f), eForceMode::VelocityChange);
    w.Seconds(1.0f);
    // Measured in the root's own space, where moving and turning the whole character cancels out.
    // An equal value afterwards means the head travelled rigidly with the root.
    const Vector3 before = c.Root->GetTransform().InverseTransformPoint(c.Muscle("Head").Position());
    c.Doll->Teleport(Vector3(-4.0f, 0.0f, -4.0f), k_QuaternionIdentity);
    const Vector3 after = c.Root->GetTransform().InverseTransformPoint(c.Muscle("Head").Position());
    EXPECT_LT(glm::length(after - before), 1e-4f);
    for (const Ragdoll::Muscle& muscle : c.Doll->Muscles())
        EXPECT_EQ(muscle.Body()->Velocity(), Vector3(0.0f)) << muscle.Name();
}

TEST(Ragdoll, MissingBonesAreAssemblyErrorsAndTheRestStillWorks)
{
    World w;
    w.Floor();
    // Must exist before the character is made, because the errors are logged during assembly.
    LogCapture capture;
    const Character c = MakeCharacter(w, Vector3(0.0f),
                                      [&](GameObject& i_Root)
                                      {
                                          // Removed at once, since the ragdoll is added right
                                          // after the trim and must already find the bone gone.
                                          w.Scenes.DestroyImmediate(
                                              *i_Root.FindDescendant("LowerArm.L")); // the hand goes with it
                                      });
    EXPECT_THAT(capture.Lines(),
                testing::IsSupersetOf({testing::HasSubstr("ragdoll: \"Character\" has no \"LowerArm.L\""),
                                       testing::HasSubstr("ragdoll: \"Character\" has no \"Hand.L\"")}));
    // One fewer than eleven, not two: the forearm had a muscle, while the lost hand had none and
    // costs only its log line. Ten bodies then need nine joints.
    EXPECT_EQ(c.Doll->Muscles().size(), 10u);

    c.GoLimp();
    EXPECT_EQ(w.Physics.BodyCount(), 10u);
    EXPECT_EQ(w.Physics.JointCount(), 9u);
    w.Seconds(1.0f);
    EXPECT_LT(c.Muscle("Pelvis").Position().y, PelvisRestHeight());
}

TEST(Ragdoll, PoseTheAnimatorWritesWhileLimpIsTheOneItGetsUpInto)
{
    World w;
    w.Floor();
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.2f);
    c.GoLimp();
    w.Seconds(0.5f);

    // An animator poses the bone between steps; the limb itself keeps tumbling.
    const Quaternion raised = glm::angleAxis(glm::radians(-80.0f), Vector3(0.0f, 0.0f, 1.0f));
    c.Bone("UpperArm.R").GetTransform().SetLocalRotation(raised);
    w.Steps(1);
    // The step has put the limb's pose over the written one in the bone, yet the doll remembers
    // what was written and restores it when it stands up below.
    EXPECT_NE(c.Bone("UpperArm.R").GetTransform().LocalRotation(), raised);

    c.SetWeights(1.0f);
    EXPECT_FALSE(c.Doll->IsArticulated());
    EXPECT_EQ(c.Bone("UpperArm.R").GetTransform().LocalRotation(), raised);
    // Nobody posed this bone while the doll was limp, so it goes back to its unrotated pose, not
    // to the angle the limb had.
    EXPECT_EQ(c.Bone("LowerArm.R").GetTransform().LocalRotation(), k_QuaternionIdentity);
}

TEST(Ragdoll, PushedOffTheGridItKeepsFalling)
{
    World w;
    // Only 2 by 2, so its edge is 1 away from the character and the kick of 6 along x soon carries
    // the doll over it.
    w.Floor(0.0f, Vector3(2.0f, 1.0f, 2.0f));
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.2f);
    c.GoLimp();
    c.KickBody().AddForce(Vector3(6.0f, 2.0f, 0.0f), eForceMode::VelocityChange);
    w.Seconds(2.5f);
    EXPECT_TRUE(c.Doll->IsArticulated());
    EXPECT_LT(c.Muscle("Pelvis").Position().y, -5.0f);
    // Checks the bone besides the body above: the skeleton has to follow the limbs all the way
    // down, far below the floor's underside at -1.
    EXPECT_LT(c.Bone("Head").GetTransform().Position().y, -5.0f);
}

// The parameter is the spin given to the forearm about x, and its sign picks the way the elbow is
// driven.
class RagdollHinge : public testing::TestWithParam<float>
{
};

TEST_P(RagdollHinge, ElbowsBendOneWayAboutOneAxisWithinTheirLimit)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    const Character c = MakeCharacter(w, Vector3(0.0f));
    c.GoLimp();
    c.Muscle("LowerArm.L").AddTorque(Vector3(GetParam(), 0.0f, 0.0f), eForceMode::VelocityChange);
    float least = 0.0f;
    float most = 0.0f;
    for (int i = 0; i < 50; ++i)
    {
        w.Steps(1);
        // The forearm's rotation as seen from the upper arm, so the tumbling of the whole doll
        // drops out and the elbow's own bend remains.
        Quaternion relative =
            glm::inverse(c.Muscle("UpperArm.L").Rotation()) * c.Muscle("LowerArm.L").Rotation();
        // q and -q are the same rotation. Choosing w >= 0 keeps the angle below within -180 to
        // 180, so it cannot jump by a full turn between steps.
        if (relative.w < 0.0f)
            relative = -relative;
        // For a turn by a about x, x is sin(a/2) and w is cos(a/2), so atan2 gives half the angle
        // with its sign: x = -0.5 and w = 0.866 give -60 degrees.
        const float angle = glm::degrees(2.0f * std::atan2(relative.x, relative.w));
        least = std::min(least, angle);
        most = std::max(most, angle);
        // A bend about x alone leaves y and z at zero; the sum bounds how far the joint may twist
        // or swing aside.
        EXPECT_LT(std::abs(relative.y) + std::abs(relative.z), 0.1f);
    }
    // Folding counts as negative, so the elbow may close to nearly -150 degrees but open only a
    // little past straight, under 12.
    EXPECT_GT(least, -150.0f);
    EXPECT_LT(most, 12.0f);
    EXPECT_GT(most - least, 10.0f); // it did bend
}

// Forward (folding) and backward (against the joint) spins of the forearm.
INSTANTIATE_TEST_SUITE_P(BothWays, RagdollHinge, testing::Values(-10.0f, 10.0f));

TEST(Ragdoll, SameKickGivesTheSamePoses)
{
    // Each run builds its own world and thereby resets the clock, so the two runs share no
    // simulation state.
    const auto run = []
    {
        World w;
        w.Floor();
        const Character c = MakeCharacter(w, Vector3(0.0f));
        w.Seconds(0.3f);
        c.GoLimp();
        c.KickBody().AddForce(Vector3(3.0f, 1.5f, -1.0f), eForceMode::VelocityChange);
        w.Seconds(1.5f);
        std::vector<float> poses;
        for (const Ragdoll::Muscle& muscle : c.Doll->Muscles())
        {
            const Vector3 p = muscle.Body()->Position();
            const Quaternion q = muscle.Body()->Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    };
    // Compares 11 limbs of 7 numbers each, 77 floats, without any tolerance: near equality is not
    // enough for a repeatable simulation.
    EXPECT_EQ(run(), run());
}

namespace
{
// Writes one bone's pose every LateUpdate at the default order, as the animator does.
class PoseWriter : public Component
{
public:
    PoseWriter(GameObject& i_Bone, Quaternion i_Rotation) : m_Bone(&i_Bone), m_Rotation(i_Rotation) {}

protected:
    void LateUpdate() override { m_Bone->GetTransform().SetLocalRotation(m_Rotation); }

private:
    GameObject* m_Bone;
    Quaternion m_Rotation;
};
} // namespace

TEST(Ragdoll, InAFrameTheLimpPoseIsShownOverTheAnimationAndTheAnimationWinsOnceUp)
{
    World w;
    w.Floor();
    FrameLoop loop(w.Scenes);
    // From here the loop drives the physics, so the test runs whole frames instead of steps and
    // the pose writer's LateUpdate takes its turn in each one.
    w.Physics.Attach(loop);
    const Character c = MakeCharacter(w, Vector3(0.0f));
    const Quaternion waving = glm::angleAxis(glm::radians(-100.0f), Vector3(0.0f, 0.0f, 1.0f));
    c.Root->AddComponent<PoseWriter>(c.Bone("UpperArm.R"), waving);
    loop.RunFrames(10);
    EXPECT_EQ(c.Bone("UpperArm.R").GetTransform().LocalRotation(), waving);

    c.GoLimp();
    loop.RunFrames(30);
    // After the frame the bone shows where the limb lies, not what the animation wrote.
    const Rigidbody& arm = c.Muscle("UpperArm.R");
    const Quaternion shown = c.Bone("UpperArm.R").GetTransform().Rotation();
    // The absolute value accepts q and -q as the same rotation; 1 means that bone and limb agree.
    EXPECT_GT(std::abs(glm::dot(shown, arm.Rotation())), 1.0f - 1e-5f);
    EXPECT_NE(c.Bone("UpperArm.R").GetTransform().LocalRotation(), waving);

    c.SetWeights(1.0f);
    loop.RunFrames(2);
    EXPECT_FALSE(c.Doll->IsArticulated());
    EXPECT_EQ(c.Bone("UpperArm.R").GetTransform().LocalRotation(), waving);
}

TEST(Ragdoll, ReturnedToThePoolLimpItComesBackWithItsStateAndStandsWhenRaised)
{
    World w;
    w.Floor();
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.2f);
    c.GoLimp();
    w.Seconds(1.0f);

    c.Root->SetActive(false);
    EXPECT_EQ(w.Physics.BodyCount(), 0u);
    EXPECT_EQ(w.Physics.JointCount(), 0u);
    // Switching the object off also takes the limp pose out of the bones, so a pooled character
    // does not keep the shape of its fall.
    EXPECT_EQ(c.Bone("Pelvis").GetTransform().LocalPosition(),
              HumanoidRig::RestPosition(eHumanoidBone::Pelvis, k_Height));

    c.Root->SetActive(true);
    EXPECT_TRUE(c.Doll->IsArticulated());
    // The weights survived the pool, so it comes back limp with all eleven limbs and not as a
    // capsule.
    EXPECT_EQ(w.Physics.BodyCount(), 11u);
    // What a fresh character does: placed, alive, full weights.
    c.Doll->Teleport(Vector3(3.0f, 0.0f, 0.0f), k_QuaternionIdentity);
    // Comes after the teleport, so the capsule that replaces the limbs appears at the new place
    // and not where the doll last lay.
    c.SetWeights(1.0f);
    EXPECT_EQ(w.Physics.BodyCount(), 1u);
    w.Seconds(0.5f);
    EXPECT_NEAR(c.Root->GetTransform().Position().x, 3.0f, 0.01f);
    EXPECT_NEAR(c.Root->GetTransform().Position().y, 0.0f, 0.03f);
}

TEST(Ragdoll, ShrinkingADeadDollToNothingLeavesItsBonesWhereTheyWere)
{
    World w;
    w.Floor();
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.2f);
    c.Doll->SetMuscleWeight(0.1f);
    c.Doll->SetState(Ragdoll::eState::Dead);
    w.Seconds(1.0f);

    // Under a parent of no size the limbs' poses cannot be written; the bones keep theirs.
    std::vector<Vector3> before;
    for (const Ragdoll::Muscle& muscle : c.Doll->Muscles())
        before.push_back(muscle.Bone()->GetTransform().LocalPosition());
    // With a scale of zero the root maps every local point to one place, so no local position
    // could reproduce where a limb is.
    c.Root->GetTransform().SetLocalScale(Vector3(0.0f));
    w.Seconds(0.5f);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(c.Doll->Muscles()[i].Bone()->GetTransform().LocalPosition(), before[i])
            << c.Doll->Muscles()[i].Name();
    c.Doll->SetMode(Ragdoll::eMode::Disabled);
    EXPECT_EQ(w.Physics.BodyCount(), 0u);
}

// ---- the budget of articulated dolls ---------------------------------------------------------

namespace
{
// A floor and a world that allows i_Budget articulated dolls.
struct BudgetWorld : World
{
    // The budget is set before a test makes any character. A budget of 0, used below, leaves even
    // a lone doll without a slot.
    explicit BudgetWorld(int i_Budget)
    {
        Floor();
        Physics.SetArticulatedRagdollBudget(i_Budget);
    }
};
} // namespace

TEST(RagdollBudget, PastItADollFallsAsOneBodyThatTakesTheLimbsPushesAndStandsUpAboutItsFeet)
{
    BudgetWorld w(1);
    const Character first = MakeCharacter(w, Vector3(-5.0f, 0.0f, 0.0f));
    const Character second = MakeCharacter(w, Vector3(5.0f, 0.0f, 0.0f));
    w.Seconds(0.5f);

    // The order decides: the first to go limp takes the only slot, so the second has to fall as
    // one body.
    first.GoLimp();
    second.GoLimp();
    EXPECT_TRUE(first.Doll->IsArticulated());
    EXPECT_FALSE(second.Doll->IsArticulated());
    EXPECT_TRUE(second.Doll->IsFallingAsOneBody());
    EXPECT_TRUE(second.Doll->IsLimp());
    EXPECT_EQ(w.Physics.ArticulatedRagdollCount(), 1u);
    // Eleven limbs of the first doll and the capsule of the second, which stays in the world while
    // it falls.
    EXPECT_EQ(w.Physics.BodyCount(), 11u + 1u);
    EXPECT_TRUE(second.Body->IsInWorld());

    // The kick lands on the kick body, which hands it to the capsule; pushed at the chest, the
    // capsule topples the way it was pushed.
    second.KickBody().AddForce(Vector3(4.0f, 2.0f, 0.0f), eForceMode::VelocityChange);
    // The kick body is not in the world itself, but the push reaches the capsule as the full
    // change of 4 along x, and the limb reports the capsule's velocity in return.
    EXPECT_NEAR(second.Body->Velocity().x, 4.0f, 1e-4f);
    EXPECT_EQ(second.KickBody().Velocity(), second.Body->Velocity());
    w.Seconds(2.0f);
    const Vector3 up = second.Root->GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_LT(up.y, 0.5f);
    // The up axis now leans toward +x, the way of the kick, so it toppled over forwards and did
    // not merely slide.
    EXPECT_GT(up.x, 0.5f);
    EXPECT_GT(second.Root->GetTransform().Position().x, 5.5f);
    // The root's origin is at the feet, so this copy marks the point it should rise about, checked
    // to within 0.3 below.
    const Vector3 feet = second.Root->GetTransform().Position();

    // Weights rising over 0.8 s swing it up about its feet.
    float halfway = 0.0f;
    for (int step = 1; step <= 40; ++step)
    {
        second.SetWeights(static_cast<float>(step) / 40.0f);
        w.Steps(1);
        // Read at weight 0.5 to show a gradual rise: a doll that lay still until full weights and
        // then snapped upright would fail here.
        if (step == 20)
            halfway = (second.Root->GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f)).y;
    }
    EXPECT_GT(halfway, up.y + 0.2f);
    EXPECT_FALSE(second.Doll->IsLimp());
    w.Seconds(1.0f);
    // A reference and not a copy, so the last check after the push reads the tilt of that moment.
    const Transform& standing = second.Root->GetTransform();
    EXPECT_GT((standing.Rotation() * Vector3(0.0f, 1.0f, 0.0f)).y, 0.999f);
    EXPECT_NEAR(standing.Position().y, 0.0f, 0.03f);
    EXPECT_NEAR(standing.Position().x, feet.x, 0.3f);
    // Its own rotation lock is back: a push does not tip it.
    second.Body->AddForceAtPosition(Vector3(3.0f, 0.0f, 0.0f),
                                    standing.Position() + Vector3(0.0f, 1.6f, 0.0f),
                                    eForceMode::VelocityChange);
    w.Seconds(0.5f);
    EXPECT_GT((standing.Rotation() * Vector3(0.0f, 1.0f, 0.0f)).y, 0.999f);
}

TEST(RagdollBudget, APreferredDollIsArticulatedAnywayAndAFreedSlotGoesToTheNextFall)
{
    BudgetWorld w(1);
    const Character a = MakeCharacter(w, Vector3(-6.0f, 0.0f, 0.0f));
    const Character b = MakeCharacter(w, Vector3(0.0f, 0.0f, 0.0f));
    const Character c = MakeCharacter(w, Vector3(6.0f, 0.0f, 0.0f));
    w.Seconds(0.5f);

    a.GoLimp();
    // The only slot is already taken by a, so without the preference b would fall as one body. The
    // count then reaches 2 against a budget of 1.
    b.Doll->SetPreferred(true);
    b.GoLimp();
    EXPECT_TRUE(b.Doll->IsArticulated());
    EXPECT_EQ(w.Physics.ArticulatedRagdollCount(), 2u);

    a.SetWeights(1.0f);
    b.SetWeights(1.0f);
    EXPECT_EQ(w.Physics.ArticulatedRagdollCount(), 0u);
    // Standing up released the articulation at once, with no step in between, so c finds a slot
    // without being preferred.
    c.GoLimp();
    EXPECT_TRUE(c.Doll->IsArticulated());
}

TEST(RagdollBudget, ADeadOneBodyStaysDownAndDisabledLeavesTheWorldWithItsLockBack)
{
    BudgetWorld w(0);
    const Character c = MakeCharacter(w, Vector3(0.0f));
    w.Seconds(0.5f);

    c.Doll->SetMuscleWeight(0.1f);
    c.Doll->SetState(Ragdoll::eState::Dead);
    ASSERT_TRUE(c.Doll->IsFallingAsOneBody());
    c.KickBody().AddForce(Vector3(0.0f, 1.0f, 4.0f), eForceMode::VelocityChange);
    w.Seconds(2.0f);
    const float lying = (c.Root->GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f)).y;
    EXPECT_LT(lying, 0.5f);
    c.SetWeights(1.0f); // the pin does not raise the dead
    w.Seconds(1.0f);
    // Compared with the tilt before the weights rose: full weights would swing a living doll
    // upright, but this one may drift by 0.05 at most.
    EXPECT_NEAR((c.Root->GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f)).y, lying, 0.05f);
    EXPECT_EQ(w.Physics.BodyCount(), 1u);

    c.Doll->SetMode(Ragdoll::eMode::Disabled);
    EXPECT_FALSE(c.Doll->IsLimp());
    EXPECT_EQ(w.Physics.BodyCount(), 0u);
    // The capsule could topple only because its rotation was freed for the fall; disabling the
    // doll while it is still down must restore the lock set by MakeCharacter.
    EXPECT_EQ(c.Body->FreezeRotation(), eFreezeRotation::X | eFreezeRotation::Z);
    // Brought back to life as the pool does it: upright, standing on its feet.
    c.Doll->Teleport(Vector3(3.0f, 0.0f, 0.0f), k_QuaternionIdentity);
    // State and mode change after the teleport, so the capsule enters the world already upright at
    // its new place, not lying where the doll died.
    c.Doll->SetState(Ragdoll::eState::Alive);
    c.Doll->SetMode(Ragdoll::eMode::Active);
    EXPECT_FALSE(c.Doll->IsLimp());
    w.Seconds(0.5f);
    EXPECT_NEAR(c.Root->GetTransform().Position().y, 0.0f, 0.03f);
}
