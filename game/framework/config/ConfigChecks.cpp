#include "game/framework/config/ConfigChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace KestruneSDKSlim
{
namespace
{
// Where a curve, scaled by a multiplier, first leaves a band of values. A curve holds its first and
// last values outside its keys, so its values are those of its keys and, between two keys, the
// extremes of the cubic joining them: both are found exactly, nothing is sampled.
struct CurveExcursion
{
    enum class eKind
    {
        Key,     // a key's value
        Segment, // between two keys: their tangents overshoot
        Span,    // two keys too far apart in time for the curve to be evaluated
    };

    eKind Kind = eKind::Key;
    // The curve's own value there, before the multiplier.
    double Value = 0.0;
    // The key's time, or the segment's first and last key times.
    float Time = 0.0f;
    float EndTime = 0.0f;
};

// One piece of the curve over s in [0, 1]; the tangents are already scaled by the piece's length.
struct Segment
{
    double V0 = 0.0;
    double V1 = 0.0;
    double M0 = 0.0;
    double M1 = 0.0;
};

double ValueAt(const Segment& i_Segment, double i_S)
{
    const double s2 = i_S * i_S;
    const double s3 = s2 * i_S;
    return (2.0 * s3 - 3.0 * s2 + 1.0) * i_Segment.V0 + (s3 - 2.0 * s2 + i_S) * i_Segment.M0 +
           (-2.0 * s3 + 3.0 * s2) * i_Segment.V1 + (s3 - s2) * i_Segment.M1;
}

// Where the segment's slope is zero strictly inside it: the only places, besides its keys, where it
// can peak.
int TurningPoints(const Segment& i_Segment, double (&o_S)[2])
{
    const double a = 6.0 * i_Segment.V0 + 3.0 * i_Segment.M0 - 6.0 * i_Segment.V1 + 3.0 * i_Segment.M1;
    const double b = -6.0 * i_Segment.V0 - 4.0 * i_Segment.M0 + 6.0 * i_Segment.V1 - 2.0 * i_Segment.M1;
    const double c = i_Segment.M0;
    int count = 0;
    auto keep = [&](double i_S)
    {
        if (i_S > 0.0 && i_S < 1.0)
            o_S[count++] = i_S;
    };
    if (a == 0.0)
    {
        if (b != 0.0)
            keep(-c / b);
        return count;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return 0;
    // The form that loses no precision when a is tiny next to b.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    if (q != 0.0)
    {
        keep(q / a);
        keep(c / q);
    }
    return count;
}

// Nothing when every value times i_Multiplier lies in [i_Min, i_Max]. Inside a segment a tiny
// rounding excess is allowed: a straight line between two keys on the bounds stays on them.
std::optional<CurveExcursion> FindCurveExcursion(const Engine::KeyframeCurve& i_Curve, double i_Multiplier,
                                                 double i_Min, double i_Max)
{
    using eKind = CurveExcursion::eKind;
    const double slack = 1e-5 * std::max({1.0, std::fabs(i_Min), std::fabs(i_Max)});
    auto inside = [&](double i_Value, double i_Slack)
    {
        const double scaled = i_Value * i_Multiplier;
        return scaled >= i_Min - i_Slack && scaled <= i_Max + i_Slack;
    };

    const auto& keys = i_Curve.Keys();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const Engine::Keyframe& k0 = keys[i];
        if (!inside(k0.Value, 0.0))
            return CurveExcursion{eKind::Key, k0.Value, k0.Time, k0.Time};
        if (i + 1 == keys.size())
            break;
        const Engine::Keyframe& k1 = keys[i + 1];
        // The same float subtraction as the evaluation: beyond a float's range it gives no curve.
        const float length = k1.Time - k0.Time;
        if (!std::isfinite(length))
            return CurveExcursion{eKind::Span, 0.0, k0.Time, k1.Time};
        if (length == 0.0f)
            continue; // a step: never evaluated between its two keys
        const Segment segment{k0.Value, k1.Value, static_cast<double>(k0.OutTangent) * length,
                              static_cast<double>(k1.InTangent) * length};
        double turns[2];
        const int count = TurningPoints(segment, turns);
        for (int t = 0; t < count; ++t)
        {
            const double value = ValueAt(segment, turns[t]);
            if (!inside(value, slack))
                return CurveExcursion{eKind::Segment, value, k0.Time, k1.Time};
        }
    }
    return std::nullopt;
}

// Whole numbers as a designer writes them (2147483648, not 2.14748e+09); others to six digits.
std::string FormatNumber(double i_Value)
{
    char text[40];
    if (i_Value == 0.0)
        return "0";
    if (std::fabs(i_Value) < 1e15 && i_Value == std::floor(i_Value))
        std::snprintf(text, sizeof(text), "%.0f", i_Value);
    else
        std::snprintf(text, sizeof(text), "%.6g", i_Value);
    return text;
}

std::string Band(float i_Min, float i_Max)
{
    return "from " + FormatNumber(i_Min) + " to " + FormatNumber(i_Max);
}

std::string NumberOutside(float i_Min, float i_Max, float i_Value)
{
    return "expected a number " + Band(i_Min, i_Max) + ", got " + FormatNumber(i_Value);
}

std::optional<ValueProblem> ConstantPart(const char* i_Name, float i_Value, float i_Min, float i_Max)
{
    if (i_Value >= i_Min && i_Value <= i_Max)
        return std::nullopt;
    return ValueProblem{std::string(".") + i_Name, NumberOutside(i_Min, i_Max, i_Value)};
}

std::string Where(const CurveExcursion& i_Excursion)
{
    if (i_Excursion.Kind == CurveExcursion::eKind::Key)
        return "at the key of time " + FormatNumber(i_Excursion.Time);
    return "between the keys of times " + FormatNumber(i_Excursion.Time) + " and " +
           FormatNumber(i_Excursion.EndTime);
}

// i_Name is the curve's key inside the range curve ("curveMax"). A multiplier other than 1 is
// blamed when the curve alone stays within the bounds.
std::optional<ValueProblem> CurvePart(const std::string& i_Name, const Engine::KeyframeCurve& i_Curve,
                                      float i_Multiplier, float i_Min, float i_Max)
{
    const auto excursion = FindCurveExcursion(i_Curve, i_Multiplier, i_Min, i_Max);
    if (!excursion)
        return std::nullopt;
    const std::string subPath = "." + i_Name;
    if (excursion->Kind == CurveExcursion::eKind::Span)
        return ValueProblem{subPath, "expected keys less than " + FormatNumber(3.4e38) +
                                         " apart in time, got times " + FormatNumber(excursion->Time) +
                                         " and " + FormatNumber(excursion->EndTime)};

    const double scaled = excursion->Value * i_Multiplier;
    const bool curveAloneFits = excursion->Value >= i_Min && excursion->Value <= i_Max;
    if (i_Multiplier != 1.0f && curveAloneFits)
        return ValueProblem{".multiplier", "expected a multiplier that keeps " + i_Name + " " +
                                               Band(i_Min, i_Max) + ", got " + FormatNumber(i_Multiplier) +
                                               " (it gives " + FormatNumber(scaled) + " " +
                                               Where(*excursion) + ")"};

    std::string message = "expected every value " + Band(i_Min, i_Max);
    if (i_Multiplier != 1.0f)
        message += " with the multiplier " + FormatNumber(i_Multiplier);
    message += ", got " + FormatNumber(excursion->Value);
    if (i_Multiplier != 1.0f)
        message += " (" + FormatNumber(scaled) + " with it)";
    message += " " + Where(*excursion);
    if (excursion->Kind == CurveExcursion::eKind::Segment)
        message += " (their tangents overshoot)";
    return ValueProblem{subPath, std::move(message)};
}
} // namespace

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

std::optional<std::string> CheckIntBetween::operator()(int i_Value) const
{
    if (i_Value < Min || i_Value > Max)
        return "expected an integer from " + std::to_string(Min) + " to " + std::to_string(Max) + ", got " +
               std::to_string(i_Value);
    return std::nullopt;
}

std::optional<std::string> CheckNumberBetween::operator()(float i_Value) const
{
    if (i_Value >= Min && i_Value <= Max)
        return std::nullopt;
    return NumberOutside(Min, Max, i_Value);
}

std::optional<ValueProblem> CheckNumberBetween::operator()(const MinMaxRange& i_Range) const
{
    if (auto problem = (*this)(i_Range.Min))
        return ValueProblem{"[0]", std::move(*problem)};
    if (auto problem = (*this)(i_Range.Max))
        return ValueProblem{"[1]", std::move(*problem)};
    return std::nullopt;
}

std::optional<ValueProblem> CheckNumberBetween::operator()(const RangeCurve& i_Curve) const
{
    switch (i_Curve.Mode)
    {
    case eRangeCurveMode::Constant:
        return ConstantPart("constantMax", i_Curve.ConstantMax, Min, Max);
    case eRangeCurveMode::TwoConstants:
        if (auto problem = ConstantPart("constantMin", i_Curve.ConstantMin, Min, Max))
            return problem;
        return ConstantPart("constantMax", i_Curve.ConstantMax, Min, Max);
    case eRangeCurveMode::Curve:
        return CurvePart("curveMax", i_Curve.CurveMax, i_Curve.Multiplier, Min, Max);
    case eRangeCurveMode::TwoCurves:
        if (auto problem = CurvePart("curveMin", i_Curve.CurveMin, i_Curve.Multiplier, Min, Max))
            return problem;
        return CurvePart("curveMax", i_Curve.CurveMax, i_Curve.Multiplier, Min, Max);
    }
    return ValueProblem{".mode", "expected a known mode"};
}

std::optional<ValueProblem> CheckTwoCurvesBetween::operator()(const RangeCurve& i_Curve) const
{
    if (i_Curve.CurveMin.IsEmpty() || i_Curve.CurveMax.IsEmpty())
        return AsValueProblem("expected both curveMin and curveMax to have keys (the level build always "
                              "blends the two curves, whatever the mode)");
    if (auto problem = CurvePart("curveMin", i_Curve.CurveMin, i_Curve.Multiplier, Min, Max))
        return problem;
    return CurvePart("curveMax", i_Curve.CurveMax, i_Curve.Multiplier, Min, Max);
}
} // namespace KestruneSDKSlim
