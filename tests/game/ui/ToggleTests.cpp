/*
 * Checks the on/off switch widgets: the image shown matches the state, setting a state stays
 * silent while a click reports the new one, and the sliding knob ends on its marker. AuthorSwitch
 * builds the shared parts under a root and hands back the image toggle, through which a test reads
 * what is displayed. A switch component is added after those parts, while its root is still
 * inactive, so that it wakes with its children in place.
 */
#include "UiWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ImageToggle.h"
#include "game/ui/buttons/ToggleButton.h"
#include "game/ui/buttons/ToggleButton2.h"

#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

namespace
{
// The switch's parts as authored: a button, the "Title", an image toggle with its two images, and
// for the sliding switch the two position markers.
template <typename TButton>
void AuthorSwitch(UiWorld& i_World, Engine::GameObject& i_Root, ImageToggle*& o_Images)
{
    i_World.Author(
        "Button", [](Engine::GameObject& i_Object) { i_Object.AddComponent<TButton>(); }, &i_Root);
    i_World.Author(
        "Title", [](Engine::GameObject& i_Object) { i_Object.AddComponent<Engine::RichText>(); }, &i_Root);
    Engine::GameObject& knob = i_World.Author(
        "Knob", [](Engine::GameObject& i_Object) { i_Object.AddComponent<ImageToggle>(); }, &i_Root);
    o_Images = knob.GetComponent<ImageToggle>();
    // The images are children of the knob, so they travel with it when it slides.
    o_Images->OnImage =
        i_World
            .Author(
                "On", [](Engine::GameObject& i_Object) { i_Object.AddComponent<Engine::Image>(); }, &knob)
            .template GetComponent<Engine::Image>();
    o_Images->OffImage =
        i_World
            .Author(
                "Off", [](Engine::GameObject& i_Object) { i_Object.AddComponent<Engine::Image>(); }, &knob)
            .template GetComponent<Engine::Image>();
}
} // namespace

TEST(ImageToggle, ShowsExactlyTheImageOfItsState)
{
    UiWorld w;
    ImageToggle* toggle = nullptr;
    Engine::GameObject& root = w.Author("Root", [](Engine::GameObject&) {});
    AuthorSwitch<Engine::Button>(w, root, toggle);
    // Starting with true and ending with true drives the images through a change in both
    // directions.
    for (const bool state : {true, false, true})
    {
        toggle->Set(state);
        EXPECT_EQ(toggle->OnImage->GetGameObject().ActiveSelf(), state);
        EXPECT_EQ(toggle->OffImage->GetGameObject().ActiveSelf(), !state);
    }
    // The loop left the state at true, so one flip must give false.
    toggle->Toggle();
    EXPECT_FALSE(toggle->State());
}

TEST(ToggleButton, SetShowsTheStateWithoutCallingTheNewCallbackAndAClickSlidesTheKnob)
{
    UiWorld w;
    ImageToggle* images = nullptr;
    Engine::GameObject& root = w.Author(
        "Switch",
        [&](Engine::GameObject& i_Object)
        {
            // This runs inside the root's authoring callback, while the root is inactive, so the
            // parts do not become active in the scene until the whole switch is built.
            AuthorSwitch<Engine::Button>(w, i_Object, images);
            w.Author(
                "offPosition",
                [](Engine::GameObject& i_Marker) {
                    i_Marker.GetComponent<Engine::RectTransform>()->AnchoredPosition = {-50.0f, 0.0f};
                },
                &i_Object);
            w.Author(
                "onPosition",
                [](Engine::GameObject& i_Marker) {
                    i_Marker.GetComponent<Engine::RectTransform>()->AnchoredPosition = {50.0f, 0.0f};
                },
                &i_Object);
            i_Object.AddComponent<ToggleButton>();
        });
    ToggleButton& toggle = *root.GetComponent<ToggleButton>();
    std::vector<bool> heard;
    // The callback writes into heard by reference, so an entry made during Set itself would show
    // in the next check.
    toggle.Set("MUSIC", true, [&](bool i_On) { heard.push_back(i_On); });
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(images->State());
    EXPECT_EQ(root.FindDescendant("Title")->GetComponent<Engine::RichText>()->GetText(), "MUSIC");
    // A reference to the live transform, so the later reads follow the slide.
    const Engine::RectTransform& knob = *images->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(knob.AnchoredPosition.x, 50.0f) << "shown without animation";

    root.FindDescendant("Button")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(images->State());
    // Half the slide has passed, so the knob must be strictly between the markers at -50 and 50.
    w.Seconds(ToggleButton::k_SlideDuration * 0.5f);
    EXPECT_GT(knob.AnchoredPosition.x, -50.0f);
    EXPECT_LT(knob.AnchoredPosition.x, 50.0f);
    // Half plus a full duration is 1.5 slides, past the end, so the position can be compared
    // exactly.
    w.Seconds(ToggleButton::k_SlideDuration);
    EXPECT_EQ(knob.AnchoredPosition.x, -50.0f);
}

TEST(ToggleButton2, SetsItsExtendedButtonUpWhenEnabledAndFlipsOnClick)
{
    UiWorld w;
    ImageToggle* images = nullptr;
    Engine::GameObject& root = w.Author("Switch",
                                        [&](Engine::GameObject& i_Object)
                                        {
                                            AuthorSwitch<ExtendedButton>(w, i_Object, images);
                                            i_Object.AddComponent<ToggleButton2>();
                                        });
    ToggleButton2& toggle = *root.GetComponent<ToggleButton2>();
    ASSERT_NE(toggle.Button(), nullptr);
    EXPECT_TRUE(toggle.Button()->IsSetup());
    std::vector<bool> heard;
    toggle.Set("SFX", false, [&](bool i_On) { heard.push_back(i_On); });
    EXPECT_TRUE(heard.empty());
    // Starting from false, two presses report true and then false, which also brings the state
    // back to where it began.
    toggle.Button()->Press();
    toggle.Button()->Press();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(images->State());

    // Disabled, the button resets; enabled again, the toggle sets it up again.
    root.SetActive(false);
    EXPECT_FALSE(toggle.Button()->IsSetup());
    root.SetActive(true);
    // The state before disabling was false, so a single press that gets through turns the toggle
    // on.
    toggle.Button()->Press();
    EXPECT_TRUE(toggle.IsOn());
}
