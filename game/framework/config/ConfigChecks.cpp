#include "game/framework/config/ConfigChecks.h"

#include <sstream>

namespace KestruneSDKSlim
{
std::optional<std::string> CheckPositive::operator()(int i_Value) const
{
    if (i_Value <= 0)
        return "expected an integer greater than 0, got " + std::to_string(i_Value);
    return std::nullopt;
}

std::optional<std::string> CheckPositive::operator()(float i_Value) const
{
    if (!(i_Value > 0.0f))
    {
        std::ostringstream text;
        text << "expected a number greater than 0, got " << i_Value;
        return text.str();
    }
    return std::nullopt;
}

std::optional<std::string> CheckPowerOfTenExponent::operator()(int i_Value) const
{
    // 10^9 is the largest power of ten an int holds.
    if (i_Value < 0 || i_Value > 9)
        return "expected an integer from 0 to 9, got " + std::to_string(i_Value);
    return std::nullopt;
}

std::optional<std::string> CheckBothCurves::operator()(const RangeCurve& i_Curve) const
{
    if (i_Curve.CurveMin.IsEmpty() || i_Curve.CurveMax.IsEmpty())
        return std::string("expected both curveMin and curveMax to have keys (the level build always blends "
                           "the two curves, whatever the mode)");
    return std::nullopt;
}
} // namespace KestruneSDKSlim
