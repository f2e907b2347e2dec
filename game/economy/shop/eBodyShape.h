/*
 * Lists the body shapes and gives each its text.
 */
#pragma once

#include <string_view>

namespace KestruneSDKSlim::Shop
{
// The body proportions a skin is modelled with.
enum class eBodyShape
{
    Regular = 0,
    Slim = 1,
    Stocky = 2,
    Tall = 3,
};

constexpr std::string_view BodyShapeName(eBodyShape i_Shape)
{
    switch (i_Shape)
    {
    case eBodyShape::Regular:
        return "Regular";
    case eBodyShape::Slim:
        return "Slim";
    case eBodyShape::Stocky:
        return "Stocky";
    case eBodyShape::Tall:
        return "Tall";
    }
    // Reached only by a value outside the enumerators, such as 4 cast to the enum.
    return "Unknown";
}
} // namespace KestruneSDKSlim::Shop
