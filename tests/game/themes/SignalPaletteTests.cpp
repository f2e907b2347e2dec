// The signals' colours: the marks stand apart in grey in every shipped theme and palette, and an
// interface graphic follows the player's palette choice, also on a button that is showing another
// look when the choice changes.
#include "game/ui/UiWorld.h"

#include "engine/ui/Image.h"
#include "game/framework/storage/StorageManager.h"
#include "game/scene/ui/UiKit.h"
#include "game/themes/PaletteTint.h"
#include "game/themes/SignalPalette.h"
#include "game/ui/buttons/ExtendedButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace KestruneSDKSlim;

namespace
{
float Lum(Engine::Color i_Color)
{
    return SignalPalette::Luminance(i_Color);
}

bool SameRgb(Engine::Color a, Engine::Color b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}
} // namespace

// In every theme, with the palette off and on: a lit target is clearly brighter or darker than a
// plain platform by its highlight or by its ring, the ring shows on the highlight, and the red
// platforms' cross shows on their red.
TEST(SignalPalette, MarksStandApartInGreyInEveryThemeAndPalette)
{
    GameWorld world(false);
    const GameConfig& config = *GameConfig::Instance();
    const auto& themes = config.Customization.ThemeParameters;
    const auto& palette = config.Signals.ColourBlindPalette;
    ASSERT_GE(themes.ThemeCount(), 3u);
    for (size_t t = 0; t < themes.ThemeCount(); ++t)
    {
        const auto& theme = themes.Theme(t);
        for (const bool colourBlind : {false, true})
        {
            SCOPED_TRACE("theme " + std::to_string(t) + (colourBlind ? ", colour-blind palette" : ""));
            const Engine::Color target = colourBlind ? palette.TargetColor : theme.GreenHighlightColor;
            const Engine::Color wrong = colourBlind ? palette.WrongColor : theme.RedHighlightColor;
            const Engine::Color ring = SignalPalette::TargetMarkColor(target, theme.BlockColor);
            const Engine::Color cross = SignalPalette::WrongMarkColor(wrong);
            const float block = Lum(theme.BlockColor);
            EXPECT_GT(std::max(std::abs(Lum(target) - block), std::abs(Lum(ring) - block)), 0.25f);
            EXPECT_GT(std::abs(Lum(ring) - Lum(target)), 0.25f);
            EXPECT_GT(std::abs(Lum(cross) - Lum(wrong)), 0.3f);
        }
    }
}

// The ring takes the dark mark where the highlight is as bright as the floor, the light one on a
// dark floor or a deep highlight, and the cross the one farther from its red.
TEST(SignalPalette, EachMarkTakesTheColourThatStandsOut)
{
    GameWorld world(false);
    const SignalsParametersEditor& signals = GameConfig::Instance()->Signals;
    const Engine::Color dark = signals.MarkDarkColor;
    const Engine::Color light = signals.MarkLightColor;
    struct Case
    {
        const char* Name;
        Engine::Color Target;
        Engine::Color Block;
        Engine::Color Ring;
    };
    const Case cases[] = {
        // A green about as bright as the floor: the dark ring alone sets it apart.
        {"SameBrightness", {0.3f, 0.88f, 0.7f, 1.0f}, {0.72f, 0.66f, 0.79f, 1.0f}, dark},
        {"DarkFloor", {0.3f, 0.6f, 0.5f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, light},
        // A deep target on a light floor: dark would not show on it.
        {"DeepTargetLightFloor", {0.23f, 0.18f, 0.82f, 1.0f}, {0.85f, 0.83f, 0.78f, 1.0f}, light},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(SameRgb(SignalPalette::TargetMarkColor(c.Target, c.Block), c.Ring));
    }
    EXPECT_TRUE(SameRgb(SignalPalette::WrongMarkColor({0.9f, 0.22f, 0.21f, 1.0f}), light));
    EXPECT_TRUE(SameRgb(SignalPalette::WrongMarkColor({0.96f, 0.85f, 0.5f, 1.0f}), dark));
}

namespace
{
struct TintWorld : UiWorld
{
    void SetPalette(bool i_On) { StorageManager::Instance()->SetIsColourBlindPalette(i_On); }
    const SignalsParametersEditor::ColourBlindPaletteData& Palette()
    {
        return Config().Signals.ColourBlindPalette;
    }
};
} // namespace

// A plain graphic: its authored colour, the palette's colour for its role (with its own alpha)
// at once when the choice changes, and the choice made while it was hidden once it shows.
TEST(PaletteTint, FollowsTheChoiceAtOnceAndWhenShownAgain)
{
    TintWorld w;
    const Engine::Color authored{0.3f, 0.8f, 0.5f, 1.0f};
    Engine::GameObject& object = w.Author("Signal",
                                          [&](Engine::GameObject& i_Object)
                                          {
                                              i_Object.AddComponent<Engine::Image>().Tint = authored;
                                              i_Object.AddComponent<PaletteTint>().Role = eSignalRole::Stop;
                                          });
    Engine::Image& image = *object.GetComponent<Engine::Image>();
    EXPECT_TRUE(SameRgb(image.Tint, authored));

    image.SetAlpha(0.4f); // a fade in progress
    w.SetPalette(true);
    EXPECT_TRUE(SameRgb(image.Tint, w.Palette().StopColor));
    EXPECT_FLOAT_EQ(image.Tint.a, 0.4f);

    object.SetActive(false);
    w.SetPalette(false);
    EXPECT_TRUE(SameRgb(image.Tint, w.Palette().StopColor)) << "hidden, it does not listen";
    object.SetActive(true);
    EXPECT_TRUE(SameRgb(image.Tint, authored));
}

// On a pill button: the face and its darker shadow take the palette; a change made while the button
// shows its disabled look keeps that look over the new colour and returns to the new colour, not
// the old one, when the button is usable again.
TEST(PaletteTint, AButtonsLooksStayOverTheNewColour)
{
    TintWorld w;
    const Engine::Color green = StillStanding::UiKit::Palette::Green;
    ExtendedButton* button = nullptr;
    Engine::GameObject& pill =
        w.Author("Pill",
                 [&](Engine::GameObject& i_Object)
                 {
                     i_Object.GetComponent<Engine::RectTransform>()->SizeDelta = {400.0f, 120.0f};
                     button = &StillStanding::UiKit::PillButton(i_Object, green, "GO", 50.0f);
                     for (const char* part : {"Face", "Shadow"})
                     {
                         auto& tint = i_Object.FindDescendant(part)->AddComponent<PaletteTint>();
                         tint.Shade =
                             std::string(part) == "Shadow" ? StillStanding::UiKit::k_PillShadowShade : 1.0f;
                     }
                 });
    Engine::Image& face = *pill.FindDescendantComponent<Engine::Image>("Face");
    Engine::Image& shadow = *pill.FindDescendantComponent<Engine::Image>("Shadow");
    const Engine::Color go = w.Palette().GoColor;
    const float shade = StillStanding::UiKit::k_PillShadowShade;

    w.SetPalette(true);
    EXPECT_TRUE(SameRgb(face.Tint, go));
    EXPECT_TRUE(SameRgb(shadow.Tint, go * shade));

    button->SetInteractable(false);
    const Engine::Color disabled = button->Colors.DisabledColor;
    w.SetPalette(false);
    EXPECT_TRUE(SameRgb(face.Tint, MultiplyColors(green, disabled)));
    button->SetInteractable(true);
    EXPECT_TRUE(SameRgb(face.Tint, green));
    EXPECT_TRUE(SameRgb(shadow.Tint, green * shade));

    button->SetInteractable(false);
    w.SetPalette(true);
    button->SetInteractable(true);
    EXPECT_TRUE(SameRgb(face.Tint, go));
}
