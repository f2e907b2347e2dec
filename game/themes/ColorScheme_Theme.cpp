/*
 * Applies a theme's sections in turn; an exception from Lighting leaves the later ones unapplied.
 */
#include "game/themes/ColorScheme_Theme.h"

namespace KestruneSDKSlim
{
void ColorScheme_Theme::ApplyTheme()
{
    Lighting.ApplyTheme();
    Fog.ApplyTheme();
    Materials.ApplyTheme();
    Custom.ApplyTheme();
}
} // namespace KestruneSDKSlim
