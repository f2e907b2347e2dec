#pragma once

#include "engine/core/KeyframeCurve.h"

namespace KestruneSDKSlim
{
// Stored values are part of the configuration format.
enum class eRangeCurveMode
{
    Constant = 0,
    Curve = 1,
    TwoCurves = 2,
    TwoConstants = 3,
};

// A per-level (or per-round) tunable: a constant, a curve, or a band between two of either.
struct RangeCurve
{
    eRangeCurveMode Mode = eRangeCurveMode::Constant;
    // Scales the curve modes only; the constants are taken as authored.
    float Multiplier = 1.0f;
    float ConstantMin = 0.0f;
    float ConstantMax = 0.0f;
    Engine::KeyframeCurve CurveMin;
    Engine::KeyframeCurve CurveMax;

    // i_Blend in [0, 1] moves from the lower to the upper bound in the two-bound modes.
    float Evaluate(float i_Time, float i_Blend) const;
    // The upper bound.
    float Evaluate(float i_Time) const { return Evaluate(i_Time, 1.0f); }

    bool UsesCurveMin() const { return Mode == eRangeCurveMode::TwoCurves; }
    bool UsesCurveMax() const { return Mode == eRangeCurveMode::Curve || Mode == eRangeCurveMode::TwoCurves; }

    friend bool operator==(const RangeCurve&, const RangeCurve&) = default;
};
} // namespace KestruneSDKSlim
