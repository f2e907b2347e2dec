/*
 * Combines and tests service bits, so a single value can switch several services on.
 */
#pragma once

namespace KestruneSDKSlim
{
// Which analytics services the manager drives; bit flags.
enum class eAnalyticsServices : int
{
    None = 0,
    GoogleAnalytics = 4,
    Firebase = 8,
    GameAnalytics = 16,
    Facebook = 32,
    // 4 + 8 + 16 + 32, so a new bit must be added here too.
    ALL = 60,
};

constexpr eAnalyticsServices operator|(eAnalyticsServices i_A, eAnalyticsServices i_B)
{
    return static_cast<eAnalyticsServices>(static_cast<int>(i_A) | static_cast<int>(i_B));
}
constexpr eAnalyticsServices operator&(eAnalyticsServices i_A, eAnalyticsServices i_B)
{
    return static_cast<eAnalyticsServices>(static_cast<int>(i_A) & static_cast<int>(i_B));
}
constexpr bool HasFlag(eAnalyticsServices i_Set, eAnalyticsServices i_Flag)
{
    // Without the second test None would count as set, since x & 0 equals 0 for every x.
    return (i_Set & i_Flag) == i_Flag && i_Flag != eAnalyticsServices::None;
}
} // namespace KestruneSDKSlim
