#pragma once

namespace Engine
{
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

// The platform and the billboard (doll, guards, red area).
void RegisterArenaTemplates(Engine::TemplateRegistry& i_Templates);
// Pool kinds Platform and Billboard, pre-created for a level's grid.
void ConfigureArenaPool(KestruneSDKSlim::PoolManagerBase& i_Pool);
// The level manager with its scene references: the shared platform and mark materials, the main
// light and the level-complete confetti.
void AssembleArena(Engine::Scene& i_Scene);
} // namespace StillStanding
