/*
 * Turns a tween's linear progress into eased progress and maps ease values to their configuration
 * names and back. Evaluate clamps its input first, then picks one closed formula per curve; the
 * power and bounce families share the helpers above it. The name table is indexed by the numeric
 * value of the ease, so both lookups depend on its order. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{
constexpr float k_Pi = std::numbers::pi_v<float>;
constexpr float k_BackOvershoot = 1.70158f;
// About 2.595: the larger overshoot makes up for each half of the two-sided curve having only half
// the range.
constexpr float k_BackInOutOvershoot = k_BackOvershoot * 1.525f;
// Period 0.3 for the one-sided curves, 0.45 for the two-sided one.
constexpr float k_ElasticPhase = 2.0f * k_Pi / 3.0f;
constexpr float k_ElasticInOutPhase = 2.0f * k_Pi / 4.5f;

// Four parabolas of the same steepness, each centred on its own low point. Because n equals d
// squared, neighbouring arcs meet at exactly 1: at t = 1/d the first gives 1, and the second is
// 0.5/d from its centre, giving 0.25 + 0.75 = 1. Changing one offset without its added constant
// opens a jump in the curve.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first one turned about the midpoint, and both give 0.5 at t = 0.5. For n
// = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, int n)
{
    if (t < 0.5f)
        return std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n));
    return 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) / 2.0f;
}

// Position is meaning: entry i names the ease with value i.
constexpr std::array<std::string_view, 36> k_Names = {
    "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};
// Checks the count only, not the order. An ease added at the end has to replace InOutFlash in this
// test.
static_assert(static_cast<size_t>(eEase::InOutFlash) + 1 == k_Names.size(), "every ease needs its name");
} // namespace

// The first test is written as a negation so that NaN, which fails every comparison, also returns
// 0.
float Evaluate(eEase i_Ease, float i_T)
{
    // Exact endpoints for every curve, so a finished tween lands on its end value; the clamp also
    // keeps Circ's square roots real.
    if (!(i_T > 0.0f))
        return 0.0f;
    if (i_T >= 1.0f)
        return 1.0f;
    const float t = i_T;

    switch (i_Ease)
    {
    case eEase::Linear:
        return t;
    case eEase::InSine:
        return 1.0f - std::cos(t * k_Pi / 2.0f);
    case eEase::OutSine:
        return std::sin(t * k_Pi / 2.0f);
    case eEase::InOutSine:
        return -(std::cos(k_Pi * t) - 1.0f) / 2.0f;
    case eEase::InQuad:
    case eEase::InFlash:
        return t * t;
    case eEase::Unset:
    case eEase::OutQuad:
    case eEase::OutFlash:
        return t * (2.0f - t);
    case eEase::InOutQuad:
    case eEase::InOutFlash:
        return InOutPower(t, 2);
    case eEase::InCubic:
        return t * t * t;
    case eEase::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case eEase::InOutCubic:
        return InOutPower(t, 3);
    case eEase::InQuart:
        return t * t * t * t;
    case eEase::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case eEase::InOutQuart:
        return InOutPower(t, 4);
    case eEase::InQuint:
        return t * t * t * t * t;
    case eEase::OutQuint:
        return 1.0f - std::pow(1.0f - t, 5.0f);
    case eEase::InOutQuint:
        return InOutPower(t, 5);
    // Starts near 0.001 rather than 0, as 2 to the power -10 is not zero; the early return above
    // supplies the exact 0.
    case eEase::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case eEase::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case eEase::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case eEase::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case eEase::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case eEase::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    // The 10.75 shift puts the sine at -1 when t reaches 1, so the curve meets its end value.
    case eEase::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * k_ElasticPhase);
    case eEase::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * k_ElasticPhase) + 1.0f;
    case eEase::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                            std::sin((20.0f * t - 11.125f) * k_ElasticInOutPhase)) /
                              2.0f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) *
                           std::sin((20.0f * t - 11.125f) * k_ElasticInOutPhase)) /
                                  2.0f +
                              1.0f;
    // Dips below 0 first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
    case eEase::InBack:
        return (k_BackOvershoot + 1.0f) * t * t * t - k_BackOvershoot * t * t;
    case eEase::OutBack:
    {
        const float u = t - 1.0f;
        return 1.0f + (k_BackOvershoot + 1.0f) * u * u * u + k_BackOvershoot * u * u;
    }
    case eEase::InOutBack:
    {
        constexpr float c = k_BackInOutOvershoot;
        if (t < 0.5f)
            return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case eEase::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case eEase::OutBounce:
        return OutBounce(t);
    case eEase::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    // Plain linear progress; the other Flash variants share the Quad formulas.
    case eEase::Flash:
        return t;
    }
    // A value cast from outside the enumeration: behave as the default curve.
    return t * (2.0f - t);
}

// Exact, case-sensitive match: "OutBack" is found, "outback" is not. "Unset" counts as a known
// name.
std::optional<eEase> EaseFromName(std::string_view i_Name)
{
    for (size_t i = 0; i < k_Names.size(); ++i)
        if (k_Names[i] == i_Name)
            return static_cast<eEase>(i);
    return std::nullopt;
}

// A negative value becomes a huge index in the unsigned cast, so the single bound check covers
// both ends.
std::string_view EaseName(eEase i_Ease)
{
    const auto index = static_cast<size_t>(i_Ease);
    return index < k_Names.size() ? k_Names[index] : std::string_view{};
}
} // namespace Engine
