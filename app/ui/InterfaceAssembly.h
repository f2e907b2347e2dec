#pragma once

namespace Engine
{
class Scene;
class SceneManager;
class TemplateRegistry;
} // namespace Engine

namespace StillStanding
{
// The game's interface, authored in code: the event system, the HUD canvas with its input area,
// joystick, level title and theme bar, the menu screens under their registry (welcome, game,
// settings, consent) and the level-end banner. Called by AssembleGameScene.
void AssembleInterface(Engine::Scene& i_Scene);
// The loader scene's canvas: its background and progress bar.
void AssembleLoaderInterface(Engine::Scene& i_Scene);
// The debug overlays' templates (frame-rate counter, game-loop buttons), instantiated only when
// the debug block asks for them in a debug build.
void RegisterInterfaceTemplates(Engine::SceneManager& i_Scenes);
} // namespace StillStanding
