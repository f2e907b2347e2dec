/*
 * Feeds presses and moves through the engine pointer and checks the input manager's events,
 * converted drag and joystick. Presses and releases take effect at once, while movement is sampled
 * in physics steps, so a test runs Steps between moving and checking. InputWorld provides the
 * screen and configuration before the manager exists and records each event it raises. The
 * joystick cases share a radius of 120 pixels, which turns offsets into deflections.
 */
#include "GameLoopEvents.h"
#include "ProcessServices.h"
#include "RaiseCheck.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Pointer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/PointerInputArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace KestruneSDKSlim;
using Engine::Pointer;
using Engine::Vector2;

// Other code may listen to these events but not raise them. The payload type is named so that the
// check is about a call whose arguments would fit.
static_assert(!Raisable<decltype(InputManager::OnInputDown()), Vector2>);
static_assert(!Raisable<decltype(InputManager::OnInputUp())>);
static_assert(!Raisable<decltype(InputManager::OnDrag()), Vector2>);
static_assert(!Raisable<decltype(InputManager::OnDragDelta()), Vector2>);

namespace
{
constexpr float k_Tolerance = 1e-4f;

// Compares each axis on its own, with the tolerance itself still accepted. A NaN fails, because
// its comparison is false, and the message prints both vectors.
testing::AssertionResult Near(Vector2 i_Actual, Vector2 i_Expected, float i_Tolerance = k_Tolerance)
{
    if (glm::all(glm::lessThanEqual(glm::abs(i_Actual - i_Expected), Vector2(i_Tolerance))))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << i_Actual.x << ", " << i_Actual.y << ") is not ("
                                       << i_Expected.x << ", " << i_Expected.y << ")";
}

struct Recorded
{
    std::vector<Vector2> Downs;
    int Ups = 0;
    std::vector<Vector2> Drags;
    std::vector<Vector2> DragDeltas;
};

// A scene with the input manager and the pointer input area, driven frame by frame through the
// engine pointer, so the sampling happens in real physics steps.
struct InputWorld
{
    explicit InputWorld(const InputVariablesEditor& i_Input = {}, float i_Dpi = 160.0f)
    {
        // Services are process-wide, so leftovers of an earlier test are cleared before the screen
        // and configuration are set. Both must be in place before the manager wakes.
        ResetProcessServices();
        Engine::Screen::Set(1080, 1920, i_Dpi);
        auto config = std::make_unique<GameConfig>();
        config->Input = i_Input;
        SingletonAsset<GameConfig>::Provide(std::move(config));
        Engine::SceneManager::SetMain(&Scenes);
        {
            // Holds back waking until the block ends, so the manager and the area are both
            // attached before either wakes.
            Engine::SceneManager::WakeSuspension assembling(Scenes);
            Engine::GameObject& object = Scenes.ActiveScene().CreateObject("InputManager");
            Input = &object.AddComponent<InputManager>();
            object.AddComponent<PointerInputArea>();
        }
        // Lets the components start before a test sends its first press.
        Loop.RunFrames(1);
    }
    // The body runs before the members are destroyed, so the services are reset while the scenes
    // still exist.
    ~InputWorld() { ResetProcessServices(); }

    // Enough frames for at least two physics steps.
    void Steps() { Loop.RunFrames(6); }

    Engine::SceneManager Scenes;
    // Keeps using Scenes, so it has to be declared after it.
    Engine::FrameLoop Loop{Scenes};
    InputManager* Input = nullptr;
    Recorded Events;
    // Declared after Events, which the callbacks fill, so it is destroyed first. As members, the
    // subscriptions are also in place before the constructor body creates the manager.
    Engine::ScopedSubscription Subscriptions[4] = {
        {InputManager::OnInputDown(), [this](Vector2 i_At) { Events.Downs.push_back(i_At); }},
        {InputManager::OnInputUp(), [this] { ++Events.Ups; }},
        {InputManager::OnDrag(), [this](Vector2 i_Drag) { Events.Drags.push_back(i_Drag); }},
        {InputManager::OnDragDelta(), [this](Vector2 i_Delta) { Events.DragDeltas.push_back(i_Delta); }},
    };
};

// The radius is fixed here because the expected values depend on it: an offset of 60 pixels is a
// deflection of 0.5.
InputVariablesEditor Joystick(bool i_IsStatic, bool i_IsResetDirection)
{
    InputVariablesEditor input;
    input.IsUseJoystick = true;
    input.Joystick.IsStatic = i_IsStatic;
    input.Joystick.IsResetDirection = i_IsResetDirection;
    input.Joystick.Radius = 120.0f;
    return input;
}

Vector2 Sum(const std::vector<Vector2>& i_Values)
{
    Vector2 sum(0.0f);
    for (Vector2 v : i_Values)
        sum += v;
    return sum;
}
} // namespace

TEST(InputPress, APressWithoutMovementRaisesDownAndNoDrag)
{
    InputWorld w;
    Pointer::Press({300.0f, 400.0f});
    // Steps pass while the finger is held still; a zero movement must not be reported as a drag.
    w.Steps();

    EXPECT_TRUE(w.Input->IsInputDown());
    ASSERT_EQ(w.Events.Downs.size(), 1u);
    EXPECT_EQ(w.Events.Downs[0], Vector2(300.0f, 400.0f));
    EXPECT_TRUE(w.Events.Drags.empty());
    EXPECT_TRUE(w.Events.DragDeltas.empty());

    Pointer::Release();
    // No frame runs after the release, so the state and the up event must change within the call.
    EXPECT_FALSE(w.Input->IsInputDown());
    EXPECT_EQ(w.Events.Ups, 1);
}

TEST(InputDrag, DragIsSampledPerStepAndStopsAtRelease)
{
    InputWorld w;
    Pointer::Press({100.0f, 100.0f});
    w.Steps();
    Pointer::MoveTo({260.0f, 180.0f});
    w.Steps();

    ASSERT_FALSE(w.Events.Drags.empty());
    // The drag is the whole way from the press, 260 - 100 and 180 - 100. Only the last event is
    // compared, because it is repeated per step and the number of steps is not fixed.
    EXPECT_EQ(w.Events.Drags.back(), Vector2(160.0f, 80.0f));
    // The movement shows once as a step delta; further still steps add nothing.
    ASSERT_EQ(w.Events.DragDeltas.size(), 1u);
    EXPECT_EQ(w.Events.DragDeltas[0], Vector2(160.0f, 80.0f));

    Pointer::Release();
    EXPECT_EQ(w.Input->Drag(), Vector2(0.0f));
    EXPECT_EQ(w.Input->DeltaDrag(), Vector2(0.0f));
    const size_t drags = w.Events.Drags.size();
    // The pointer moves without being pressed; neither a drag nor a delta may follow.
    Pointer::MoveTo({500.0f, 500.0f});
    w.Steps();
    EXPECT_EQ(w.Events.Drags.size(), drags);
    EXPECT_EQ(Sum(w.Events.DragDeltas), Vector2(160.0f, 80.0f));
    // Without the joystick option the joystick is left alone.
    EXPECT_EQ(w.Input->JoystickDirection(), Vector2(0.0f));
}

TEST(InputDrag, ConvertedDragIsInchesTimesSensitivityPerAxis)
{
    struct Case
    {
        float Dpi;
        Vector2 Sensitivity;
        Vector2 Expected; // for a drag of (160, 80) pixels
    };
    // Pixels divided by dpi, times sensitivity: in the last row 160 / 320 * 2 = 1 and 80 / 320 *
    // 0.5 = 0.125. With a dpi of 0 the fallback of 320 gives 0.5 and 0.25.
    const Case cases[] = {
        {160.0f, {1.0f, 1.0f}, {1.0f, 0.5f}},
        {0.0f, {1.0f, 1.0f}, {0.5f, 0.25f}}, // the platform cannot tell: 320 dpi
        {320.0f, {2.0f, 0.5f}, {1.0f, 0.125f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "dpi " << c.Dpi << " sensitivity " << c.Sensitivity.x << "," << c.Sensitivity.y);
        InputVariablesEditor input;
        input.DragSensitivity = c.Sensitivity;
        InputWorld w(input, c.Dpi);
        EXPECT_EQ(w.Input->GetScreenData().FinalDPI, c.Dpi > 0.0f ? c.Dpi : 320.0f);

        // Read where a consumer reads it: in the step that saw the movement.
        Vector2 deltaSeen(0.0f);
        // The event's own argument is in pixels, so it is ignored and the converted value is read
        // from the manager.
        Engine::ScopedSubscription reader(InputManager::OnDragDelta(),
                                          [&](Vector2) { deltaSeen = w.Input->DeltaDrag(); });
        Pointer::Press({100.0f, 100.0f});
        Pointer::MoveTo({260.0f, 180.0f});
        w.Steps();
        EXPECT_TRUE(Near(w.Input->Drag(), c.Expected));
        EXPECT_TRUE(Near(deltaSeen, c.Expected));
        Pointer::Release();
    }
}

TEST(InputJoystick, AFingerTwoRadiiAwayGivesFullDeflection)
{
    struct Case
    {
        bool IsStatic;
        Vector2 Centre;
    };
    // The finger ends 240 pixels from the press, twice the radius, so the deflection is capped at
    // 1. A following centre moves to 740 - 120 = 620. The handle position is an offset from the
    // centre, so it is 120 in both rows.
    const Case cases[] = {
        {true, {500.0f, 500.0f}},  // the centre stays where the touch began
        {false, {620.0f, 500.0f}}, // the centre follows to one radius behind the finger
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.IsStatic ? "static" : "following");
        InputWorld w(Joystick(c.IsStatic, false));
        Pointer::Press({500.0f, 500.0f});
        EXPECT_EQ(w.Input->JoystickPosition(), Vector2(500.0f, 500.0f));
        EXPECT_EQ(w.Input->JoystickDirection(), Vector2(0.0f));

        Pointer::MoveTo({740.0f, 500.0f});
        w.Steps();
        EXPECT_TRUE(Near(w.Input->JoystickDirection(), Vector2(1.0f, 0.0f)));
        EXPECT_TRUE(Near(w.Input->JoystickPosition(), c.Centre));
        EXPECT_TRUE(Near(w.Input->JoystickHandlePosition(), Vector2(120.0f, 0.0f)));
    }
}

TEST(InputJoystick, WithinTheRadiusTheFollowingCentreStays)
{
    InputWorld w(Joystick(false, false));
    Pointer::Press({500.0f, 500.0f});
    // The offset (60, -60) is about 85 pixels long, less than the radius, so the centre has no
    // reason to move and each axis gives 60 / 120.
    Pointer::MoveTo({560.0f, 440.0f});
    w.Steps();
    EXPECT_TRUE(Near(w.Input->JoystickDirection(), Vector2(0.5f, -0.5f)));
    EXPECT_TRUE(Near(w.Input->JoystickPosition(), Vector2(500.0f, 500.0f)));
    EXPECT_TRUE(Near(w.Input->JoystickHandlePosition(), Vector2(60.0f, -60.0f)));
}

TEST(InputJoystick, ANewPressResumesTheLastDeflectionWhenDirectionsAreKept)
{
    InputWorld w(Joystick(true, false));
    Pointer::Press({500.0f, 500.0f});
    Pointer::MoveTo({560.0f, 530.0f});
    w.Steps();
    Pointer::Release();
    EXPECT_TRUE(Near(w.Input->JoystickDirection(), Vector2(0.5f, 0.25f))); // kept after release

    // The kept deflection (0.5, 0.25) equals an offset of (60, 30) pixels. The centre is placed
    // that far behind the new finger, at (40, 870), so the direction does not jump on touch.
    Pointer::Press({100.0f, 900.0f});
    // At once, before any physics step.
    EXPECT_TRUE(Near(w.Input->JoystickDirection(), Vector2(0.5f, 0.25f)));
    EXPECT_TRUE(Near(w.Input->JoystickPosition(), Vector2(40.0f, 870.0f)));
    EXPECT_TRUE(Near(w.Input->JoystickHandlePosition(), Vector2(60.0f, 30.0f)));
    w.Steps();
    EXPECT_TRUE(Near(w.Input->JoystickDirection(), Vector2(0.5f, 0.25f)));
}

TEST(InputJoystick, ANewPressKeepsOnlyTheHeadingWhenDirectionsReset)
{
    InputWorld w(Joystick(true, true));
    // No previous direction: the centre goes under the finger.
    Pointer::Press({500.0f, 500.0f});
    EXPECT_EQ(w.Input->JoystickPosition(), Vector2(500.0f, 500.0f));
    EXPECT_EQ(w.Input->JoystickDirection(), Vector2(0.0f));
    Pointer::MoveTo({500.0f, 620.0f});
    w.Steps();
    Pointer::Release();
    // The direction survives the release even with resetting on; it is the next press that
    // shortens it to a bare heading.
    EXPECT_TRUE(Near(w.Input->JoystickDirection(), Vector2(0.0f, 1.0f)));

    // The centre lands 0.05 pixels behind the finger along the last heading.
    Pointer::Press({300.0f, 300.0f});
    EXPECT_TRUE(Near(w.Input->JoystickPosition(), Vector2(300.0f, 299.95f)));
    const Vector2 direction = w.Input->JoystickDirection();
    EXPECT_NEAR(direction.x, 0.0f, 1e-6f);
    // The offset of 0.05 over the radius is about 0.0004, close to zero but still pointing along
    // the last heading. The default tolerance would be too coarse for a value this small.
    EXPECT_NEAR(direction.y, 0.05f / 120.0f, 1e-6f);
    EXPECT_NEAR(w.Input->JoystickHandlePosition().y, 0.05f, 1e-3f);
}

TEST(InputJoystick, LevelStartClearsTheJoystick)
{
    InputWorld w(Joystick(false, false));
    Pointer::Press({500.0f, 500.0f});
    Pointer::MoveTo({740.0f, 500.0f});
    w.Steps();
    Pointer::Release();

    // This scene has no game manager, so the event is raised through the test helper. Directions
    // are kept in this setup, so without the clearing the old deflection would carry into the new
    // level.
    GameLoopEvents::RaiseLevelStarted();
    EXPECT_EQ(w.Input->JoystickDirection(), Vector2(0.0f));
    EXPECT_EQ(w.Input->JoystickPosition(), Vector2(0.0f));
    EXPECT_EQ(w.Input->JoystickHandlePosition(), Vector2(0.0f));
}

TEST(InputArea, ADisabledAreaPassesNothingOn)
{
    InputWorld w;
    // Presses reach the manager through the area, so disabling it must stop both the event and the
    // manager's own down state.
    w.Input->GetGameObject().GetComponent<PointerInputArea>()->SetEnabled(false);
    Pointer::Press({10.0f, 10.0f});
    EXPECT_FALSE(w.Input->IsInputDown());
    EXPECT_TRUE(w.Events.Downs.empty());
}
