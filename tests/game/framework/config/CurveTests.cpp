/*
 * Pins the arithmetic of keyframe curves and of the range curves built on them. KeyframeCurve
 * interpolates between keys made of time, value, incoming and outgoing tangent. RangeCurve picks
 * by its mode between two constants and two such curves, and blends the lower and upper bound
 * where the mode uses both. The expected numbers are worked out by hand, so they do not depend on
 * the code under test.
 */
#include "engine/core/KeyframeCurve.h"
#include "game/framework/config/RangeCurve.h"

#include <gtest/gtest.h>

namespace KestruneSDKSlim
{
namespace
{
using Engine::Keyframe;
using Engine::KeyframeCurve;

TEST(KeyframeCurve, TangentsEqualToTheSlopeGiveAStraightLine)
{
    const KeyframeCurve curve(
        {{0.0f, 0.0f, 2.0f, 2.0f}, {2.0f, 4.0f, 2.0f, 2.0f}, {4.0f, 0.0f, -2.0f, -2.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
}

TEST(KeyframeCurve, HermiteBetweenKeysWithTangentsScaledBySegmentLength)
{
    // Flat tangents: the smoothstep 3s^2 - 2s^3.
    const KeyframeCurve flat({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625. Keys given without tangents are flat.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);

    // Both ends at 0, leaving with slope 1 over a segment of length 2: h10(0.5) * 2 * 1 = 0.25.
    const KeyframeCurve bump({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    // Without the scaling by segment length the result would be 0.125.
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 0.25f);
}

// The steep tangents make extrapolation visible: carried on at slope 5, time -10 would give -52
// instead of 3.
TEST(KeyframeCurve, HoldsTheEndValuesOutsideTheKeys)
{
    const KeyframeCurve curve({{1.0f, 3.0f, 5.0f, 5.0f}, {2.0f, 7.0f, 5.0f, 5.0f}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 7.0f);

    const KeyframeCurve single({{4.0f, 9.0f, 1.0f, 1.0f}});
    EXPECT_EQ(single.Evaluate(0.0f), 9.0f);
    EXPECT_EQ(single.Evaluate(8.0f), 9.0f);
}

TEST(KeyframeCurve, KeysAreKeptInTimeOrder)
{
    KeyframeCurve curve({{2.0f, 20.0f}, {0.0f, 0.0f}});
    curve.AddKey({1.0f, 5.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].Time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].Time, 1.0f);
    EXPECT_EQ(curve.Keys()[2].Time, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    // Two keys at one time make a step; evaluation never divides by their zero-length segment.
    curve.AddKey({1.0f, 8.0f});
    // At the shared time the key added last wins, 8 over 5.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 8.0f);
}

#ifndef NDEBUG
// A curve needs at least one key before it is evaluated. The check is an assertion, which NDEBUG
// removes, hence the guard around this test.
TEST(KeyframeCurveDeathTest, EvaluatingAnEmptyCurveAsserts)
{
    const KeyframeCurve empty;
    EXPECT_DEATH(empty.Evaluate(0.0f), "empty curve");
}
#endif

// Blend runs from 0 at the lower bound to 1 at the upper; the single-bound modes ignore it.
struct RangeCurveCase
{
    const char* Name;
    eRangeCurveMode Mode;
    float Time;
    float Blend;
    float Expected;
};

class RangeCurveModes : public ::testing::TestWithParam<RangeCurveCase>
{
protected:
    // Fills all four bounds whatever the mode, so reading the wrong one gives a wrong number
    // rather than a zero.
    static RangeCurve Make(eRangeCurveMode i_Mode)
    {
        RangeCurve curve;
        curve.Mode = i_Mode;
        curve.Multiplier = 2.0f;
        curve.ConstantMin = 1.0f;
        curve.ConstantMax = 5.0f;
        // Straight lines: lower 0 -> 10, upper 10 -> 30 over times 0 -> 10.
        curve.CurveMin = KeyframeCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {10.0f, 10.0f, 1.0f, 1.0f}});
        curve.CurveMax = KeyframeCurve({{0.0f, 10.0f, 2.0f, 2.0f}, {10.0f, 30.0f, 2.0f, 2.0f}});
        return curve;
    }
};

TEST_P(RangeCurveModes, Evaluate)
{
    const RangeCurveCase& c = GetParam();
    EXPECT_FLOAT_EQ(Make(c.Mode).Evaluate(c.Time, c.Blend), c.Expected);
}

// At time 5 the curves hold 5 and 20, doubled by the multiplier to 10 and 40; a quarter of the way
// is 10 + 0.25 * 30 = 17.5.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeCurveModes,
    ::testing::Values(
        // The upper constant, unscaled, whatever the blend.
        RangeCurveCase{"ConstantIsUpper", eRangeCurveMode::Constant, 3.0f, 0.0f, 5.0f},
        RangeCurveCase{"CurveIsUpperTimesMultiplier", eRangeCurveMode::Curve, 5.0f, 0.0f, 40.0f},
        RangeCurveCase{"TwoCurvesAtLower", eRangeCurveMode::TwoCurves, 5.0f, 0.0f, 10.0f},
        RangeCurveCase{"TwoCurvesQuarter", eRangeCurveMode::TwoCurves, 5.0f, 0.25f, 17.5f},
        RangeCurveCase{"TwoCurvesAtUpper", eRangeCurveMode::TwoCurves, 5.0f, 1.0f, 40.0f},
        // Constants are never scaled.
        RangeCurveCase{"TwoConstantsAtLower", eRangeCurveMode::TwoConstants, 0.0f, 0.0f, 1.0f},
        RangeCurveCase{"TwoConstantsHalf", eRangeCurveMode::TwoConstants, 0.0f, 0.5f, 3.0f}),
    [](const ::testing::TestParamInfo<RangeCurveCase>& i_Info) { return std::string(i_Info.param.Name); });

// Leaving out the blend must act like a blend of 1 in the modes with two bounds.
TEST(RangeCurve, EvaluatingAtATimeAloneReadsTheUpperBound)
{
    RangeCurve curve;
    curve.Mode = eRangeCurveMode::TwoConstants;
    curve.ConstantMin = 2.0f;
    curve.ConstantMax = 6.0f;
    EXPECT_EQ(curve.Evaluate(0.0f), 6.0f);
    curve.Mode = eRangeCurveMode::TwoCurves;
    curve.CurveMin = KeyframeCurve({{0.0f, 1.0f}});
    curve.CurveMax = KeyframeCurve({{0.0f, 9.0f}});
    EXPECT_EQ(curve.Evaluate(0.0f), 9.0f);
}
} // namespace
} // namespace KestruneSDKSlim
