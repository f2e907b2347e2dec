#pragma once

#include <string_view>

namespace KestruneSDKSlim::Shop
{
// How a locked item is won: by a paid random draw, or by watching reward videos for that item.
enum class eItemUnlockMethod
{
    Random = 0,
    WatchAD = 1,
};

constexpr std::string_view ItemUnlockMethodName(eItemUnlockMethod i_Method)
{
    switch (i_Method)
    {
    case eItemUnlockMethod::Random:
        return "Random";
    case eItemUnlockMethod::WatchAD:
        return "WatchAD";
    }
    return "Unknown";
}
} // namespace KestruneSDKSlim::Shop
