#pragma once

namespace KestruneSDKSlim
{
// Where the scene's ambient light comes from; the values are the engine's ambient-source ones.
enum class eAmbientLightMode
{
    Skybox = 0,
    Trilight = 1,
    Flat = 3,
    Custom = 4,
};
} // namespace KestruneSDKSlim
