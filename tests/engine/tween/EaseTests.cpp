/*
 * Pins down the easing curves by numbers: exact end points, clamping outside 0 to 1, known values
 * at chosen points, and the overshoot of Back and Elastic. The name lookups are then checked in
 * both directions. Two loops walk the enum by casting integers, so they depend on its values
 * running without gaps from 0 to k_Last.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{
// Upper bound of both enum loops. A curve placed after this one is not covered by them until the
// constant moves too.
constexpr eEase k_Last = eEase::InOutFlash;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (int i = 0; i <= static_cast<int>(k_Last); ++i)
    {
        const auto ease = static_cast<eEase>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Out-of-range progress is clamped, never NaN (Circ would take a negative square root).
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        for (float t = 0.05f; t < 1.0f; t += 0.05f)
            EXPECT_TRUE(std::isfinite(Evaluate(ease, t))) << t;
    }
}

struct KnownValue
{
    eEase Ease;
    float T;
    float Expected;
};

TEST(Ease, KnownValues)
{
    // In and Out forms mirror each other, In(t) = 1 - Out(1 - t), so pairs taken at 0.5 add up to
    // 1: OutBounce 0.765625 with InBounce 0.234375. The Circ points give exact roots: InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const KnownValue cases[] = {
        {eEase::Linear, 0.3f, 0.3f},
        {eEase::InQuad, 0.5f, 0.25f},
        {eEase::OutQuad, 0.5f, 0.75f},
        {eEase::Unset, 0.5f, 0.75f}, // the default curve
        {eEase::InOutQuad, 0.25f, 0.125f},
        {eEase::InOutQuad, 0.75f, 0.875f},
        {eEase::InCubic, 0.5f, 0.125f},
        {eEase::OutCubic, 0.5f, 0.875f},
        {eEase::InOutCubic, 0.25f, 0.0625f},
        {eEase::InQuart, 0.5f, 0.0625f},
        {eEase::OutQuint, 0.5f, 0.96875f},
        {eEase::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {eEase::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {eEase::InOutSine, 0.5f, 0.5f},
        {eEase::InExpo, 0.5f, 0.03125f},
        {eEase::OutExpo, 0.5f, 0.96875f},
        {eEase::InOutExpo, 0.5f, 0.5f},
        {eEase::InCirc, 0.6f, 0.2f},
        {eEase::OutCirc, 0.4f, 0.8f},
        {eEase::InBack, 0.5f, -0.0876975f},
        {eEase::OutBack, 0.5f, 1.0876975f},
        {eEase::InOutBack, 0.5f, 0.5f},
        {eEase::OutBounce, 0.5f, 0.765625f},
        {eEase::InBounce, 0.5f, 0.234375f},
        {eEase::InOutBounce, 0.5f, 0.5f},
        {eEase::OutElastic, 0.5f, 1.015625f},
        {eEase::InElastic, 0.5f, -0.015625f},
        {eEase::InOutElastic, 0.5f, 0.5f},
        {eEase::Flash, 0.4f, 0.4f},
    };
    for (const KnownValue& c : cases)
        EXPECT_NEAR(Evaluate(c.Ease, c.T), c.Expected, 1e-5f) << EaseName(c.Ease) << " at " << c.T;
}

TEST(Ease, BackAndElasticOvershoot)
{
    float lowest = 0.0f;
    float highest = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f)
    {
        lowest = std::min(lowest, Evaluate(eEase::InBack, t));
        highest = std::max(highest, Evaluate(eEase::OutElastic, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.005f); // the classic 10% dip of the 1.70158 overshoot
    EXPECT_GT(highest, 1.3f);
}

TEST(Ease, NamesRoundTrip)
{
    for (int i = 0; i <= static_cast<int>(k_Last); ++i)
    {
        const auto ease = static_cast<eEase>(i);
        const auto parsed = EaseFromName(EaseName(ease));
        ASSERT_TRUE(parsed.has_value()) << i;
        EXPECT_EQ(*parsed, ease);
    }
    EXPECT_EQ(EaseName(eEase::OutBack), "OutBack");
    EXPECT_EQ(EaseFromName("InOutSine"), eEase::InOutSine);
}

TEST(Ease, UnknownNamesAndValues)
{
    EXPECT_FALSE(EaseFromName("outback").has_value()); // names are exact
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromName("Bogus").has_value());
    // A value outside the enum has an empty name but still evaluates, as OutQuad: 1 - (1 - 0.5)^2
    // = 0.75.
    const auto outside = static_cast<eEase>(200);
    EXPECT_TRUE(EaseName(outside).empty());
    EXPECT_FLOAT_EQ(Evaluate(outside, 0.5f), 0.75f);
}
} // namespace
