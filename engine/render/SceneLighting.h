#pragma once

#include "engine/core/MathTypes.h"

namespace Engine
{
class Light;
struct RenderSettings;

// The lighting uniforms of one frame, worked out on the CPU from the render settings and the
// scene's directional light. Ambient is always three colours (sky, equator, ground) so one shader
// serves every mode: flat and custom give the same colour thrice, skybox scales the gradient.
struct SceneLighting
{
    Vector3 LightDirection{0.0f, -1.0f, 0.0f}; // where the light travels, unit length
    Vector3 LightColor{0.0f};                  // colour times intensity; black without a light
    bool Shadows = false;
    Vector3 AmbientSky{0.0f};
    Vector3 AmbientEquator{0.0f};
    Vector3 AmbientGround{0.0f};
    bool Fog = false;
    Vector3 FogColor{0.0f};
    float FogStart = 0.0f;
    float FogEnd = 1.0f;

    // i_Light may be null (no light in the scene) or disabled by its caller's choice.
    static SceneLighting From(const RenderSettings& i_Settings, const Light* i_Light);
};
} // namespace Engine
