#pragma once

#include "Picture.h"

#include <filesystem>
#include <string>

namespace Engine
{
class Renderer;
class SceneManager;
class Window;
} // namespace Engine

// Draws one frame as a windowed run does (the scenes at i_Seconds of their clock, then their
// interface on top), writes it to i_Folder / i_Name, copies it into $KS_KEEP_SHOTS when that is
// set (to look at), and reads it back. Failed steps are reported as test failures; the picture
// then has no pixels.
Picture ShootFrame(Engine::Renderer& i_Renderer, Engine::Window& i_Window, Engine::SceneManager& i_Scenes,
                   float i_Seconds, const std::filesystem::path& i_Folder, const std::string& i_Name);
