#pragma once

#include "engine/core/Color.h"
#include "game/themes/ColorSchemeJson.h"
#include "game/themes/ColorScheme_Section.h"

namespace KestruneSDKSlim
{
// The game's own part of a theme. Applying it does nothing: the arena reads it when it builds a
// level (the main light's colour and intensity, and whether it rains).
class ColorScheme_Custom : public ColorScheme_Section
{
public:
    bool IsUseRain = false;
    Engine::Color LightColor = Engine::Color::White();
    float LightIntensity = 1.0f;

    void ApplyTheme() override {}

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("IsUseRain", IsUseRain);
        i_V.Required("LightColor", LightColor);
        i_V.Required("LightIntensity", LightIntensity, CheckNotNegativeNumber{});
    }
};
} // namespace KestruneSDKSlim
