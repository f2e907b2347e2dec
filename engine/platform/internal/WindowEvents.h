#pragma once

#include "engine/platform/Window.h"

#include <SDL2/SDL_events.h>

namespace Engine
{
// Feeds one SDL event through the same path Window::PumpEvents uses, so the module's tests can
// drive a window without a display.
struct WindowEvents
{
    static void Handle(Window& io_Window, const SDL_Event& i_Event) { io_Window.HandleEvent(i_Event); }
};
} // namespace Engine
