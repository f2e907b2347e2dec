#include "engine/render/SceneLighting.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <glm/geometric.hpp>

namespace Engine
{
namespace
{
Vector3 Rgb(const Color& i_Color)
{
    return {i_Color.r, i_Color.g, i_Color.b};
}
} // namespace

SceneLighting SceneLighting::From(const RenderSettings& i_Settings, const Light* i_Light)
{
    SceneLighting lighting;
    if (i_Light)
    {
        const Vector3 direction = i_Light->Direction();
        const float length = glm::length(direction);
        if (length > 1e-6f)
            lighting.LightDirection = direction / length;
        lighting.LightColor = Rgb(i_Light->GetColor()) * i_Light->Intensity();
        lighting.Shadows = i_Light->Shadows();
    }
    // Sampling the settings' own ambient rule keeps one definition of each mode.
    lighting.AmbientSky = Rgb(i_Settings.AmbientFor({0.0f, 1.0f, 0.0f}));
    lighting.AmbientEquator = Rgb(i_Settings.AmbientFor({1.0f, 0.0f, 0.0f}));
    lighting.AmbientGround = Rgb(i_Settings.AmbientFor({0.0f, -1.0f, 0.0f}));
    lighting.Fog = i_Settings.Fog;
    lighting.FogColor = Rgb(i_Settings.FogColor);
    lighting.FogStart = i_Settings.FogStartDistance;
    // The shader divides by the range: an empty or inverted one becomes a wall at the start.
    lighting.FogEnd = i_Settings.FogEndDistance > i_Settings.FogStartDistance
                          ? i_Settings.FogEndDistance
                          : i_Settings.FogStartDistance + 1e-3f;
    return lighting;
}
} // namespace Engine
