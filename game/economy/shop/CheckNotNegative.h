#pragma once

#include <optional>
#include <string>

namespace KestruneSDKSlim::Shop
{
// Load rule for counts and level numbers of the catalogue.
struct CheckNotNegative
{
    std::optional<std::string> operator()(int i_Value) const
    {
        if (i_Value < 0)
            return "expected an integer >= 0, got " + std::to_string(i_Value);
        return std::nullopt;
    }
};
} // namespace KestruneSDKSlim::Shop
