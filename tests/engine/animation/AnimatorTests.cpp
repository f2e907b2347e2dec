/*
 * Drives Animator through three controllers built here and checks state names, trigger flags and
 * bone rotations. Rig puts a humanoid and its animator into a scene of its own; most tests advance
 * it by calling Evaluate directly, while those on disabling, holding and frame intervals run a
 * FrameLoop over that scene. Swing, AngleBetween and MeasuredPeriod turn poses into degrees and
 * seconds that can be compared. The clock is global, so Rig resets it on construction, and the
 * loop tests reset it again before creating their loop.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
using B = eHumanoidBone;
using C = AnimatorCondition;
constexpr std::string_view k_Any = AnimatorController::k_AnyState;

// The character's controller as the game wires it: which trigger leads to which clip.
std::shared_ptr<AnimatorController> CharacterController()
{
    auto c = std::make_shared<AnimatorController>();
    // The animator starts in this state, the first one added. The string names the integer
    // parameter that selects the clip's variant.
    c->AddState("Stand", HumanoidClips::Stand("StandType"));
    c->AddState("Run", HumanoidClips::Run("RunType"));
    c->AddState("StopPose", HumanoidClips::StopPose("StandPoseType"));
    c->AddState("Dance", HumanoidClips::Dance("DanceType"));
    c->AddState("Win", HumanoidClips::Win(""));
    // Dance is reached by two triggers, IsDance and Dance; the tests use both.
    const std::pair<const char*, const char*> rows[] = {
        {"IsStand", "Stand"}, {"IsRun", "Run"},   {"IsStandPose", "StopPose"},
        {"IsDance", "Dance"}, {"Dance", "Dance"}, {"Win", "Win"},
    };
    // The last value of each transition is its fade in seconds. The cross-fade test depends on
    // 0.2: it samples at 0.1 s for the halfway pose and expects the fade to be over at 0.25 s.
    for (auto [trigger, state] : rows)
        c->AddTransition({std::string(k_Any), state, {C::OnTrigger(trigger)}, -1.0f, 0.2f});
    return c;
}

std::shared_ptr<AnimatorController> DollController()
{
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Watch", HumanoidClips::Stand(""));
    c->AddState("TurnAway", HumanoidClips::Turn(0.0f, 180.0f, "TurnDuration", 1.0f, eEase::Linear));
    // Starts at the angle where TurnAway ends and goes on to 360, so the doll completes a circle
    // instead of unwinding. The linear easing lets the test predict the heading at half time.
    c->AddState("TurnBack", HumanoidClips::Turn(180.0f, 360.0f, "TurnDuration", 1.0f, eEase::Linear));
    // With no fade the heading comes from the turn clip alone, which the halfway checks rely on.
    c->AddTransition({std::string(k_Any), "TurnAway", {C::OnTrigger("ToGreen")}, -1.0f, 0.0f});
    c->AddTransition({std::string(k_Any), "TurnBack", {C::OnTrigger("ToRed")}, -1.0f, 0.0f});
    return c;
}

std::shared_ptr<AnimatorController> GuardController()
{
    auto c = std::make_shared<AnimatorController>();
    c->AddState("AtEase", HumanoidClips::HoldAtEase());
    c->AddState("Aim", HumanoidClips::Aim());
    c->AddState("Recoil", HumanoidClips::Recoil());
    c->AddTransition({std::string(k_Any), "Aim", {C::OnTrigger("IsShooting")}});
    c->AddTransition({std::string(k_Any), "AtEase", {C::OnTrigger("IsStand")}});
    c->AddTransition({std::string(k_Any), "Recoil", {C::OnTrigger("Shoot")}, -1.0f, 0.05f});
    // Has no condition: time spent in Recoil is enough to return to Aim, so a shot needs no second
    // trigger.
    c->AddTransition({"Recoil", "Aim", {}, HumanoidClips::k_RecoilSeconds, 0.1f});
    return c;
}

// A humanoid with an animator, stepped by hand so times are exact.
struct Rig
{
    explicit Rig(std::shared_ptr<AnimatorController> i_Controller, float i_Height = 1.8f)
    {
        Time::Reset();
        // The skeleton is built first, so the animator is added to an object that already has its
        // bones.
        HumanoidRig::Build(Root, i_Height);
        Anim = &Root.AddComponent<Animator>(std::move(i_Controller));
    }

    // The bone must be one that HumanoidRig::Build creates, since the result of the lookup is
    // dereferenced at once.
    Transform& Bone(B i_Bone) const { return HumanoidRig::FindBone(Root, i_Bone)->GetTransform(); }
    // How far forward a hanging limb points, in degrees, in its parent's frame.
    float Swing(B i_Bone) const
    {
        // The limb hangs along -Y at rest. A tip at (0,-1,0) gives 0 degrees, one at (0,0,1) gives
        // 90, and a limb pointing back gives a negative angle.
        const Vector3 tip = Bone(i_Bone).LocalRotation() * Vector3(0, -1, 0);
        return glm::degrees(std::atan2(tip.z, -tip.y));
    }
    void Step(float i_Seconds, float i_Dt = 1.0f / 120.0f)
    {
        // The small margin stops rounding in the sum from adding a step: 0.1 s is 12 steps of
        // 1/120. A time that is no multiple is overshot: 0.06 s takes 8 steps, about 0.067 s.
        for (float t = 0.0f; t < i_Seconds - 1e-6f; t += i_Dt)
            Anim->Evaluate(i_Dt);
    }

    SceneManager Scenes;
    // Declared after Scenes because members are initialised in that order and this one needs the
    // scene.
    GameObject& Root = Scenes.ActiveScene().CreateObject("Character");
    // Not owned here; the component belongs to Root.
    Animator* Anim = nullptr;
};

float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    // atan2 stays precise for tiny angles, where acos of a dot product does not.
    const Quaternion d = glm::inverse(a) * b;
    // The absolute value treats q and -q as the same rotation, which keeps the result within 0 to
    // 180. For a quarter turn both arguments are about 0.707, so atan2 gives 45 degrees, doubled
    // to 90.
    return glm::degrees(2.0f * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::abs(d.w)));
}

// Seconds between the first and the last forward crossing of a limb, over the crossings seen.
float MeasuredPeriod(Rig& i_Rig, B i_Bone, float i_Seconds)
{
    const float dt = 1.0f / 240.0f;
    std::vector<float> crossings;
    float previous = i_Rig.Swing(i_Bone);
    // t starts at dt because it labels the pose after the Evaluate in the same pass.
    for (float t = dt; t <= i_Seconds; t += dt)
    {
        i_Rig.Anim->Evaluate(dt);
        const float now = i_Rig.Swing(i_Bone);
        // Only the change from behind to in front counts, which happens once a cycle; counting
        // both directions would halve the period.
        if (previous < 0.0f && now >= 0.0f)
            crossings.push_back(t);
        previous = now;
    }
    // One crossing spans no full cycle. The 0 returned matches no expected period, so a limb that
    // doesn't swing fails the test.
    if (crossings.size() < 2)
        return 0.0f;
    // Crossings at 0.5, 1.1 and 1.7 s give 1.2 / 2 = 0.6 s. The partial cycles at either end don't
    // count.
    return (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
}
} // namespace

TEST(Animator, RunCyclePeriodShortensAsSpeedRises)
{
    // Speed scales clip time, so the period is the cycle length divided by the speed.
    const struct
    {
        float Speed;
        float Period;
    } cases[] = {{0.5f, 2.0f * HumanoidClips::k_RunCycleSeconds},
                 {1.0f, HumanoidClips::k_RunCycleSeconds},
                 {2.0f, 0.5f * HumanoidClips::k_RunCycleSeconds}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Speed);
        Rig rig(CharacterController());
        rig.Anim->SetSpeed(c.Speed);
        rig.Anim->Play("Run");
        // The tolerance is a little over two samples of 1/240 s, the resolution at which crossings
        // are seen.
        EXPECT_NEAR(MeasuredPeriod(rig, B::UpperLegL, 3.0f), c.Period, 0.01f);
    }

    // The legs swing well forward and back, in opposition, and the arms oppose their legs.
    Rig rig(CharacterController());
    rig.Anim->Play("Run");
    // A quarter cycle in, the legs are near their widest; the half cycle added below brings them
    // to the opposite extreme.
    rig.Step(HumanoidClips::k_RunCycleSeconds / 4.0f);
    EXPECT_GT(rig.Swing(B::UpperLegL), 25.0f);
    EXPECT_LT(rig.Swing(B::UpperLegR), -25.0f);
    EXPECT_LT(rig.Swing(B::UpperArmL), -15.0f);
    rig.Step(HumanoidClips::k_RunCycleSeconds / 2.0f);
    EXPECT_LT(rig.Swing(B::UpperLegL), -25.0f);
    EXPECT_GT(rig.Swing(B::UpperLegR), 25.0f);
}

TEST(Animator, TriggersChooseStatesAndAreConsumed)
{
    struct Case
    {
        const char* Name;
        std::function<void(Animator&)> Act;
        const char* Expected;
    };
    // Each row prepares the animator, then the loop makes one more Evaluate, in which the last
    // trigger set is taken.
    const Case cases[] = {
        {"starts in the default state", [](Animator&) {}, "Stand"},
        {"IsRun runs", [](Animator& a) { a.SetTrigger("IsRun"); }, "Run"},
        {"a reset trigger does nothing",
         [](Animator& a)
         {
             a.SetTrigger("IsRun");
             a.ResetTrigger("IsRun");
         },
         "Stand"},
        {"stopping: IsRun reset, IsStandPose fired",
         [](Animator& a)
         {
             a.SetTrigger("IsRun");
             // Enters Run first, so that the next trigger leaves from there and not from Stand.
             a.Evaluate(0.1f);
             // The trigger was already consumed by the step above; resetting it again must do no
             // harm.
             a.ResetTrigger("IsRun");
             a.SetTrigger("IsStandPose");
         },
         "StopPose"},
        {"the shop preview's Dance", [](Animator& a) { a.SetTrigger("Dance"); }, "Dance"},
        {"IsDance from running",
         [](Animator& a)
         {
             a.SetTrigger("IsRun");
             a.Evaluate(0.1f);
             a.SetTrigger("IsDance");
         },
         "Dance"},
        {"Win", [](Animator& a) { a.SetTrigger("Win"); }, "Win"},
        {"an unknown trigger is only stored", [](Animator& a) { a.SetTrigger("IsCry"); }, "Stand"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Rig rig(CharacterController());
        c.Act(*rig.Anim);
        rig.Anim->Evaluate(0.1f);
        EXPECT_EQ(rig.Anim->CurrentStateName(), c.Expected);
        // Holds for every row: the trigger was never set, was reset, or was consumed by its
        // transition.
        EXPECT_FALSE(rig.Anim->IsTriggerSet("IsRun"));
        EXPECT_FALSE(rig.Anim->IsTriggerSet("IsStandPose"));
    }

    // One transition per step: the second trigger waits for the next one, then is consumed too.
    Rig rig(CharacterController());
    rig.Anim->SetTrigger("IsRun");
    // IsRun is both set first and listed first in the controller, so this does not show which of
    // the two decides the order.
    rig.Anim->SetTrigger("IsDance");
    rig.Anim->Evaluate(0.1f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Run");
    EXPECT_TRUE(rig.Anim->IsTriggerSet("IsDance"));
    rig.Anim->Evaluate(0.1f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Dance");
    EXPECT_FALSE(rig.Anim->IsTriggerSet("IsDance"));
}

TEST(Animator, DeclaredParametersReadAsNeverSetAndLateTriggersStillFire)
{
    std::shared_ptr<AnimatorController> controller = CharacterController();
    // Declared but given no value, so the reads below must return 0 and false as for a parameter
    // never set.
    controller->DeclareParameter("RunType");
    Rig rig(controller);
    EXPECT_EQ(rig.Anim->GetInteger("RunType"), 0);
    EXPECT_FALSE(rig.Anim->GetBool("RunType"));
    EXPECT_FALSE(rig.Anim->IsTriggerSet("IsRun")); // declared by its transition

    // Frames in which no transition holds, then a trigger: it is taken at the next frame.
    for (int i = 0; i < 5; ++i)
        rig.Anim->Evaluate(0.1f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Stand");
    rig.Anim->SetInteger("RunType", 2);
    rig.Anim->SetTrigger("IsRun");
    rig.Anim->Evaluate(0.1f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Run");
    EXPECT_EQ(rig.Anim->GetInteger("RunType"), 2);
}

TEST(Animator, TransitionsCrossFadeFromTheShownPose)
{
    Rig rig(CharacterController());
    rig.Anim->SetInteger("StandPoseType", 0); // one leg raised high: far from standing
    rig.Anim->SetTrigger("IsStandPose");
    rig.Step(0.5f);
    // Half a second is well past the 0.2 s fade; a pose still blending would make a wrong starting
    // point for the measurement.
    ASSERT_FALSE(rig.Anim->IsInTransition());
    const Quaternion raised = rig.Bone(B::UpperLegR).LocalRotation();

    rig.Anim->SetTrigger("IsStand");
    rig.Step(0.1f); // half of the 0.2 s fade
    EXPECT_TRUE(rig.Anim->IsInTransition());
    const Quaternion halfway = rig.Bone(B::UpperLegR).LocalRotation();
    rig.Step(0.15f);
    EXPECT_FALSE(rig.Anim->IsInTransition());
    const Quaternion standing = rig.Bone(B::UpperLegR).LocalRotation();

    const float span = AngleBetween(raised, standing);
    // Guards the checks below: with a small span, the 3 degree tolerance would accept almost any
    // pose as halfway.
    ASSERT_GT(span, 40.0f);
    EXPECT_NEAR(AngleBetween(raised, halfway), span / 2.0f, 3.0f);
    // Checked from both ends, because a pose at the right distance from one end alone could still
    // lie off the path between them.
    EXPECT_NEAR(AngleBetween(halfway, standing), span / 2.0f, 3.0f);
    // After the fade the bone is exactly the clip's pose.
    HumanoidPose clip;
    // Runs the clip function directly at the animator's own state time, which gives the unblended
    // pose to compare with.
    HumanoidClips::Stand("StandType")(AnimatorClipContext(*rig.Anim, rig.Anim->StateTime()), clip);
    EXPECT_LT(AngleBetween(standing, clip[B::UpperLegR]), 0.01f);
}

TEST(Animator, VariantParametersPickTheClipAndFoldIntoRange)
{
    // Builds a new rig for each variant, so no pose or clock carries over from the one before.
    auto pose = [](int i_Variant)
    {
        Rig rig(CharacterController());
        rig.Anim->SetInteger("DanceType", i_Variant);
        rig.Anim->Play("Dance");
        rig.Step(0.3f);
        return rig.Bone(B::UpperArmR).LocalRotation();
    };
    const Quaternion v0 = pose(0), v1 = pose(1), v3 = pose(3);
    EXPECT_GT(AngleBetween(v0, v1), 20.0f);
    EXPECT_LT(AngleBetween(pose(HumanoidClips::k_DanceVariants + 1), v1), 1e-3f);
    // -1 has to wrap round to variant 3; clamping would give 0 instead.
    EXPECT_LT(AngleBetween(pose(-1), v3), 1e-3f);
}

TEST(Animator, DollTurnsItsRootAwayOnToGreenAndBackOnToRed)
{
    Rig rig(DollController(), 6.0f);
    // Set after Rig has already added the animator, so the Rebind below is needed to pick up this
    // heading.
    rig.Root.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0)));
    rig.Anim->Rebind(); // the authored heading is the base of every turn
    rig.Anim->SetApplyRootRotation(true);
    rig.Anim->SetFloat("TurnDuration", 0.6f);
    auto heading = [&]
    {
        const Vector3 f = rig.Root.GetTransform().Forward();
        // The result lies between -180 and 180, which is why a heading of 210 reads as -150.
        return glm::degrees(std::atan2(f.x, f.z));
    };
    rig.Step(0.1f);
    EXPECT_NEAR(heading(), 30.0f, 0.01f);

    rig.Anim->SetTrigger("ToGreen");
    rig.Step(0.3f);
    // 0.3 s of a 0.6 s linear turn is 36 steps of 2.5 degrees: 90, plus the base of 30. One step
    // too many or too few would exceed the tolerance.
    EXPECT_NEAR(heading(), 120.0f, 1.0f);
    rig.Step(0.4f);
    EXPECT_NEAR(heading(), -150.0f, 0.01f); // 210: facing away, and it holds
    rig.Step(1.0f);
    EXPECT_NEAR(heading(), -150.0f, 0.01f);

    rig.Anim->SetTrigger("ToRed");
    rig.Step(0.3f);
    EXPECT_NEAR(heading(), -60.0f, 1.0f); // 300, continuing the same way round
    rig.Step(0.4f);
    // The clip ends at 360, so 390 in all, which is the authored heading again.
    EXPECT_NEAR(heading(), 30.0f, 0.01f);

    // Without root rotation the same clips leave the object's rotation alone.
    Rig still(DollController());
    still.Anim->SetTrigger("ToGreen");
    still.Step(1.5f);
    EXPECT_LT(AngleBetween(still.Root.GetTransform().LocalRotation(), k_QuaternionIdentity), 1e-3f);
}

TEST(Animator, GuardAimsShootsWithRecoilAndStandsAtEase)
{
    Rig rig(GuardController());
    rig.Step(0.1f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "AtEase");
    rig.Anim->SetTrigger("IsShooting");
    rig.Step(0.5f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Aim");
    EXPECT_GT(rig.Swing(B::UpperArmR), 70.0f); // the gun is up
    // Baseline for both the kick and the return to aim.
    const float aimed = rig.Swing(B::UpperArmR);

    rig.Anim->SetTrigger("Shoot");
    // Rounded up to 8 steps, about 0.067 s, which is past the 0.05 s fade into Recoil but early
    // enough to catch the kick.
    rig.Step(0.06f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Recoil");
    EXPECT_GT(rig.Swing(B::UpperArmR), aimed + 8.0f); // kicked up
    // The extra 0.2 s leaves room for the 0.1 s fade back to Aim, so the arm has settled when it
    // is compared.
    rig.Step(HumanoidClips::k_RecoilSeconds + 0.2f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Aim");
    EXPECT_NEAR(rig.Swing(B::UpperArmR), aimed, 1.0f);

    rig.Anim->SetTrigger("IsStand");
    rig.Step(0.1f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "AtEase");
}

TEST(Animator, DisabledAnimatorLeavesTheBonesAndPosesDirectlyWhenBack)
{
    Rig rig(CharacterController());
    rig.Anim->Play("Run");
    rig.Step(0.2f);
    rig.Anim->SetEnabled(false);
    Transform& leg = rig.Bone(B::UpperLegL);
    // A rotation about a slanted axis, normalised because angleAxis expects a unit vector.
    const Quaternion limp = glm::angleAxis(1.2f, glm::normalize(Vector3(1, 0, 1)));
    leg.SetLocalRotation(limp);
    leg.SetLocalPosition({0.3f, 0.0f, 0.0f});

    Time::Reset();
    FrameLoop loop(rig.Scenes);
    loop.RunFrames(10);
    EXPECT_LT(AngleBetween(leg.LocalRotation(), limp), 1e-3f);

    // Back to animation: the first frame is the clip's pose, not a fade from before the ragdoll.
    rig.Anim->SetEnabled(true);
    rig.Anim->SetTrigger("IsStand");
    loop.RunFrames(1);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Stand");
    // Run to Stand normally fades for 0.2 s, so a transition still active after one frame would
    // mean the old pose was being blended in.
    EXPECT_FALSE(rig.Anim->IsInTransition());
    // The leg was moved as well as turned, so the animator must restore bone positions too. 1.8 is
    // the default height in Rig.
    EXPECT_LT(glm::length(leg.LocalPosition() - HumanoidRig::RestPosition(B::UpperLegL, 1.8f)), 1e-5f);
}

TEST(Animator, ZeroSpeedFreezesTheClipButFinishesTheFade)
{
    Rig rig(CharacterController());
    // Speed applies to clip time but not to the fade, so 0.3 s still completes the 0.2 s
    // transition.
    rig.Anim->SetSpeed(0.0f);
    rig.Anim->SetTrigger("IsRun");
    rig.Step(0.3f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Run");
    EXPECT_FALSE(rig.Anim->IsInTransition());
    // An exact comparison works because steps scaled by zero add exactly nothing.
    EXPECT_EQ(rig.Anim->StateTime(), 0.0f);
    const Quaternion frozen = rig.Bone(B::UpperLegL).LocalRotation();
    rig.Step(0.3f);
    EXPECT_LT(AngleBetween(rig.Bone(B::UpperLegL).LocalRotation(), frozen), 1e-4f);
}

TEST(Animator, HeldAnimatorKeepsThePoseCollectsTriggersAndGoesOnWhenReleased)
{
    Rig rig(CharacterController());
    rig.Anim->Play("Run");
    Time::Reset();
    FrameLoop loop(rig.Scenes);
    loop.RunFrames(10);
    const float runTime = rig.Anim->StateTime();
    Transform& leg = rig.Bone(B::UpperLegL);
    const Quaternion fallen = leg.LocalRotation();

    rig.Anim->SetHeld(true);
    // Not evaluated while held; it has to stay pending through all 30 frames.
    rig.Anim->SetTrigger("IsStand");
    loop.RunFrames(30);
    EXPECT_LT(AngleBetween(leg.LocalRotation(), fallen), 1e-5f);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Run");
    // Exact on purpose: holding must leave the state time untouched, not merely close.
    EXPECT_EQ(rig.Anim->StateTime(), runTime);

    // Released: the trigger set while held is taken, fading from the pose it kept.
    rig.Anim->SetHeld(false);
    loop.RunFrames(1);
    EXPECT_EQ(rig.Anim->CurrentStateName(), "Stand");
    EXPECT_TRUE(rig.Anim->IsInTransition());
    // One frame is a small part of the 0.2 s fade, so the leg is still near the held pose. A
    // re-enabled animator, by contrast, takes the new pose at once.
    EXPECT_LT(AngleBetween(leg.LocalRotation(), fallen), 5.0f);
}

TEST(Animator, AtAFrameIntervalPosesEveryNthFrameWithTheTimeOfTheFramesSkipped)
{
    Rig rig(CharacterController());
    GameObject& other = rig.Scenes.ActiveScene().CreateObject("Neighbour");
    HumanoidRig::Build(other, 1.8f);
    Animator& neighbour = other.AddComponent<Animator>(CharacterController());
    rig.Anim->Play("Run");
    neighbour.Play("Run");
    rig.Anim->SetFrameInterval(2, 0);
    // Same interval with the other offset, so the two animators share the work of alternate
    // frames.
    neighbour.SetFrameInterval(2, 1);

    Time::Reset();
    FrameLoop loop(rig.Scenes);
    const float frame = 1.0f / 60.0f;
    int posed = 0;
    int neighbourPosed = 0;
    for (int i = 0; i < 12; ++i)
    {
        const float before = rig.Anim->StateTime();
        const float neighbourBefore = neighbour.StateTime();
        loop.Tick(frame);
        // State time moves only on frames in which the animator is evaluated, so a change marks a
        // posed frame.
        const bool a = rig.Anim->StateTime() != before;
        const bool b = neighbour.StateTime() != neighbourBefore;
        EXPECT_NE(a, b) << "frame " << i; // on alternate frames
        posed += a;
        neighbourPosed += b;
    }
    EXPECT_EQ(posed, 6);
    EXPECT_EQ(neighbourPosed, 6);
    // The clips lose no time, they are only shown less often: one of them is a frame behind.
    EXPECT_NEAR(rig.Anim->StateTime() + neighbour.StateTime(), 23.0f * frame, 1e-4f);

    // Back to every frame: the frame held back is played with the next.
    const float held = std::max(rig.Anim->StateTime(), neighbour.StateTime());
    rig.Anim->SetFrameInterval(1);
    neighbour.SetFrameInterval(1);
    loop.Tick(frame);
    EXPECT_NEAR(rig.Anim->StateTime(), held + frame, 1e-4f);
    // Both reach 13 frames: the one that is up to date plays one, the one behind plays its missed
    // frame as well, 11 + 2.
    EXPECT_NEAR(neighbour.StateTime(), held + frame, 1e-4f);
}
