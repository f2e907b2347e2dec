/*
 * Evaluates a tunable according to its mode, blending between two bounds where the mode has them
 * and scaling curve results only.
 */
#include "game/framework/config/RangeCurve.h"

#include "engine/core/Assert.h"

namespace KestruneSDKSlim
{
namespace
{
float Lerp(float i_A, float i_B, float i_T)
{
    // Not clamped: a blend outside 0 to 1 would extrapolate past the bounds.
    return i_A + (i_B - i_A) * i_T;
}
} // namespace

float RangeCurve::Evaluate(float i_Time, float i_Blend) const
{
    switch (Mode)
    {
    case eRangeCurveMode::Constant:
        return ConstantMax;
    case eRangeCurveMode::Curve:
        return CurveMax.Evaluate(i_Time) * Multiplier;
    case eRangeCurveMode::TwoCurves:
        // Blends first, then scales: bounds 4 and 8 at blend 0.25 give 5, and a multiplier of 2
        // makes it 10.
        return Lerp(CurveMin.Evaluate(i_Time), CurveMax.Evaluate(i_Time), i_Blend) * Multiplier;
    case eRangeCurveMode::TwoConstants:
        return Lerp(ConstantMin, ConstantMax, i_Blend);
    }
    // Reached only when Mode holds a value outside the enum.
    KS_ASSERT(false, "unknown range curve mode");
    return ConstantMax;
}
} // namespace KestruneSDKSlim
