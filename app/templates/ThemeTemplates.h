#pragma once

namespace Engine
{
class Scene;
}

namespace StillStanding
{
inline constexpr const char* k_ColorSchemeManagerName = "ColorSchemeManager";

// The colour-scheme manager that applies each level's theme.
void AssembleColorSchemeManager(Engine::Scene& i_Scene);
} // namespace StillStanding
