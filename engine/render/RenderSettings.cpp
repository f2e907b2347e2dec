/*
 * Turns the stored ambient and fog settings into a colour for one surface normal or a visibility
 * for one distance; the queries change nothing.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace Engine
{
namespace
{
Color Mix(const Color& a, const Color& b, float t)
{
    return a + (b - a) * t;
}
} // namespace

RenderSettings& RenderSettings::Current()
{
    static RenderSettings settings;
    return settings;
}

Color RenderSettings::AmbientFor(Vector3 i_Normal) const
{
    switch (AmbientMode)
    {
    case eAmbientMode::Skybox:
    case eAmbientMode::Trilight:
    {
        // A normal with y 0.25 mixes a quarter of the sky colour into the equator colour; the
        // clamp stops an overlong normal from overshooting either end.
        const float up = std::clamp(i_Normal.y, -1.0f, 1.0f);
        const Color c = up >= 0.0f ? Mix(AmbientEquatorColor, AmbientSkyColor, up)
                                   : Mix(AmbientEquatorColor, AmbientGroundColor, -up);
        if (AmbientMode == eAmbientMode::Trilight)
            return c;
        // Alpha is left out of the scaling.
        return {c.r * AmbientIntensity, c.g * AmbientIntensity, c.b * AmbientIntensity, c.a};
    }
    case eAmbientMode::Flat:
    case eAmbientMode::Custom:
        break;
    }
    return AmbientLight;
}

float RenderSettings::FogVisibility(float i_Distance) const
{
    if (!Fog)
        return 1.0f;
    // A zero or inverted range is a wall at the start distance rather than a division by zero.
    if (FogEndDistance <= FogStartDistance)
        return i_Distance < FogStartDistance ? 1.0f : 0.0f;
    // With a range of 100 to 300, distance 150 gives 150 / 200 = 0.75.
    return std::clamp((FogEndDistance - i_Distance) / (FogEndDistance - FogStartDistance), 0.0f, 1.0f);
}
} // namespace Engine
