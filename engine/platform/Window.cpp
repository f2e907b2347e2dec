#include "engine/platform/Window.h"

#include "engine/core/Pointer.h"
#include "engine/core/Screen.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace Engine
{
namespace
{
// SDL reports 0 when it cannot tell; phones and desktops alike sit near this.
constexpr float k_FallbackDpi = 96.0f;

#ifdef __EMSCRIPTEN__
constexpr bool k_IsBrowser = true;
#else
constexpr bool k_IsBrowser = false;
#endif

bool IsSet(const char* i_Variable)
{
    const char* value = std::getenv(i_Variable);
    return value && *value;
}

// The video drivers SDL may try. Left to itself, SDL falls back to its offscreen driver when no
// display answers, and the game then draws for nobody at full speed; so unless SDL_VIDEODRIVER
// names a driver, only those of a display this session names are tried. Empty: no display.
std::string DisplayDrivers()
{
    if (k_IsBrowser)
        return "emscripten"; // the page's canvas
    if (IsSet("SDL_VIDEODRIVER"))
        return std::getenv("SDL_VIDEODRIVER");
    std::string drivers;
    if (IsSet("DISPLAY"))
        drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET"))
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}
} // namespace

Window::~Window()
{
    Close();
}

bool Window::Open(const WindowSettings& i_Settings)
{
    Close();
    m_LastError.clear();
    m_QuitRequested = false;
    const std::string drivers = DisplayDrivers();
    if (drivers.empty())
    {
        m_LastError = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoUp)
    {
        m_LastError = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    m_OwnsVideo = true;
    // Keep the GL driver loaded for the whole process: SDL unloads it with the last GL window,
    // and the driver's allocations kept until exit would then come from a library nobody can
    // name (leak checkers could no longer tell them from ours).
    static const bool s_DriverPinned = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!s_DriverPinned)
    {
        m_LastError = std::string("no OpenGL driver for this display (") + SDL_GetError() + ")";
        Close();
        return false;
    }

    // The same shaders and calls run on OpenGL 3.3 core and on OpenGL ES 3.0 (WebGL 2).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        k_IsBrowser ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k_IsBrowser ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (i_Settings.Resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (i_Settings.Fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window = SDL_CreateWindow(i_Settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                i_Settings.Width, i_Settings.Height, flags);
    if (!m_Window)
    {
        m_LastError = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context)
    {
        m_LastError = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(m_Window, static_cast<SDL_GLContext>(m_Context));
    // Adaptive vsync where the driver has it, plain vsync otherwise; an offscreen surface may
    // refuse both, which only means the loop paces itself.
    if (i_Settings.VSync && SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    if (!i_Settings.VSync)
        SDL_GL_SetSwapInterval(0);

    m_HasFocus = true;
    m_MouseDown = false;
    m_FingerId = -1;
    UpdateDrawableSize();
    return true;
}

void Window::Close()
{
    if (Pointer::IsDown() && (m_MouseDown || m_FingerId >= 0) && !m_PressIntercepted)
        Pointer::Release();
    m_MouseDown = false;
    m_FingerId = -1;
    m_PressIntercepted = false;
    if (m_Context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    m_Context = nullptr;
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    // SDL's video part stays up until the process ends, for the same reason as the pinned driver.
    m_OwnsVideo = false;
}

void Window::UpdateDrawableSize()
{
    if (!m_Window)
        return;
    SDL_GL_GetDrawableSize(m_Window, &m_DrawableWidth, &m_DrawableHeight);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m_Window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !std::isfinite(dpi) ||
        dpi <= 0.0f)
        dpi = k_FallbackDpi;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    // A high-density drawable packs more pixels into the same inch.
    if (width > 0)
        dpi *= static_cast<float>(m_DrawableWidth) / static_cast<float>(width);
    Screen::Set(m_DrawableWidth, m_DrawableHeight, dpi);
}

Vector2 Window::ToPointerPixels(float i_X, float i_Y, int i_WindowWidth, int i_WindowHeight,
                                int i_DrawableWidth, int i_DrawableHeight)
{
    const float sx =
        i_WindowWidth > 0 ? static_cast<float>(i_DrawableWidth) / static_cast<float>(i_WindowWidth) : 1.0f;
    const float sy =
        i_WindowHeight > 0 ? static_cast<float>(i_DrawableHeight) / static_cast<float>(i_WindowHeight) : 1.0f;
    return {i_X * sx, static_cast<float>(i_DrawableHeight) - i_Y * sy};
}

void Window::SetFocus(bool i_HasFocus)
{
    if (i_HasFocus == m_HasFocus)
        return;
    m_HasFocus = i_HasFocus;
    // A finger or button held while the window went away never sends its release.
    if (!i_HasFocus && (m_MouseDown || m_FingerId >= 0))
    {
        m_MouseDown = false;
        m_FingerId = -1;
        if (std::exchange(m_PressIntercepted, false))
        {
            if (m_PointerInterceptor)
                m_PointerInterceptor(ePointerPhase::Cancel, Pointer::Position());
        }
        else if (Pointer::IsDown())
            Pointer::Release();
    }
    m_OnApplicationPause.Raise(!i_HasFocus);
}

void Window::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void Window::PointerDown(Vector2 i_At)
{
    m_PressIntercepted = m_PointerInterceptor && m_PointerInterceptor(ePointerPhase::Press, i_At);
    if (m_PressIntercepted)
        return;
    Pointer::MoveTo(i_At);
    Pointer::Press(i_At);
}

void Window::PointerMove(Vector2 i_At)
{
    if (!m_PressIntercepted)
        Pointer::MoveTo(i_At);
    else if (m_PointerInterceptor)
        m_PointerInterceptor(ePointerPhase::Move, i_At);
}

void Window::PointerUp(Vector2 i_At)
{
    if (std::exchange(m_PressIntercepted, false))
    {
        if (m_PointerInterceptor)
            m_PointerInterceptor(ePointerPhase::Release, i_At);
        return;
    }
    Pointer::MoveTo(i_At);
    Pointer::Release();
}

void Window::HandleEvent(const SDL_Event& i_Event)
{
    int windowWidth = 0, windowHeight = 0;
    if (m_Window)
        SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    const auto toPixels = [&](float x, float y)
    { return ToPointerPixels(x, y, windowWidth, windowHeight, m_DrawableWidth, m_DrawableHeight); };
    switch (i_Event.type)
    {
    case SDL_QUIT:
        m_QuitRequested = true;
        break;
    case SDL_KEYDOWN:
        // Printable keys' codes are the characters they type. A browser page has nothing to quit to.
        if (i_Event.key.keysym.sym == SDLK_ESCAPE)
            m_QuitRequested = m_QuitRequested || !k_IsBrowser;
        else if (!i_Event.key.repeat && i_Event.key.keysym.sym >= 0x20 && i_Event.key.keysym.sym < 0x7f)
            m_OnKeyPressed.Raise(static_cast<char>(i_Event.key.keysym.sym));
        break;
    case SDL_WINDOWEVENT:
        switch (i_Event.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateDrawableSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetFocus(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_QuitRequested = true;
            break;
        default:
            break;
        }
        break;
    // Touches also arrive as synthesised mouse events; those carry SDL_TOUCH_MOUSEID and are
    // skipped so one finger is one pointer.
    case SDL_MOUSEBUTTONDOWN:
        if (i_Event.button.which != SDL_TOUCH_MOUSEID && i_Event.button.button == SDL_BUTTON_LEFT &&
            m_FingerId < 0)
        {
            m_MouseDown = true;
            PointerDown(toPixels(static_cast<float>(i_Event.button.x), static_cast<float>(i_Event.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (i_Event.button.which != SDL_TOUCH_MOUSEID && i_Event.button.button == SDL_BUTTON_LEFT &&
            m_MouseDown)
        {
            m_MouseDown = false;
            PointerUp(toPixels(static_cast<float>(i_Event.button.x), static_cast<float>(i_Event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (i_Event.motion.which != SDL_TOUCH_MOUSEID && m_FingerId < 0)
            PointerMove(toPixels(static_cast<float>(i_Event.motion.x), static_cast<float>(i_Event.motion.y)));
        break;
    // Fingers report 0..1 of the window; the first finger down owns the pointer.
    case SDL_FINGERDOWN:
        if (m_FingerId < 0 && !m_MouseDown)
        {
            m_FingerId = static_cast<long long>(i_Event.tfinger.fingerId);
            PointerDown(ToPointerPixels(i_Event.tfinger.x, i_Event.tfinger.y, 1, 1, m_DrawableWidth,
                                        m_DrawableHeight));
        }
        break;
    case SDL_FINGERMOTION:
        if (static_cast<long long>(i_Event.tfinger.fingerId) == m_FingerId)
            PointerMove(ToPointerPixels(i_Event.tfinger.x, i_Event.tfinger.y, 1, 1, m_DrawableWidth,
                                        m_DrawableHeight));
        break;
    case SDL_FINGERUP:
        if (static_cast<long long>(i_Event.tfinger.fingerId) == m_FingerId)
        {
            m_FingerId = -1;
            PointerUp(ToPointerPixels(i_Event.tfinger.x, i_Event.tfinger.y, 1, 1, m_DrawableWidth,
                                      m_DrawableHeight));
        }
        break;
    default:
        break;
    }
}

void Window::SwapBuffers()
{
    if (m_Window)
        SDL_GL_SwapWindow(m_Window);
}
} // namespace Engine
