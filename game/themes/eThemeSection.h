/*
 * Numbers the theme sections in the order ColorScheme_Theme applies them.
 */
#pragma once

namespace KestruneSDKSlim
{
enum class eThemeSection
{
    Lighting = 0,
    Fog = 1,
    Materials = 2,
    Custom = 3,
};
} // namespace KestruneSDKSlim
