/*
 * Copies the theme's ambient settings into the engine's current render settings, then pushes the
 * lights onto the scene. The ambient mode decides which fields are copied, so the engine keeps its
 * earlier values for the fields of the other modes.
 */
#include "game/themes/ColorScheme_Lighting.h"

#include <stdexcept>
#include <string>

namespace KestruneSDKSlim
{
void ColorScheme_Lighting::ApplyTheme()
{
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    switch (AmbientLightMode)
    {
    case Engine::eAmbientMode::Skybox:
        settings.AmbientMode = AmbientLightMode;
        settings.AmbientIntensity = SkyboxMultiplier;
        break;
    case Engine::eAmbientMode::Trilight:
        settings.AmbientMode = AmbientLightMode;
        settings.AmbientSkyColor = SkyColor;
        settings.AmbientEquatorColor = EquatorColor;
        settings.AmbientGroundColor = GroundColor;
        break;
    case Engine::eAmbientMode::Flat:
        settings.AmbientMode = AmbientLightMode;
        settings.AmbientLight = AmbientColor;
        break;
    case Engine::eAmbientMode::Custom:
        settings.AmbientMode = AmbientLightMode;
        break;
    default:
        // A value such as 2 ends here, before the light list is pruned, renumbered or applied.
        throw std::out_of_range("ambient light mode " + std::to_string(static_cast<int>(AmbientLightMode)) +
                                " is not one of Skybox (0), Trilight (1), Flat (3), Custom (4)");
    }

    // Walking from the back means an erase shifts only entries that were already checked.
    for (size_t i = m_Lights.size(); i-- > 0;)
        if (m_Lights[i].Name.empty())
            m_Lights.erase(m_Lights.begin() + static_cast<std::ptrdiff_t>(i));
    // IDs follow the pruning so that they match the final positions: with names "a", "", "c", the
    // last light gets ID 1.
    for (size_t i = 0; i < m_Lights.size(); ++i)
    {
        m_Lights[i].SetID(static_cast<int>(i));
        m_Lights[i].ApplyTheme();
    }
}
} // namespace KestruneSDKSlim
