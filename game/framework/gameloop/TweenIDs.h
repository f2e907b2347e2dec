#pragma once

#include <span>
#include <vector>

namespace KestruneSDKSlim
{
// Integer tween ids. A game reset kills every running tween except those whose id is in the
// exclusion list: the framework's and the game's lists, in that order.
struct TweenIDsBase
{
    static constexpr int RateUsRays = -100;
    static constexpr int NoKillOnReset = -90;
    static constexpr int Default = -80;
    static constexpr int IdsBase[] = {RateUsRays, NoKillOnReset};
};

struct TweenIDs : TweenIDsBase
{
    static constexpr int Example = 1;
    static constexpr int Ids[] = {Example};

    // Built on first use and kept.
    static std::span<const int> ExclusionList();
};
} // namespace KestruneSDKSlim
