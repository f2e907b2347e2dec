/*
 * Feeds hand-made SDL events to WindowEvents::Handle and checks what the window and the pointer
 * make of them: pause, quit, key presses, and mouse or finger input. No event queue is involved,
 * so each effect can be checked right after its event. The pointer's state and its press hook are
 * shared by the whole process, so tests that use them reset the state before and after and
 * unsubscribe their listeners.
 */
#include "RaiseCheck.h"
#include "engine/core/Pointer.h"
#include "engine/platform/Window.h"
#include "engine/platform/internal/WindowEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

// Checked at compile time: code outside the window can subscribe to the pause hook but not raise
// it.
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
        // Each axis is scaled by drawable over window size, and y is also flipped. The finger case
        // gives 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480; using a window of 1 by 1 lets
        // touches share the mouse's formula.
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
    // Any id but SDL_TOUCH_MOUSEID marks a real mouse; that one would be skipped as the echo of a
    // touch.
    press.button.which = 0;
    WindowEvents::Handle(window, press);
    ASSERT_TRUE(Pointer::IsDown());

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing focus and being minimised can arrive together, as can their opposites, so four events
    // must give just two changes: paused, then resumed.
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
        // A new window for each event, so an earlier request to quit cannot make the next case
        // pass.
        Window window;
        SDL_Event event{};
        event.type = type;
        // Matters for the key event alone; the quit event is known by its type, and the window
        // event gets its own field below.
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
    // The first finger holds the pointer until it lifts: the press count stays at 1, and lifting
    // finger 4 below changes nothing.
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
    // The hook outlives this test, while the listener refers to a local counter.
    Pointer::OnPress().Unsubscribe(token);
    Pointer::Reset();
}

TEST(Window, PrintableKeysAreRaisedOncePerPress)
{
    Window window;
    std::vector<char> keys;
    window.OnKeyPressed().Subscribe([&keys](char i_Key) { keys.push_back(i_Key); });
    const auto key = [&window](SDL_Keycode i_Code, bool i_Repeat = false)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = i_Code;
        event.key.repeat = i_Repeat ? 1 : 0;
        WindowEvents::Handle(window, event);
    };
    key(SDLK_r);
    key(SDLK_r, true); // held down
    key(SDLK_3);
    // Keys without a character have codes far above the range of char. SDLK_F1 is 0x4000003A and
    // would turn into ':' if simply cut down, so the range must be checked before the conversion.
    key(SDLK_F1);
    key(SDLK_LEFT);
    // Has a small code but is not printable: it asks to quit and is not passed on as a key.
    key(SDLK_ESCAPE);
    EXPECT_EQ(keys, (std::vector<char>{'r', '3'}));
    EXPECT_TRUE(window.QuitRequested());
}

// What the host draws over the game may take presses: a press it takes, its moves and its
// release reach it alone; one it declines, or one the game already held, stays the game's.
TEST(Window, AnInterceptorKeepsThePressesItTakesFromThePointer)
{
    Pointer::Reset();
    Window window;
    int pointerPresses = 0;
    EventToken token = Pointer::OnPress().Subscribe([&pointerPresses](Vector2) { ++pointerPresses; });
    // Read by the interceptor at each call, so the test can change its answer between events.
    bool take = true;
    std::vector<ePointerPhase> phases;
    window.SetPointerInterceptor(
        [&](ePointerPhase i_Phase, Vector2)
        {
            phases.push_back(i_Phase);
            return take;
        });
    // One helper serves presses, moves and releases, so it fills in the mouse id for both the
    // button and the motion form of the event.
    const auto mouse = [&window](Uint32 i_Type)
    {
        SDL_Event event{};
        event.type = i_Type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = 0;
        event.motion.which = 0;
        WindowEvents::Handle(window, event);
    };
    const auto finger = [&window](Uint32 i_Type)
    {
        SDL_Event event{};
        event.type = i_Type;
        event.tfinger.fingerId = 7;
        WindowEvents::Handle(window, event);
    };

    mouse(SDL_MOUSEBUTTONDOWN);
    mouse(SDL_MOUSEMOTION);
    mouse(SDL_MOUSEBUTTONUP);
    finger(SDL_FINGERDOWN);
    finger(SDL_FINGERMOTION);
    finger(SDL_FINGERUP);
    EXPECT_EQ(pointerPresses, 0);
    using P = ePointerPhase;
    // Mouse and finger give the same three phases, and the pointer saw neither press.
    EXPECT_EQ(phases, (std::vector<P>{P::Press, P::Move, P::Release, P::Press, P::Move, P::Release}));

    // Declined: the game's, to its release, even once the interceptor would take presses.
    phases.clear();
    take = false;
    mouse(SDL_MOUSEBUTTONDOWN);
    // Switched back in mid-press on purpose: who owns a press is settled when it starts, so the
    // move and release still go to the game and the interceptor is not asked again.
    take = true;
    mouse(SDL_MOUSEMOTION);
    mouse(SDL_MOUSEBUTTONUP);
    EXPECT_EQ(pointerPresses, 1);
    EXPECT_FALSE(Pointer::IsDown());
    EXPECT_EQ(phases, (std::vector<P>{P::Press}));

    // A taken press that the window loses is cancelled, not released.
    phases.clear();
    // The answer is still to take presses, so this one belongs to the interceptor, and the
    // pointer's count stays at the 1 from the declined press.
    mouse(SDL_MOUSEBUTTONDOWN);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    WindowEvents::Handle(window, lost);
    EXPECT_EQ(phases, (std::vector<P>{P::Press, P::Cancel}));
    EXPECT_EQ(pointerPresses, 1);
    Pointer::OnPress().Unsubscribe(token);
    Pointer::Reset();
}
