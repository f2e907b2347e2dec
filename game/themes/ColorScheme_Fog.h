/*
 * Holds one theme's fog values and writes them to the engine's render settings when applied. The
 * initialisers are the values a new section starts with, and Visit declares each field optional.
 */
#pragma once

#include "engine/core/Color.h"
#include "game/themes/ColorScheme_Section.h"

namespace KestruneSDKSlim
{
// Linear fog.
class ColorScheme_Fog : public ColorScheme_Section
{
public:
    static constexpr const char* SectionName = "Fog";

    bool Enabled = true;
    Engine::Color Color{0.5333334f, 0.9019608f, 1.0f, 1.0f};
    float Start = 50.0f;
    float End = 200.0f;

    void ApplyTheme() override;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("Enabled", Enabled);
        i_V.Optional("Color", Color);
        i_V.Optional("Start", Start);
        i_V.Optional("End", End);
    }
};
} // namespace KestruneSDKSlim
