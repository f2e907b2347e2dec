#pragma once

#include "game/framework/config/RangeCurve.h"

// A per-level curve that reads i_Value everywhere, in the two-curve mode the level build forces
// on the grid and bot curves.
inline KestruneSDKSlim::RangeCurve ConstantCurve(float i_Value)
{
    KestruneSDKSlim::RangeCurve curve;
    curve.Mode = KestruneSDKSlim::eRangeCurveMode::TwoCurves;
    curve.ConstantMin = curve.ConstantMax = i_Value;
    curve.CurveMin = Engine::KeyframeCurve({{0.0f, i_Value, 0.0f, 0.0f}});
    curve.CurveMax = Engine::KeyframeCurve({{0.0f, i_Value, 0.0f, 0.0f}});
    return curve;
}
