/*
 * Copies the section's four values into the current render settings, replacing whatever fog was
 * set there before.
 */
#include "game/themes/ColorScheme_Fog.h"

#include "engine/render/RenderSettings.h"

namespace KestruneSDKSlim
{
void ColorScheme_Fog::ApplyTheme()
{
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    settings.Fog = Enabled;
    settings.FogColor = Color;
    settings.FogStartDistance = Start;
    settings.FogEndDistance = End;
}
} // namespace KestruneSDKSlim
