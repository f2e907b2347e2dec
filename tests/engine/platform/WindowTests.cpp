#include "RaiseCheck.h"
#include "engine/core/Pointer.h"
#include "engine/platform/Window.h"
#include "engine/platform/internal/WindowEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

static_assert(!Raisable<decltype(std::declval<Window&>().OnApplicationPause()), bool>);

TEST(Window, PointerPixelsAreDrawablePixelsFromTheBottomLeft)
{
    struct Case
    {
        float X, Y;
        int WindowW, WindowH, DrawableW, DrawableH;
        Vector2 Expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 540, 960, 540, 960, {0.0f, 960.0f}},         // top left
        {540.0f, 960.0f, 540, 960, 540, 960, {540.0f, 0.0f}},     // bottom right
        {270.0f, 480.0f, 540, 960, 1080, 1920, {540.0f, 960.0f}}, // high density: twice the pixels
        {0.25f, 0.75f, 1, 1, 1080, 1920, {270.0f, 480.0f}},       // a finger, in 0..1 of the window
    };
    for (const Case& c : cases)
    {
        const Vector2 p = Window::ToPointerPixels(c.X, c.Y, c.WindowW, c.WindowH, c.DrawableW, c.DrawableH);
        EXPECT_FLOAT_EQ(p.x, c.Expected.x);
        EXPECT_FLOAT_EQ(p.y, c.Expected.y);
    }
}

TEST(Window, FocusRaisesThePauseHookOncePerChangeAndReleasesAHeldPointer)
{
    Pointer::Reset();
    Window window;
    std::vector<bool> pauses;
    window.OnApplicationPause().Subscribe([&pauses](bool i_Paused) { pauses.push_back(i_Paused); });
    const auto windowEvent = [&](SDL_WindowEventID i_Id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(i_Id);
        WindowEvents::Handle(window, event);
    };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.which = 0;
    WindowEvents::Handle(window, press);
    ASSERT_TRUE(Pointer::IsDown());

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Pointer::IsDown()) << "a button held while the window went away is let go";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(window.HasFocus());
    Pointer::Reset();
}

TEST(Window, EscapeAndTheCloseButtonAskToQuit)
{
    for (const Uint32 type : {Uint32(SDL_QUIT), Uint32(SDL_KEYDOWN), Uint32(SDL_WINDOWEVENT)})
    {
        Window window;
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_ESCAPE;
        if (type == SDL_WINDOWEVENT)
            event.window.event = SDL_WINDOWEVENT_CLOSE;
        EXPECT_FALSE(window.QuitRequested());
        WindowEvents::Handle(window, event);
        EXPECT_TRUE(window.QuitRequested()) << type;
    }
    // Other keys do not.
    Window window;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    WindowEvents::Handle(window, key);
    EXPECT_FALSE(window.QuitRequested());
}

TEST(Window, TouchesAreOnePointerAndSkipTheirMouseEcho)
{
    Pointer::Reset();
    Window window;
    int presses = 0;
    EventToken token = Pointer::OnPress().Subscribe([&presses](Vector2) { ++presses; });
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 3;
    WindowEvents::Handle(window, down);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.button = SDL_BUTTON_LEFT;
    echo.button.which = SDL_TOUCH_MOUSEID;
    WindowEvents::Handle(window, echo);
    SDL_Event second = down;
    second.tfinger.fingerId = 4;
    WindowEvents::Handle(window, second); // a second finger does not take over
    EXPECT_EQ(presses, 1);
    SDL_Event upOther{};
    upOther.type = SDL_FINGERUP;
    upOther.tfinger.fingerId = 4;
    WindowEvents::Handle(window, upOther);
    EXPECT_TRUE(Pointer::IsDown());
    SDL_Event up = upOther;
    up.tfinger.fingerId = 3;
    WindowEvents::Handle(window, up);
    EXPECT_FALSE(Pointer::IsDown());
    Pointer::OnPress().Unsubscribe(token);
    Pointer::Reset();
}
