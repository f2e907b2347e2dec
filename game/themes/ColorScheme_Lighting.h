#pragma once

#include "engine/core/Color.h"
#include "engine/render/RenderSettings.h"
#include "game/themes/ColorSchemeJson.h"
#include "game/themes/ColorScheme_Light.h"
#include "game/themes/ColorScheme_Section.h"

#include <vector>

namespace KestruneSDKSlim
{
// Ambient lighting and the scene lights a theme controls.
class ColorScheme_Lighting : public ColorScheme_Section
{
public:
    Engine::eAmbientMode AmbientLightMode = Engine::eAmbientMode::Trilight;
    // Ambient intensity in Skybox mode.
    float SkyboxMultiplier = 1.0f;
    Engine::Color SkyColor = Engine::Color::White();
    Engine::Color EquatorColor = Engine::Color::White();
    Engine::Color GroundColor = Engine::Color::White();
    // Flat mode.
    Engine::Color AmbientColor = Engine::Color::White();

    std::vector<ColorScheme_Light>& Lights() { return m_Lights; }
    const std::vector<ColorScheme_Light>& Lights() const { return m_Lights; }

    // The ambient mode and its colours (std::out_of_range for a mode the engine does not know),
    // then every named entry onto its scene light; entries without a name are dropped first.
    void ApplyTheme() override;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("AmbientLightMode", AmbientLightMode);
        i_V.Optional("SkyboxMultiplier", SkyboxMultiplier, CheckNotNegativeNumber{});
        i_V.Optional("SkyColor", SkyColor);
        i_V.Optional("EquatorColor", EquatorColor);
        i_V.Optional("GroundColor", GroundColor);
        i_V.Optional("AmbientColor", AmbientColor);
        i_V.Optional("m_Lights", m_Lights);
    }

private:
    std::vector<ColorScheme_Light> m_Lights;
};
} // namespace KestruneSDKSlim
