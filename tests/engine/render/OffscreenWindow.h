#pragma once

#include "engine/platform/Window.h"

#include <cstdlib>

// Opens i_Window at the given size on the offscreen driver unless the caller chose another one;
// false (with the window's error) where no GL context can be had.
inline bool OpenOffscreenWindow(Engine::Window& io_Window, int i_Width, int i_Height)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::WindowSettings settings;
    settings.Width = i_Width;
    settings.Height = i_Height;
    settings.VSync = false;
    return io_Window.Open(settings);
}
