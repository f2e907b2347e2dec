#pragma once

#include "game/themes/ColorScheme_Custom.h"
#include "game/themes/ColorScheme_Fog.h"
#include "game/themes/ColorScheme_Lighting.h"
#include "game/themes/ColorScheme_Materials.h"

#include <string>

namespace KestruneSDKSlim
{
// One named look of the scene: lighting, fog, material values and the game's own section.
class ColorScheme_Theme
{
public:
    ColorScheme_Theme() = default;
    explicit ColorScheme_Theme(int i_ColorID) : ColorID(i_ColorID), Materials(0) {}

    // Unique among the themes of the asset.
    int ColorID = 0;
    std::string Name;
    // Takes part in next / previous / random / first selection.
    bool UsedDuringGame = true;
    ColorScheme_Lighting Lighting;
    ColorScheme_Fog Fog;
    ColorScheme_Materials Materials;
    ColorScheme_Custom Custom;

    // Lighting, fog, materials, custom, in that order.
    void ApplyTheme();

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("ColorID", ColorID);
        i_V.Required("Name", Name);
        i_V.Optional("UsedDuringGame", UsedDuringGame);
        i_V.Required("Lighting", Lighting);
        i_V.Optional("Fog", Fog);
        i_V.Optional("Materials", Materials);
        i_V.Required("Custom", Custom);
    }
};
} // namespace KestruneSDKSlim
