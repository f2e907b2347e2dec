#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

namespace Engine
{
// Where ambient light comes from. The numbers are the ones colour themes store.
enum class eAmbientMode
{
    Skybox = 0,   // the sky gradient (sky, equator, ground colours) scaled by AmbientIntensity
    Trilight = 1, // sky colour from above, equator colour from the sides, ground colour from below
    Flat = 3,     // AmbientLight from every direction
    Custom = 4,   // no ambient source of its own here: falls back to AmbientLight
};

// The scene-wide look the renderer draws with: ambient light and linear distance fog. Plain data;
// the colour themes write it, the renderer reads it every frame.
struct RenderSettings
{
    eAmbientMode AmbientMode = eAmbientMode::Trilight;
    Color AmbientSkyColor{0.55f, 0.62f, 0.75f, 1.0f};
    Color AmbientEquatorColor{0.35f, 0.37f, 0.40f, 1.0f};
    Color AmbientGroundColor{0.18f, 0.16f, 0.14f, 1.0f};
    Color AmbientLight{0.4f, 0.4f, 0.4f, 1.0f};
    float AmbientIntensity = 1.0f;

    bool Fog = false;
    Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float FogStartDistance = 0.0f;
    float FogEndDistance = 300.0f;

    // The settings of the running game.
    static RenderSettings& Current();

    // Ambient light reaching a surface that faces i_Normal (unit length).
    Color AmbientFor(Vector3 i_Normal) const;
    // How much of a surface's own colour survives the fog at i_Distance: 1 up to the start
    // distance, falling linearly to 0 at the end distance; always 1 with fog off.
    float FogVisibility(float i_Distance) const;
};
} // namespace Engine
