/*
 * Checks how the settings screen looks and feels: a switch must darken under the finger and flip
 * only on release, and the heading, the close button and every row must fit both window shapes
 * without touching one another. SettingsWorld opens the screen and waits out its fade before a
 * test begins. The press test works with screen positions and the tint of the shade, while the
 * layout test turns each element into a Box in canvas units and compares the boxes.
 */
#include "UiWorld.h"
#include "engine/core/Pointer.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ToggleButton2.h"
#include "game/ui/screens/Screen_Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
// The settings screen opened and shown.
struct SettingsWorld : UiWorld
{
    SettingsWorld()
    {
        MenuManagerBase::Instance()->OpenMenuScreen("Screen_Settings", true);
        Seconds(0.6f); // its first start sets the toggles, then the opening fade
        Settings = MenuManagerBase::Instance()->GetMenuScreen<Screen_Settings>();
    }
    // Borrowed from the menus and set only after the screen was opened; valid as long as the world
    // is.
    Screen_Settings* Settings = nullptr;
};

// An element's bounding box in canvas units.
struct Box
{
    // Starts inside out, so the first corner replaces both ends. A box that never got a corner
    // overlaps nothing.
    Engine::Vector2 Min{1e9f}, Max{-1e9f};
    // Strict comparisons, so boxes that only share an edge do not overlap: 0 to 10 and 10 to 20
    // give 10 < 10, which is false.
    bool Overlaps(const Box& i_Other) const
    {
        return Min.x < i_Other.Max.x && i_Other.Min.x < Max.x && Min.y < i_Other.Max.y &&
               i_Other.Min.y < Max.y;
    }
};

// Taking the least and greatest of all corners makes their order irrelevant, and canvas units let
// the result be compared with the canvas size.
Box BoxOf(const Engine::GameObject& i_Object)
{
    Box box;
    for (const Engine::Vector2 corner : i_Object.GetComponent<Engine::RectTransform>()->CanvasCorners())
    {
        box.Min = glm::min(box.Min, corner);
        box.Max = glm::max(box.Max, corner);
    }
    return box;
}

// What the pointer sees of a switch's shade: its own alpha times the alpha its button's state gives.
float ShadeAlpha(const ToggleButton2& i_Toggle)
{
    const Engine::Image* shade =
        i_Toggle.Button()->GetGameObject().FindDescendantComponent<Engine::Image>("Press");
    // A missing shade gives -1, which fails both the check for exactly 0 at rest and the one for
    // more than 0.2 when pressed.
    return shade ? shade->Tint.a * shade->StateTint().a : -1.0f;
}
} // namespace

TEST(SettingsScreen, ASwitchDarkensWhileTheFingerHoldsItAndFlipsOnRelease)
{
    SettingsWorld w;
    ASSERT_FALSE(w.Settings->Toggles().empty());
    for (ToggleButton2* toggle : w.Settings->Toggles())
    {
        SCOPED_TRACE(toggle->GetGameObject().Name());
        const bool before = toggle->IsOn();
        EXPECT_EQ(ShadeAlpha(*toggle), 0.0f);
        // The pointer is pressed at a place on the screen, so this goes through hit testing
        // instead of calling Press on the button.
        const Engine::Vector2 at = toggle->Button()->GetComponent<Engine::RectTransform>()->ScreenPosition();
        Engine::Pointer::Press(at);
        // Leaves the tint time to change; the shade is compared with exactly 0 after release, so
        // that wait must cover the whole way back.
        w.Seconds(0.2f);
        EXPECT_GT(ShadeAlpha(*toggle), 0.2f) << "pressed: the switch is drawn darker";
        EXPECT_EQ(toggle->IsOn(), before) << "nothing changes until the finger lifts";
        Engine::Pointer::Release();
        w.Seconds(0.2f);
        EXPECT_EQ(ShadeAlpha(*toggle), 0.0f);
        EXPECT_EQ(toggle->IsOn(), !before);
    }
}

TEST(SettingsScreen, EverySwitchAndItsTitleFitPortraitAndLandscapeWindows)
{
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}})
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SettingsWorld w;
        // The window changes after the screen is already open, so the layout has to follow a
        // resize. The canvas size is read only after this.
        Engine::Screen::Set(width, height, 0.0f);
        const Engine::GameObject& screen = w.Settings->GetGameObject();
        const Engine::Canvas* canvas = screen.GetComponent<Engine::RectTransform>()->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        const Engine::Vector2 size = canvas->Size();

        // Collects every element with a name for the messages; each switch adds its title and its
        // button.
        std::vector<std::pair<std::string, Box>> parts = {
            {"heading", BoxOf(*screen.FindDescendant("Heading"))},
            {"close", BoxOf(*screen.FindDescendant(Screen_Settings::k_CloseButtonName))}};
        for (const ToggleButton2* toggle : w.Settings->Toggles())
        {
            const Engine::GameObject& row = toggle->GetGameObject();
            const Engine::GameObject& titleObject = *row.FindDescendant("Title");
            const Box title = BoxOf(titleObject);
            const Box button = BoxOf(toggle->Button()->GetGameObject());
            EXPECT_FALSE(title.Overlaps(button)) << row.Name();
            parts.emplace_back(row.Name() + " title", title);
            parts.emplace_back(row.Name() + " switch", button);

            auto& text = *titleObject.GetComponent<Engine::RichText>();
            const Engine::RectTransform& rect = *titleObject.GetComponent<Engine::RectTransform>();
            // Lays the title out at its real width and scale first, as the line count and widths
            // read below come from this layout.
            text.Layout(rect.Rect(), canvas->ScaleFactor());
            EXPECT_EQ(text.LineCount(), 1) << text.GetText() << " in " << rect.Rect().Size.x;
            // Guards the front() on the next line, which needs at least one line.
            ASSERT_FALSE(text.LineWidths().empty());
            EXPECT_LE(text.LineWidths().front(), rect.Rect().Size.x) << text.GetText();
        }
        for (size_t i = 0; i < parts.size(); ++i)
        {
            const Box& box = parts[i].second;
            EXPECT_TRUE(box.Min.x >= 0.0f && box.Min.y >= 0.0f && box.Max.x <= size.x && box.Max.y <= size.y)
                << parts[i].first << " leaves the window";
            // Starting after i compares each pair once and never a box with itself: five switches
            // make 12 boxes and 66 pairs.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(box.Overlaps(parts[j].second)) << parts[i].first << " / " << parts[j].first;
        }
    }
}
