#pragma once

#include "game/framework/config/RangeCurve.h"

#include <optional>
#include <string>

namespace KestruneSDKSlim
{
// Value rules a loader enforces beyond the type of a field. Each returns the expectation that was
// not met, or nothing. Blocks pass them to their Visit declarations.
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

// For curves whose mode the game overrides with two curves before reading them.
struct CheckBothCurves
{
    std::optional<std::string> operator()(const RangeCurve& i_Curve) const;
};
} // namespace KestruneSDKSlim
