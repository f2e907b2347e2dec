#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/tween/Ease.h"

#include <string>

namespace Engine
{
// The procedural clip set of the low-poly humanoid, all sine-based. Variant clips read the named
// integer parameter each frame and fold it into their variant count (see
// AnimatorClipContext::Variant); an empty name plays variant 0. Which parameter drives which
// clip is the caller's table.
class HumanoidClips
{
public:
    static constexpr int k_StandVariants = 3;
    static constexpr int k_RunVariants = 3;
    static constexpr int k_StopPoseVariants = 3;
    static constexpr int k_DanceVariants = 4;
    static constexpr int k_WinVariants = 2;
    static constexpr int k_KickVariants = 2;

    // One full stride (both legs) at speed 1; a faster animator shortens it.
    static constexpr float k_RunCycleSeconds = 0.6f;
    static constexpr float k_DanceBeatSeconds = 0.5f;
    static constexpr float k_KickSeconds = 0.6f;
    static constexpr float k_RecoilSeconds = 0.35f;

    // Idle standing with breathing.
    static AnimatorClip Stand(std::string i_VariantParameter);
    // The running cycle: legs and arms swing in opposition, the pelvis bobs twice per stride.
    static AnimatorClip Run(std::string i_VariantParameter);
    // A frozen pose held after stopping, with a slight balancing wobble.
    static AnimatorClip StopPose(std::string i_VariantParameter);
    static AnimatorClip Dance(std::string i_VariantParameter);
    static AnimatorClip Win(std::string i_VariantParameter);
    // One kick of k_KickSeconds, then back at rest.
    static AnimatorClip Kick(std::string i_VariantParameter);

    // Turns the rig's root about the vertical axis from i_FromDegrees to i_ToDegrees, then holds.
    // The duration is the float parameter of that name when set, else i_DefaultSeconds.
    static AnimatorClip Turn(float i_FromDegrees, float i_ToDegrees, std::string i_DurationParameter,
                             float i_DefaultSeconds, eEase i_Ease = eEase::InOutSine);

    // A standing holder of a long gun: at ease across the chest, aiming forward, and one shot's
    // recoil of k_RecoilSeconds that settles back into the aim.
    static AnimatorClip HoldAtEase();
    static AnimatorClip Aim();
    static AnimatorClip Recoil();
};
} // namespace Engine
