/*
 * Makes procedural clips for a humanoid: each factory returns a function that computes a pose from
 * the state time and, for most, a variant number read from an animator parameter. Nothing is
 * remembered between frames, so the same time and parameters give the same pose. The pose
 * functions write only the bones they move and rely on the others being at rest beforehand.
 * Rotations are in degrees and pelvis offsets in rig heights; layers such as Breathe multiply onto
 * what is there, so they run after the base pose.
 */
#include "engine/animation/HumanoidClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{
using B = eHumanoidBone;
using namespace PoseAngles;

// The sign mirrors a rotation between the two sides, and loops over both sides also use it to pick
// the left or right bone.
constexpr float k_Left = -1.0f;
constexpr float k_Right = 1.0f;
constexpr float k_Tau = 2.0f * std::numbers::pi_v<float>;

// Phase in radians of a cycle of i_Period seconds.
float Phase(float i_Time, float i_Period)
{
    return k_Tau * i_Time / i_Period;
}

// Swings between -1 and 1 every 3.2 s, reaching 1 at 0.8 s.
float Breath(float i_Time)
{
    return std::sin(Phase(i_Time, 3.2f));
}

// Eases in and out with zero slope at both ends, and holds the end values outside 0 to 1. From 0
// to 100, an i_T of 0.25 gives about 15.6 and 0.5 gives 50.
float Smooth(float i_From, float i_To, float i_T)
{
    const float t = std::clamp(i_T, 0.0f, 1.0f);
    return i_From + (i_To - i_From) * t * t * (3.0f - 2.0f * t);
}

// Spine and chest lean opposite ways, so the head moves little: with 1.5 degrees at full breath
// the spine takes 0.9 and the chest -1.5. A pose that assigns either bone afterwards would erase
// the breathing.
void Breathe(HumanoidPose& io_Pose, float i_Time, float i_Degrees)
{
    const float b = Breath(i_Time);
    io_Pose[B::Spine] = io_Pose[B::Spine] * Lean(0.6f * i_Degrees * b);
    io_Pose[B::Chest] = io_Pose[B::Chest] * Lean(-i_Degrees * b);
}

// A forearm bent forward by i_Degrees and turned toward the body's midline by i_Inward.
Quaternion FoldedForearm(float i_Side, float i_Degrees, float i_Inward)
{
    return Yaw(-i_Side * i_Inward) * Swing(i_Degrees);
}

void StandPose(int i_Variant, float i_Time, HumanoidPose& o)
{
    switch (i_Variant)
    {
    case 0: // relaxed
        for (float side : {k_Left, k_Right})
        {
            o[side < 0 ? B::UpperArmL : B::UpperArmR] = Raise(side, 6.0f + Breath(i_Time));
            o[side < 0 ? B::LowerArmL : B::LowerArmR] = Swing(8.0f);
        }
        o[B::Head] = Lean(-2.0f);
        break;
    case 1: // hands on the hips
        for (float side : {k_Left, k_Right})
        {
            o[side < 0 ? B::UpperArmL : B::UpperArmR] = Raise(side, 40.0f) * Swing(-12.0f);
            // Raised to the opposite side from the upper arm, which brings the hand back in toward
            // the hip.
            o[side < 0 ? B::LowerArmL : B::LowerArmR] = Raise(-side, 85.0f);
        }
        o.PelvisOffset.x = 0.004f * std::sin(Phase(i_Time, 4.0f));
        break;
    default: // weight on one leg, arms folded
        o.PelvisOffset.x = 0.015f;
        // The spine's 5 degrees the other way make up for the pelvis tilt, leaving the trunk
        // nearly upright over the shifted hip.
        o[B::Pelvis] = Tilt(k_Left, 4.0f);
        o[B::Spine] = Tilt(k_Right, 5.0f);
        o[B::UpperLegL] = Swing(8.0f);
        o[B::LowerLegL] = Swing(-14.0f);
        o[B::UpperArmL] = Swing(25.0f) * Raise(k_Left, 10.0f);
        o[B::UpperArmR] = Swing(25.0f) * Raise(k_Right, 10.0f);
        o[B::LowerArmL] = FoldedForearm(k_Left, 100.0f, 70.0f);
        o[B::LowerArmR] = FoldedForearm(k_Right, 100.0f, 70.0f);
        break;
    }
    Breathe(o, i_Time, 1.5f);
}

// One row per run variant. The fields are in degrees, except Bounce, which is a share of the rig's
// height.
struct RunStyle
{
    float LegSwing;
    float ArmSwing;
    float ArmRaise;
    float Lean;
    float Elbow;
    float Bounce;
    float Flail; // loose arms flapping sideways
};

constexpr RunStyle k_RunStyles[HumanoidClips::k_RunVariants] = {
    {35.0f, 35.0f, 8.0f, 8.0f, 70.0f, 0.015f, 0.0f},   // jog
    {45.0f, 50.0f, 6.0f, 14.0f, 85.0f, 0.02f, 0.0f},   // sprint
    {30.0f, 20.0f, 35.0f, 5.0f, 40.0f, 0.012f, 20.0f}, // arms loose and flapping
};

void RunPose(int i_Variant, float i_Time, HumanoidPose& o)
{
    // There is no default row, so i_Variant must lie in [0, k_RunVariants); VariantClip sees to
    // that by folding the parameter.
    const RunStyle& s = k_RunStyles[i_Variant];
    const float phase = Phase(i_Time, HumanoidClips::k_RunCycleSeconds);
    const float swing = std::sin(phase);
    const float recover = std::cos(phase); // > 0 while the left leg travels forward
    o[B::UpperLegL] = Swing(s.LegSwing * swing);
    o[B::UpperLegR] = Swing(-s.LegSwing * swing);
    // The knee keeps a bend of 10 degrees and folds up to 70 while its leg travels forward. At
    // phase 0 the left knee is at 70 and the right one, whose leg is moving back, at 10.
    o[B::LowerLegL] = Swing(-(10.0f + 60.0f * std::max(0.0f, recover)));
    o[B::LowerLegR] = Swing(-(10.0f + 60.0f * std::max(0.0f, -recover)));
    o[B::FootL] = Swing(10.0f * std::max(0.0f, recover));
    o[B::FootR] = Swing(10.0f * std::max(0.0f, -recover));
    // Runs at twice the stride's rate with the same sign for both arms, so they flap together: the
    // loose style moves between 15 and 55 degrees.
    const float flail = s.Flail * std::sin(2.0f * phase);
    // Each arm swings against the leg of its own side.
    o[B::UpperArmL] = Swing(-s.ArmSwing * swing) * Raise(k_Left, s.ArmRaise + flail);
    o[B::UpperArmR] = Swing(s.ArmSwing * swing) * Raise(k_Right, s.ArmRaise + flail);
    o[B::LowerArmL] = Swing(s.Elbow);
    o[B::LowerArmR] = Swing(s.Elbow);
    o[B::Pelvis] = Yaw(-5.0f * swing);
    o[B::Spine] = Lean(s.Lean);
    o[B::Chest] = Yaw(8.0f * swing);
    // Takes back part of the spine's lean to keep the face up: the jog's 8 degrees get -4.8 here.
    o[B::Head] = Lean(-0.6f * s.Lean);
    // The absolute value peaks twice per cycle, once for each step. The jog moves between -0.01
    // and 0.005.
    o.PelvisOffset.y = s.Bounce * std::abs(swing) - 0.01f;
}

void StopPosePose(int i_Variant, float i_Time, HumanoidPose& o)
{
    const float wobble = std::sin(Phase(i_Time, 1.4f));
    switch (i_Variant)
    {
    case 0: // caught on one leg, arms out for balance
        o[B::UpperLegR] = Swing(70.0f);
        o[B::LowerLegR] = Swing(-80.0f);
        // The wobble has opposite signs on the two arms, so one rises to 74 degrees as the other
        // sinks to 66.
        o[B::UpperArmL] = Raise(k_Left, 70.0f + 4.0f * wobble);
        o[B::UpperArmR] = Raise(k_Right, 70.0f - 4.0f * wobble);
        o[B::Spine] = Tilt(k_Left, 3.0f * wobble);
        break;
    case 1: // frozen mid-stride
        o[B::UpperLegL] = Swing(30.0f);
        o[B::LowerLegL] = Swing(-10.0f);
        o[B::UpperLegR] = Swing(-25.0f);
        o[B::LowerLegR] = Swing(-30.0f);
        o[B::UpperArmL] = Swing(-35.0f);
        o[B::UpperArmR] = Swing(40.0f);
        o[B::LowerArmL] = Swing(60.0f);
        o[B::LowerArmR] = Swing(60.0f);
        o[B::Spine] = Lean(10.0f + 1.5f * wobble);
        break;
    default: // crouched with the hands up
        o.PelvisOffset.y = -0.05f;
        for (float side : {k_Left, k_Right})
        {
            const bool left = side < 0;
            // Thigh 35, shin -65 and foot 30 add up to 0, which keeps the soles level in the
            // crouch.
            o[left ? B::UpperLegL : B::UpperLegR] = Swing(35.0f);
            o[left ? B::LowerLegL : B::LowerLegR] = Swing(-65.0f);
            o[left ? B::FootL : B::FootR] = Swing(30.0f);
            o[left ? B::UpperArmL : B::UpperArmR] = Swing(150.0f) * Raise(side, 15.0f);
            o[left ? B::LowerArmL : B::LowerArmR] = Swing(20.0f + 3.0f * wobble);
        }
        o[B::Spine] = Lean(20.0f);
        o[B::Head] = Lean(-15.0f);
        break;
    }
}

// Knees bend and straighten once per beat; i_Depth is the pelvis drop in rig heights.
void Bounce(HumanoidPose& o, float i_Beat, float i_Depth)
{
    const float dip = 0.5f - 0.5f * std::cos(i_Beat);
    // A depth of 0.04 counts as the full bend. At 0.012 the lowest point has a bend of 0.3: thigh
    // 9, shin -18 and foot 9 degrees, which cancel out so the foot stays level.
    const float bend = dip * i_Depth / 0.04f;
    o.PelvisOffset.y = -i_Depth * dip;
    o[B::UpperLegL] = Swing(30.0f * bend);
    o[B::UpperLegR] = Swing(30.0f * bend);
    o[B::LowerLegL] = Swing(-60.0f * bend);
    o[B::LowerLegR] = Swing(-60.0f * bend);
    o[B::FootL] = Swing(30.0f * bend);
    o[B::FootR] = Swing(30.0f * bend);
}

void DancePose(int i_Variant, float i_Time, HumanoidPose& o)
{
    // An angle that grows by a full turn per beat, so sin(beat / 2) takes two beats and sways to
    // one side on the first and to the other on the second.
    const float beat = Phase(i_Time, HumanoidClips::k_DanceBeatSeconds);
    switch (i_Variant)
    {
    case 0: // arms up, hips swaying
        Bounce(o, beat, 0.012f);
        o.PelvisOffset.x = 0.02f * std::sin(beat / 2.0f);
        o[B::Spine] = Tilt(k_Right, 8.0f * std::sin(beat / 2.0f));
        o[B::UpperArmL] = Raise(k_Left, 150.0f + 10.0f * std::sin(beat));
        o[B::UpperArmR] = Raise(k_Right, 150.0f + 10.0f * std::sin(beat));
        break;
    case 1: // robot: forearms pump in turn, the head snaps side to side
        Bounce(o, beat, 0.008f);
        o[B::UpperArmL] = Swing(60.0f + 40.0f * std::sin(beat)) * Raise(k_Left, 10.0f);
        o[B::UpperArmR] = Swing(60.0f - 40.0f * std::sin(beat)) * Raise(k_Right, 10.0f);
        o[B::LowerArmL] = Swing(90.0f);
        o[B::LowerArmR] = Swing(90.0f);
        o[B::Head] = Yaw(20.0f * std::sin(beat / 2.0f));
        break;
    case 2: // deep squats, both arms pumping
        Bounce(o, beat, 0.04f);
        o[B::UpperArmL] = Swing(40.0f + 30.0f * std::sin(beat));
        o[B::UpperArmR] = Swing(40.0f + 30.0f * std::sin(beat));
        o[B::LowerArmL] = Swing(70.0f);
        o[B::LowerArmR] = Swing(70.0f);
        o[B::Spine] = Lean(10.0f);
        break;
    default: // spinning on the spot, one knee up
        // One turn every four beats. It is put on the pelvis and not on Root, so it shows even
        // when the animator does not apply root rotation.
        o[B::Pelvis] = Yaw(360.0f * i_Time / (4.0f * HumanoidClips::k_DanceBeatSeconds));
        o[B::UpperArmL] = Raise(k_Left, 80.0f);
        o[B::UpperArmR] = Raise(k_Right, 80.0f);
        o[B::UpperLegR] = Swing(45.0f);
        o[B::LowerLegR] = Swing(-70.0f);
        o[B::Head] = Lean(-10.0f);
        break;
    }
}

void WinPose(int i_Variant, float i_Time, HumanoidPose& o)
{
    if (i_Variant == 0) // arms up in a V, hopping
    {
        // Cutting off the negative half gives 0.35 s in the air and 0.35 s on the ground per hop.
        const float hop = std::max(0.0f, std::sin(Phase(i_Time, 0.7f)));
        o.PelvisOffset.y = 0.03f * hop;
        o[B::UpperArmL] = Raise(k_Left, 150.0f);
        o[B::UpperArmR] = Raise(k_Right, 150.0f);
        o[B::LowerLegL] = Swing(-20.0f * hop);
        o[B::LowerLegR] = Swing(-20.0f * hop);
        o[B::Head] = Lean(-10.0f);
        return;
    }
    const float pump = std::sin(Phase(i_Time, 0.6f)); // one fist pumping overhead
    o[B::UpperArmR] = Swing(160.0f + 15.0f * pump);
    o[B::LowerArmR] = Swing(30.0f + 30.0f * pump);
    o[B::UpperArmL] = Raise(k_Left, 10.0f);
    o[B::Spine] = Lean(-5.0f);
    Breathe(o, i_Time, 1.0f);
}

void KickPose(int i_Variant, float i_Time, HumanoidPose& o)
{
    // Share of the kick done. It is not clamped here; past 1 Smooth holds the thigh at 0.
    const float p = i_Time / HumanoidClips::k_KickSeconds;
    // Wind up back, strike high forward, recover to rest.
    const float leg = p < 0.3f   ? Smooth(0.0f, -30.0f, p / 0.3f)
                      : p < 0.5f ? Smooth(-30.0f, 85.0f, (p - 0.3f) / 0.2f)
                                 : Smooth(85.0f, 0.0f, (p - 0.5f) / 0.5f);
    // Stays 0 while the leg is behind the body and reaches 1 at the top of the kick, where it
    // straightens the knee, leans the trunk back and lifts the arms.
    const float strike = std::clamp(leg / 85.0f, 0.0f, 1.0f);
    const bool right = i_Variant == 0;
    o[right ? B::UpperLegR : B::UpperLegL] = Swing(leg);
    // The last factor brings the knee bend in over the first quarter, so the kick does not start
    // with a jump: at p = 0.1 the bend is 16 degrees.
    o[right ? B::LowerLegR : B::LowerLegL] = Swing(-40.0f * (1.0f - strike) * std::min(1.0f, p * 4.0f));
    o[B::Spine] = Lean(-15.0f * strike);
    o[B::UpperArmL] = Raise(k_Left, 20.0f + 40.0f * strike);
    o[B::UpperArmR] = Raise(k_Right, 20.0f + 40.0f * strike);
}

// The aiming stance without motion, shared by Aim and Recoil so that the two match once the recoil
// has settled.
void AimPose(HumanoidPose& o)
{
    o[B::UpperArmR] = Swing(80.0f) * Raise(k_Right, 15.0f);
    o[B::LowerArmR] = Swing(10.0f);
    o[B::UpperArmL] = Swing(85.0f) * Raise(k_Left, -20.0f);
    o[B::LowerArmL] = Swing(15.0f);
    o[B::Spine] = Lean(5.0f);
    o[B::Head] = Lean(5.0f);
    o[B::UpperLegL] = Swing(12.0f);
    o[B::UpperLegR] = Swing(-10.0f);
    o.PelvisOffset.y = -0.01f;
}

// Binds a pose function to a parameter name. The parameter is read on each call, so changing it
// during a state switches the pose at once, without a cross-fade. i_Count is the bound the pose
// function can rely on for its variant.
AnimatorClip VariantClip(std::string i_Parameter, int i_Count, void (*i_Pose)(int, float, HumanoidPose&))
{
    return
        [parameter = std::move(i_Parameter), i_Count, i_Pose](const AnimatorClipContext& c, HumanoidPose& o)
    { i_Pose(c.Variant(parameter, i_Count), c.Time(), o); };
}
} // namespace

AnimatorClip HumanoidClips::Stand(std::string i_VariantParameter)
{
    return VariantClip(std::move(i_VariantParameter), k_StandVariants, StandPose);
}

AnimatorClip HumanoidClips::Run(std::string i_VariantParameter)
{
    return VariantClip(std::move(i_VariantParameter), k_RunVariants, RunPose);
}

AnimatorClip HumanoidClips::StopPose(std::string i_VariantParameter)
{
    return VariantClip(std::move(i_VariantParameter), k_StopPoseVariants, StopPosePose);
}

AnimatorClip HumanoidClips::Dance(std::string i_VariantParameter)
{
    return VariantClip(std::move(i_VariantParameter), k_DanceVariants, DancePose);
}

AnimatorClip HumanoidClips::Win(std::string i_VariantParameter)
{
    return VariantClip(std::move(i_VariantParameter), k_WinVariants, WinPose);
}

AnimatorClip HumanoidClips::Kick(std::string i_VariantParameter)
{
    return VariantClip(std::move(i_VariantParameter), k_KickVariants, KickPose);
}

// Writes only Root, so the bones stay at rest and the turn shows only on an animator that applies
// root rotation. The angles are relative to the rotation recorded when it was bound.
AnimatorClip HumanoidClips::Turn(float i_FromDegrees, float i_ToDegrees, std::string i_DurationParameter,
                                 float i_DefaultSeconds, eEase i_Ease)
{
    return [=, parameter = std::move(i_DurationParameter)](const AnimatorClipContext& c, HumanoidPose& o)
    {
        const float duration = parameter.empty() ? i_DefaultSeconds : c.Float(parameter, i_DefaultSeconds);
        // A duration of 0 or less goes straight to the final angle, avoiding a division by zero.
        // Later times are clamped, so the final angle is held until the state changes.
        const float t = duration > 0.0f ? std::clamp(c.Time() / duration, 0.0f, 1.0f) : 1.0f;
        o.Root = Yaw(i_FromDegrees + (i_ToDegrees - i_FromDegrees) * Evaluate(i_Ease, t));
    };
}

AnimatorClip HumanoidClips::HoldAtEase()
{
    return [](const AnimatorClipContext& c, HumanoidPose& o)
    {
        o[B::UpperArmR] = Swing(30.0f) * Raise(k_Right, 10.0f);
        o[B::LowerArmR] = FoldedForearm(k_Right, 90.0f, 70.0f);
        o[B::UpperArmL] = Swing(40.0f) * Raise(k_Left, 8.0f);
        o[B::LowerArmL] = FoldedForearm(k_Left, 80.0f, 70.0f);
        Breathe(o, c.Time(), 1.2f);
    };
}

AnimatorClip HumanoidClips::Aim()
{
    return [](const AnimatorClipContext& c, HumanoidPose& o)
    {
        AimPose(o);
        // Has to follow AimPose, which assigns the spine outright.
        Breathe(o, c.Time(), 0.8f);
    };
}

AnimatorClip HumanoidClips::Recoil()
{
    return [](const AnimatorClipContext& c, HumanoidPose& o)
    {
        AimPose(o);
        // A sharp rise over 50 ms, then an exponential settle back into the aim.
        const float t = c.Time();
        // Both branches give 1 at 0.05 s, so the curve has no step. At 0.025 s the kick is 0.5,
        // and at 0.13 s it has fallen to about 0.37. The lower bound covers a negative time, which
        // a negative speed can produce.
        const float kick = t < 0.05f ? std::max(0.0f, t / 0.05f) : std::exp(-(t - 0.05f) / 0.08f);
        o[B::UpperArmR] = o[B::UpperArmR] * Swing(15.0f * kick);
        o[B::UpperArmL] = o[B::UpperArmL] * Swing(15.0f * kick);
        o[B::Spine] = o[B::Spine] * Lean(-8.0f * kick);
        // Assigned and not multiplied, since AimPose leaves the chest at rest.
        o[B::Chest] = Lean(-5.0f * kick);
        o[B::Head] = o[B::Head] * Lean(-4.0f * kick);
    };
}
} // namespace Engine
