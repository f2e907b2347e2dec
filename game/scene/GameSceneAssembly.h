#pragma once

namespace Engine
{
class Scene;
class SceneManager;
} // namespace Engine

namespace StillStanding
{
inline constexpr const char* k_LoaderSceneName = "Loader";
inline constexpr const char* k_GameSceneName = "Game";

// The authored scenes, in code: which objects exist, their names, children and field values.
void AssembleLoaderScene(Engine::Scene& i_Scene);
void AssembleGameScene(Engine::Scene& i_Scene);
// Registers both scenes and the pooled templates with the scene manager.
void RegisterScenes(Engine::SceneManager& i_Scenes);
} // namespace StillStanding
