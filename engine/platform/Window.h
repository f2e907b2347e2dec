#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine
{
struct WindowSettings
{
    std::string Title = "Still Standing";
    // Window size in points; the drawable may hold more pixels on a high-density display.
    int Width = 540;
    int Height = 960;
    bool Fullscreen = false;
    bool Resizable = true;
    bool VSync = true;
};

// The desktop window with its OpenGL 3.3 core context, and the pump that turns its events into
// the engine's: mouse and touch drive the single Pointer (in drawable pixels, y up), focus drives
// the application-pause hook, Escape and the close button ask to quit. Screen follows the
// drawable size. One window per process; SDL's video part lives as long as it does.
class Window
{
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with LastError() set (one line) when there is no display, or no GL 3.3 core context
    // can be had. A display is what DISPLAY or WAYLAND_DISPLAY names; SDL's offscreen or dummy
    // driver only when SDL_VIDEODRIVER asks for it. The context is current on return.
    bool Open(const WindowSettings& i_Settings);
    void Close();
    bool IsOpen() const { return m_Window != nullptr; }
    const std::string& LastError() const { return m_LastError; }

    // Handles every pending event. Call once per frame before ticking the game.
    void PumpEvents();
    bool QuitRequested() const { return m_QuitRequested; }
    void RequestQuit() { m_QuitRequested = true; }
    bool HasFocus() const { return m_HasFocus; }

    void SwapBuffers();

    int DrawableWidth() const { return m_DrawableWidth; }
    int DrawableHeight() const { return m_DrawableHeight; }

    // Raised with true when the window loses focus (or is minimised) and false when it comes
    // back; only on a change. The program reads HasFocus instead, since focus is only one of the
    // reasons its game stands still.
    EventSink<bool> OnApplicationPause() { return m_OnApplicationPause; }

    // The pointer mapping in one place, so tests can check it without a display: window points
    // (origin top left, y down) to drawable pixels with the origin at the bottom left.
    static Vector2 ToPointerPixels(float i_X, float i_Y, int i_WindowWidth, int i_WindowHeight,
                                   int i_DrawableWidth, int i_DrawableHeight);

private:
    // The event path, reached from outside only through internal/WindowEvents.h.
    friend struct WindowEvents;
    void HandleEvent(const SDL_Event& i_Event);
    void UpdateDrawableSize();
    void SetFocus(bool i_HasFocus);

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_OwnsVideo = false;
    std::string m_LastError;
    bool m_QuitRequested = false;
    bool m_HasFocus = true;
    bool m_MouseDown = false;
    long long m_FingerId = -1; // the touch that owns the pointer, -1 for none
    int m_DrawableWidth = 0;
    int m_DrawableHeight = 0;
    Event<bool> m_OnApplicationPause;
};
} // namespace Engine
