#pragma once

#include "game/framework/config/MinMaxRange.h"
#include "game/framework/config/RangeCurve.h"

#include <optional>
#include <string>
#include <utility>

namespace KestruneSDKSlim
{
// Value rules a loader enforces beyond the type of a field. Each returns the expectation that was
// not met, or nothing. Blocks pass them to their Visit declarations.

// A rule broken inside a value, named by its path below the field (".multiplier", "[1]").
struct ValueProblem
{
    std::string SubPath;
    std::string Message;
};

inline ValueProblem AsValueProblem(std::string i_Message)
{
    return {std::string(), std::move(i_Message)};
}
inline ValueProblem AsValueProblem(ValueProblem i_Problem)
{
    return i_Problem;
}

struct NoCheck
{
    template <typename T> std::optional<std::string> operator()(const T&) const { return std::nullopt; }
};

struct CheckPositive
{
    std::optional<std::string> operator()(int i_Value) const;
    std::optional<std::string> operator()(float i_Value) const;
};

// An exponent of ten whose power still fits an int (the rounding step of an amount).
struct CheckPowerOfTenExponent
{
    std::optional<std::string> operator()(int i_Value) const;
};

struct CheckNotEmpty
{
    template <typename C> std::optional<std::string> operator()(const C& i_Values) const
    {
        if (i_Values.empty())
            return std::string("expected a non-empty array");
        return std::nullopt;
    }
};

// What the game can play: a count it allocates or loops on, a duration it waits for. The bounds
// are written into the message so a designer sees what is allowed.
struct CheckIntBetween
{
    int Min = 0;
    int Max = 0;

    std::optional<std::string> operator()(int i_Value) const;
};

// The same for numbers: a single one, both ends of a (min, max) range, or every value a range curve
// can give (its constants, or its keys and what its tangents make between them).
struct CheckNumberBetween
{
    float Min = 0.0f;
    float Max = 0.0f;

    std::optional<std::string> operator()(float i_Value) const;
    std::optional<ValueProblem> operator()(const MinMaxRange& i_Range) const;
    // Whatever the curve's mode reads, at any time and any blend, multiplier included.
    std::optional<ValueProblem> operator()(const RangeCurve& i_Curve) const;
};

// For the curves the level build always blends as two curves, whatever the mode: both curves must
// have keys, and every blend of them, times the multiplier, must stay within the bounds.
struct CheckTwoCurvesBetween
{
    float Min = 0.0f;
    float Max = 0.0f;

    std::optional<ValueProblem> operator()(const RangeCurve& i_Curve) const;
};

// Two rules on one field; the first one broken is reported.
template <typename First, typename Second> struct CheckBoth
{
    First FirstCheck;
    Second SecondCheck;

    template <typename T> std::optional<ValueProblem> operator()(const T& i_Value) const
    {
        if (auto problem = FirstCheck(i_Value))
            return AsValueProblem(std::move(*problem));
        if (auto problem = SecondCheck(i_Value))
            return AsValueProblem(std::move(*problem));
        return std::nullopt;
    }
};
template <typename First, typename Second> CheckBoth(First, Second) -> CheckBoth<First, Second>;

// The bounds shared by the blocks. Generous for designers, safe for the game: nothing waits longer
// than a minute, and no count reaches what would stall a level.
inline constexpr float k_MaxConfigSeconds = 60.0f;
inline constexpr CheckNumberBetween k_CheckSeconds{0.0f, k_MaxConfigSeconds};
// A phase or period that repeats: zero would flip it every frame.
inline constexpr CheckNumberBetween k_CheckPeriodSeconds{0.1f, k_MaxConfigSeconds};
inline constexpr CheckNumberBetween k_CheckFraction{0.0f, 1.0f};
} // namespace KestruneSDKSlim
