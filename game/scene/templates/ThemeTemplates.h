#pragma once

namespace Engine
{
class Scene;
}

namespace StillStanding
{
inline constexpr const char* k_ColorSchemeManagerName = "ColorSchemeManager";
// The shared material of the water surface, which the themes recolour.
inline constexpr const char* k_WaterMaterialName = "Water";

// The colour-scheme manager that applies each level's theme, and the water material the themes
// drive (made when the library lacks it).
void AssembleColorSchemeManager(Engine::Scene& i_Scene);
} // namespace StillStanding
