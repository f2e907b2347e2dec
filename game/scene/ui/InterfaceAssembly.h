#pragma once

namespace Engine
{
class GameObject;
class Scene;
class SceneManager;
class Slider;
} // namespace Engine

namespace StillStanding
{
// The game's interface, authored in code: the event system, the HUD canvas with its input area,
// joystick, level title, theme bar and progress bar, the menu screens under their registry
// (welcome, game, settings, consent, the level-end screens). Called by AssembleGameScene.
void AssembleInterface(Engine::Scene& i_Scene);
// The loader scene's canvas: background, title and the progress bar the loader fills.
Engine::Slider& AssembleLoaderInterface(Engine::Scene& i_Scene);
// The splash overlay under i_Splash: "SplashCanvas" with "SplashBackground" and "SplashLogo".
void AssembleSplashInterface(Engine::Scene& i_Scene, Engine::GameObject& i_Splash);
// The debug overlays' templates ("FPSCounter", "GameLoopButtons"), which the game manager
// instantiates when the debug block asks for them in a debug build.
void RegisterInterfaceTemplates(Engine::SceneManager& i_Scenes);
} // namespace StillStanding
