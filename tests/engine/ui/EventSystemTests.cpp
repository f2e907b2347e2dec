/*
 * Drives a simulated pointer over scene objects and checks which object the interface reports as
 * hit, which events reach it and in what order, and how buttons, toggles and sliders respond. The
 * fixture puts an EventSystem into the scene, and recorder components append to one shared log, so
 * event order across several objects can be compared as a single list. The control tests instead
 * read the state, value and tint of the controls and count what their own events deliver.
 */
#include "RaiseCheck.h"
#include "UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace Engine;

// The interface's events are raised by their controls alone.
static_assert(!Raisable<decltype(std::declval<Button&>().OnClick())>);
// The extra type is the argument the event carries, as with the bool a toggle hands its
// subscribers. A breach stops the build rather than failing a test.
static_assert(!Raisable<decltype(std::declval<Toggle&>().OnValueChanged()), bool>);
static_assert(!Raisable<decltype(std::declval<Slider&>().OnValueChanged()), float>);
static_assert(!Raisable<decltype(std::declval<EventSystem&>().OnPress()), bool>);

namespace
{
// Writes every event it gets as "<name>:<event>".
class Recorder : public Component, public PointerHandler
{
public:
    // Not owned, and dereferenced without a check, so it must be set before the first event
    // arrives; Record() does that.
    std::vector<std::string>* Log = nullptr;
    // A copy of the latest event's data, overwritten by each event: after a begin and a drag in
    // one step it holds the drag's.
    PointerEventData Last;

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* i_Event, const PointerEventData& i_Data)
    {
        Last = i_Data;
        Log->push_back(GetGameObject().Name() + ":" + i_Event);
    }
};

using Log = std::vector<std::string>;
} // namespace

// Shared set-up for the pointer tests; the log lives here so that recorders on different objects
// write into one sequence.
class EventSystemTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_Events = &Scene().CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    // Attaches a recorder and connects it to the log in one step; the returned reference lets a
    // test look at the data of the last event.
    Recorder& Record(GameObject& i_Object)
    {
        auto& recorder = i_Object.AddComponent<Recorder>();
        recorder.Log = &m_Log;
        return recorder;
    }
    // Processes straight after moving, so a test can check the result of this one move before
    // making the next.
    static void MoveTo(Vector2 i_Position)
    {
        Pointer::MoveTo(i_Position);
        EventSystem::Current()->Process();
    }
    // Turns a miss into "none", so hits and misses can be compared in the same table.
    std::string HitName(Vector2 i_Point) const
    {
        Graphic* hit = m_Events->Raycast(i_Point);
        return hit ? hit->GetGameObject().Name() : "none";
    }

    // Not owned: the component belongs to the object created in SetUp().
    EventSystem* m_Events = nullptr;
    Log m_Log;
};

TEST_F(EventSystemTest, HitTestingGoesTopDownAndRespectsWhatLetsThePointerThrough)
{
    // A full-screen area at the back, a panel over it, a button on the panel.
    ImageElement("Area", {540, 960}, {1080, 1920});
    // Covers x 240 to 840 and y 660 to 1260. The button's position counts from the panel's lower
    // left, so (300, 300) puts its centre at (540, 960), the panel's own centre.
    Image& panel = ImageElement("Panel", {540, 960}, {600, 600});
    Image& button = ImageElement("Button", {300, 300}, {200, 100}, &panel.GetGameObject());
    GameObject& topCanvas = Scene().CreateObject("Top");
    Canvas& top = topCanvas.AddComponent<Canvas>();
    // The overlay covers 50 to 150 on both axes, where the full-screen area lies as well, so the
    // sort order decides who gets (100, 100).
    top.SortOrder = 5;
    Image& overlay = ImageElement("Overlay", {100, 100}, {100, 100}, &topCanvas);

    struct Step
    {
        const char* What;
        std::function<void()> Change;
        Vector2 Point;
        const char* Expected;
    };
    // The steps build on each other and their order matters: the button stays transparent to the
    // pointer once switched off, which is why later steps at the centre expect the panel or the
    // area.
    const std::vector<Step> steps = {
        {"the last drawn wins", [] {}, {540, 960}, "Button"},
        {"beside the button, the panel", [] {}, {300, 960}, "Panel"},
        {"outside the panel, the area", [] {}, {20, 20}, "Area"},
        {"the higher canvas first, though created later", [] {}, {100, 100}, "Overlay"},
        {"a graphic that is no raycast target lets the pointer through",
         [&] { button.RaycastTarget = false; },
         {540, 960},
         "Panel"},
        {"a group that stops raycasts hides its whole subtree",
         [&] { panel.GetGameObject().AddComponent<CanvasGroup>().BlocksRaycasts = false; },
         {540, 960},
         "Area"},
        {"a disabled group has no effect",
         [&] { panel.GetGameObject().GetComponent<CanvasGroup>()->SetEnabled(false); },
         {540, 960},
         "Panel"},
        {"a non-interactable group still blocks",
         [&]
         {
             // Undoes the two previous steps by enabling the group and letting it block again, so
             // that Interactable is the one setting left to test.
             panel.GetGameObject().GetComponent<CanvasGroup>()->SetEnabled(true),
                 panel.GetGameObject().GetComponent<CanvasGroup>()->BlocksRaycasts = true,
                 panel.GetGameObject().GetComponent<CanvasGroup>()->Interactable = false;
         },
         {540, 960},
         "Panel"},
        {"an inactive object is not hit",
         [&] { panel.GetGameObject().SetActive(false); },
         {540, 960},
         "Area"},
        {"a disabled graphic is not hit", [&] { overlay.SetEnabled(false); }, {100, 100}, "Area"},
        {"a disabled canvas is not hit", [&] { m_Canvas->SetEnabled(false); }, {540, 960}, "none"},
    };
    for (const Step& step : steps)
    {
        // No frame runs between the change and the query, so hit testing has to see the new state
        // at once.
        step.Change();
        EXPECT_EQ(HitName(step.Point), step.Expected) << step.What;
    }
}

TEST_F(EventSystemTest, APressGoesToTheNearestHandlerAboveTheHitAndClicksOnlyWhenReleasedOverIt)
{
    Image& a = ImageElement("A", {300, 300}, {200, 200});
    // Centred on A, at (300, 300), so the presses at that point land on the label and not on A
    // itself.
    GameObject& label = Element("Label", {100, 100}, {50, 50}, &a.GetGameObject());
    label.AddComponent<Image>(); // a raycast target without a handler: the press climbs to A
    Record(a.GetGameObject());
    Record(ImageElement("B", {800, 300}, {200, 200}).GetGameObject());

    struct Case
    {
        const char* What;
        Vector2 Press, Release;
        Log Expected;
    };
    // In the two drags that start on a handler, everything goes to the one pressed: B logs nothing
    // when A's press is released over it. A press that began on nothing gives A no events on
    // release either.
    const Case cases[] = {
        {"released where pressed", {300, 300}, {305, 300}, {"A:down", "A:up", "A:click"}},
        {"pressed on a child without a handler", {300, 300}, {300, 300}, {"A:down", "A:up", "A:click"}},
        {"released over another handler",
         {300, 300},
         {800, 300},
         {"A:down", "A:begin", "A:drag", "A:up", "A:end"}},
        {"released outside everything",
         {800, 300},
         {1000, 1800},
         {"B:down", "B:begin", "B:drag", "B:up", "B:end"}},
        {"pressed on nothing", {1000, 1800}, {300, 300}, {}},
    };
    for (const Case& c : cases)
    {
        // Each case is compared with its own events alone, so what the previous one logged has to
        // go.
        m_Log.clear();
        Pointer::Press(c.Press);
        Pointer::MoveTo(c.Release);
        Pointer::Release();
        EXPECT_EQ(m_Log, c.Expected) << c.What;
    }
}

// Follows one press through a drag and checks after each move what was logged and what data came
// with it.
TEST_F(EventSystemTest, DragBeginsPastTheThresholdWithPositionsAndDeltas)
{
    Recorder& recorder = Record(ImageElement("Area", {540, 960}, {1080, 1920}).GetGameObject());
    m_Events->DragThreshold = 10.0f;
    Pointer::Press({100, 100});
    EXPECT_EQ(recorder.Last.PressPosition, Vector2(100, 100));
    MoveTo({105, 105}); // about 7 pixels away
    EXPECT_EQ(m_Log, Log({"Area:down"}));
    // The offset from the press is (8, 6), whose length is exactly 10, so reaching the threshold
    // is enough to begin. The first drag event comes in the same step as the begin.
    MoveTo({108, 106}); // 10 pixels away
    EXPECT_EQ(m_Log, Log({"Area:down", "Area:begin", "Area:drag"}));
    EXPECT_TRUE(recorder.Last.Dragging);
    // Measured from the previous position (105, 105), not from the press at (100, 100).
    EXPECT_EQ(recorder.Last.Delta, Vector2(3, 1));
    MoveTo({108, 106});
    EXPECT_EQ(m_Log.size(), 3u) << "no drag event without movement";
    MoveTo({150, 106});
    EXPECT_EQ(recorder.Last.Position, Vector2(150, 106));
    EXPECT_EQ(recorder.Last.Delta, Vector2(42, 0));
    EXPECT_EQ(recorder.Last.PressPosition, Vector2(100, 100));
    Pointer::Release();
    // The release is still over the pressed object, so the click comes despite the drag, between
    // the up and the end.
    EXPECT_EQ(m_Log, Log({"Area:down", "Area:begin", "Area:drag", "Area:drag", "Area:up", "Area:click",
                          "Area:end"}));
    EXPECT_TRUE(m_Events->IsPointerOverUi());
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractableAndTheirColoursFollowTheState)
{
    Image& image = ImageElement("Button", {540, 960}, {300, 120});
    // Deliberately not white, so that a transition writing into the tint would show up in the
    // check below.
    image.Tint = {1.0f, 0.5f, 0.25f, 1.0f};
    Button& button = image.GetGameObject().AddComponent<Button>();
    // With no fade and a multiplier of 1, the tint can be compared exactly with the colour set for
    // each state.
    button.Colors.FadeDuration = 0.0f;
    button.Colors.ColorMultiplier = 1.0f;
    button.Colors.PressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button.Colors.HighlightedColor = {0.9f, 0.9f, 0.9f, 1.0f};
    button.Colors.SelectedColor = {0.8f, 0.8f, 0.8f, 1.0f};
    button.Colors.DisabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    ASSERT_EQ(button.TargetGraphic, &image) << "the graphic on the same object is the target";

    // Steps the scenes before reading, then returns state and tint together so that one comparison
    // covers both.
    auto settle = [&]
    {
        m_Scenes.BeginFrame();
        m_Scenes.LateUpdate();
        return std::pair(button.CurrentState(), image.StateTint());
    };
    EXPECT_EQ(settle(), std::pair(eSelectionState::Normal, Color::White()));
    Pointer::Press({540, 960});
    EXPECT_EQ(settle(), std::pair(eSelectionState::Pressed, button.Colors.PressedColor));
    MoveTo({10, 10}); // slid off while held
    // Sliding off ends the pressed look though the pointer is still down; coming back before the
    // release still counts as a click.
    EXPECT_EQ(settle(), std::pair(eSelectionState::Selected, button.Colors.SelectedColor));
    MoveTo({540, 960});
    Pointer::Release();
    EXPECT_EQ(clicks, 1);
    // The pointer rests on the button after the click, and the highlight takes precedence over the
    // selection.
    EXPECT_EQ(settle(), std::pair(eSelectionState::Highlighted, button.Colors.HighlightedColor));
    EXPECT_EQ(image.Tint, (Color{1.0f, 0.5f, 0.25f, 1.0f}))
        << "the transition never writes the authored colour";

    button.SetInteractable(false);
    EXPECT_EQ(settle(), std::pair(eSelectionState::Disabled, button.Colors.DisabledColor));
    Pointer::Press({540, 960});
    Pointer::Release();
    // A press made from code is refused just like one from the pointer.
    button.Press();
    EXPECT_EQ(clicks, 1) << "no click while not interactable";

    button.SetInteractable(true);
    image.GetGameObject().AddComponent<CanvasGroup>().Interactable = false;
    // Read without settling first, so the state must take the group into account when asked.
    EXPECT_EQ(button.CurrentState(), eSelectionState::Disabled) << "a group can take interaction away";
    Pointer::Press({540, 960});
    Pointer::Release();
    EXPECT_EQ(clicks, 1);

    // The multiplier scales the state colour, and a fade reaches it over its duration.
    image.GetGameObject().GetComponent<CanvasGroup>()->Interactable = true;
    button.Colors.ColorMultiplier = 0.5f;
    button.Colors.FadeDuration = 1.0f;
    // Applies the colour without waiting out the one-second fade. The pointer is still over the
    // button, so the highlight's 0.9 becomes 0.45.
    button.ApplyStateColorNow();
    EXPECT_EQ(image.StateTint(), button.Colors.HighlightedColor * 0.5f);
}

TEST_F(EventSystemTest, TogglesFlipOnClickAndSlidersFollowTheFinger)
{
    Image& box = ImageElement("Toggle", {200, 200}, {100, 100});
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    Image& check = ImageElement("Check", {50, 50}, {50, 50}, &box.GetGameObject());
    // The mark lies over the middle of the box, where the press lands; this lets the press through
    // to the toggle's own image.
    check.RaycastTarget = false;
    toggle.Checkmark = &check;
    // Brings the checkmark in line with the value before anything subscribes, so the list of
    // changes starts empty.
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle.OnValueChanged().Subscribe([&](bool i_On) { changes.push_back(i_On); });
    EXPECT_FALSE(check.IsEnabled());
    Pointer::Press({200, 200});
    Pointer::Release();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.IsEnabled());
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, std::vector<bool>({true})) << "setting the same value raises nothing";

    // A bar from x = 340 to 740 with its fill as a child.
    Image& back = ImageElement("Slider", {540, 600}, {400, 40});
    Slider& slider = back.GetGameObject().AddComponent<Slider>();
    GameObject& fill = Scene().CreateObject("Fill", &back.GetGameObject());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    slider.FillRect = &fillRect;
    slider.MinValue = 0.0f;
    slider.MaxValue = 10.0f;
    slider.WholeNumbers = true;
    // (440 - 340) / 400 is 0.25, or 2.5 on the range 0 to 10. That is midway between two whole
    // numbers, and 2 is expected, not 3.
    Pointer::Press({440, 600});
    EXPECT_EQ(slider.Value(), 2.0f) << "a quarter along, rounded to a whole number";
    // The fill follows the rounded value, 2 of 10, not the finger's 0.25.
    EXPECT_FLOAT_EQ(fillRect.AnchorMax.x, 0.2f);
    // Far past the bar's right end at 740: the slider keeps following a press that began on it.
    MoveTo({1000, 600});
    EXPECT_EQ(slider.Value(), 10.0f) << "clamped at the end";
    Pointer::Release();

    slider.SetInteractable(false);
    // The left end would give 0, so an unchanged 10 shows that the press was ignored.
    Pointer::Press({340, 600});
    Pointer::Release();
    EXPECT_EQ(slider.Value(), 10.0f) << "a non-interactable slider ignores the finger";
    slider.SetValue(-4.0f);
    EXPECT_EQ(slider.Value(), 0.0f) << "code still sets it, clamped";
}
