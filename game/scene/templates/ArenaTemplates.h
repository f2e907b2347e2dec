#pragma once

#include "engine/core/Color.h"

namespace Engine
{
class Material;
class Scene;
class TemplateRegistry;
} // namespace Engine

namespace KestruneSDKSlim
{
class PoolManagerBase;
}

namespace StillStanding
{
inline constexpr const char* k_PlatformTemplateName = "Platform";
inline constexpr const char* k_BillboardTemplateName = "Billboard";

// Neighbouring platforms leave this much water between them.
inline constexpr float k_PlatformGap = 0.1f;
inline constexpr float k_PlatformThickness = 1.0f;

// Names of the shared platform materials in the scene's material library.
inline constexpr const char* k_BlockMaterialName = "PlatformBlock";
inline constexpr const char* k_GreenHighlightMaterialName = "PlatformGreenHighlight";
inline constexpr const char* k_RedHighlightMaterialName = "PlatformRedHighlight";
// The marks laid on targets and on red platforms.
inline constexpr const char* k_TargetMarkMaterialName = "PlatformTargetMark";
inline constexpr const char* k_WrongMarkMaterialName = "PlatformWrongMark";

// Scene object names.
inline constexpr const char* k_LevelManagerName = "LevelManager";
inline constexpr const char* k_MainLightName = "Directional Light";

// The library's shared material of that name, made in i_Color the first time it is asked for.
Engine::Material& SharedMaterial(const char* i_Name, Engine::Color i_Color);

// The platform and the billboard (doll, guards, red area).
void RegisterArenaTemplates(Engine::TemplateRegistry& i_Templates);
// Pool kinds Platform and Billboard, pre-created for a level's grid.
void ConfigureArenaPool(KestruneSDKSlim::PoolManagerBase& i_Pool);
// The level manager with its scene references: the shared platform and mark materials, the main
// light and the level-complete confetti.
void AssembleArena(Engine::Scene& i_Scene);
} // namespace StillStanding
