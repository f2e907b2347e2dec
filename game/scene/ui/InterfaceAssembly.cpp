/*
 * Builds the user interface as trees of objects laid out in canvas units: the HUD, the menu
 * screens, the loader, the splash and two debug overlays. AssembleInterface creates the event
 * system, the HUD, the collectables and the menus in that order, because the collectables look up
 * the finished HUD. The builders create the children under the names their component declares,
 * then add or wire the component, and hide what should start hidden. The menu screens share one
 * canvas, so their creation order decides which one draws on top. The debug overlays are only
 * registered as templates and are built when a template is instantiated.
 */
#include "game/scene/ui/InterfaceAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/gameplay/arena/LightIndicator.h"
#include "game/scene/ui/AlphaFollower.h"
#include "game/scene/ui/CollectablesAssembly.h"
#include "game/scene/ui/LevelEndAssembly.h"
#include "game/scene/ui/ShopAssembly.h"
#include "game/scene/ui/UiKit.h"
#include "game/themes/PaletteTint.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ImageToggle.h"
#include "game/ui/buttons/ToggleButton2.h"
#include "game/ui/debug/FPSCounter.h"
#include "game/ui/debug/GameLoopButtons.h"
#include "game/ui/hud/EdgeWarningHint.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/PlayerMarker.h"
#include "game/ui/hud/ProgressBar.h"
#include "game/ui/hud/ThemeProgressBarManager.h"
#include "game/ui/menus/MenuScreensRefs.h"
#include "game/ui/screens/Screen_GDPR.h"
#include "game/ui/screens/Screen_Game.h"
#include "game/ui/screens/Screen_Settings.h"
#include "game/ui/screens/Screen_Welcome.h"
#include "game/ui/screens/SettingsButton.h"
#include "game/ui/screens/VibrationButton.h"
#include "game/ui/shop/OpenShopButton.h"
#include "game/util/animators/Scaler.h"

#include <string>
#include <utility>

namespace StillStanding
{
using namespace KestruneSDKSlim;
using namespace UiKit;
using Engine::Vector2;

namespace
{
// These orders share one scale with canvases made elsewhere: earn messages use 5, the ads 200 and
// the splash 1000. A new value has to be placed among all of them.
constexpr int k_HudSortOrder = 0;
constexpr int k_MenusSortOrder = 10;
constexpr int k_DebugSortOrder = 100;
constexpr const char* k_FPSCounterTemplate = "FPSCounter";
constexpr const char* k_GameLoopButtonsTemplate = "GameLoopButtons";

// Anchor points within the parent. An element's position is the offset of its centre from the
// anchor, so things hung from the top have a negative y and things on the bottom a positive one.
const Vector2 k_Top{0.5f, 1.0f};
const Vector2 k_Centre{0.5f, 0.5f};
const Vector2 k_Bottom{0.5f, 0.0f};

Engine::GameObject& CanvasRoot(Engine::Scene& i_Scene, const char* i_Name, int i_SortOrder,
                               Engine::GameObject* i_Parent = nullptr)
{
    Engine::GameObject& root = i_Scene.CreateObject(i_Name, i_Parent);
    root.AddComponent<Engine::Canvas>().SortOrder = i_SortOrder;
    return root;
}

// ---- HUD ----------------------------------------------------------------------------------

void AssembleThemeBar(Engine::GameObject& i_Hud)
{
    Engine::GameObject& bar = Element(i_Hud, "ThemeProgressBar", k_Top, {0.0f, -300.0f}, {900.0f, 130.0f});
    auto& manager = bar.AddComponent<ThemeProgressBarManager>();
    // One group over the whole bar lets the manager fade the track, the dots and both theme
    // circles together.
    manager.m_AlphaGroup = &bar.AddComponent<Engine::CanvasGroup>();
    RoundedRect(Element(bar, "Track", k_Centre, {0.0f, 0.0f}, {600.0f, 26.0f}), {1.0f, 1.0f, 1.0f, 0.6f},
                13.0f);
    constexpr int k_Slots = 5;
    constexpr float k_Spacing = 130.0f;
    for (int i = 0; i < k_Slots; ++i)
    {
        // Centres the row on the bar: with five slots 130 apart, x runs -260, -130, 0, 130, 260.
        // An even number of slots would stay centred too, thanks to the float half.
        const float x = (static_cast<float>(i) - (k_Slots - 1) * 0.5f) * k_Spacing;
        Engine::GameObject& slot =
            Element(bar, "Element " + std::to_string(i), k_Centre, {x, 0.0f}, {90.0f, 90.0f});
        auto& element = slot.AddComponent<ThemeProgressBarElement>();
        // The four states are stacked in the same slot and all are left active; nothing here picks
        // the one to show.
        Engine::GameObject& passed = Fill(slot, "Passed");
        Circle(passed, Palette::Teal);
        Label(Fill(passed, "Check"), "\u2713", 52.0f, Palette::White, 4.0f);
        Engine::GameObject& active = Element(slot, "Active", k_Centre, {0.0f, 0.0f}, {110.0f, 110.0f});
        Circle(active, Palette::Yellow);
        Ring(Fill(active, "Rim"), Palette::White, 0.18f);
        Engine::GameObject& hidden = Element(slot, "Hidden", k_Centre, {0.0f, 0.0f}, {70.0f, 70.0f});
        Circle(hidden, {1.0f, 1.0f, 1.0f, 0.85f});
        Engine::GameObject& bonus = Element(slot, "Bonus", k_Centre, {0.0f, 60.0f}, {46.0f, 46.0f});
        Circle(bonus, Palette::Pink);
        element.m_PassedRoot = &passed;
        element.m_ActiveRoot = &active;
        element.m_HiddenRoot = &hidden;
        element.m_BonusRoot = &bonus;
        // Pushed from left to right, so an index in m_Elements is also the dot's place on the bar.
        manager.m_Elements.push_back(&element);
    }
    // One step of 130 beyond the outermost dot: 260 + 130 = 390. With the 120-wide rim the circles
    // end at 450, exactly half the bar's width of 900, so more slots or a wider spacing need a
    // wider bar.
    const float edge = (k_Slots - 1) * 0.5f * k_Spacing + 130.0f;
    Engine::GameObject& current = Element(bar, "CurrentTheme", k_Centre, {-edge, 0.0f}, {100.0f, 100.0f});
    Ring(Element(current, "Rim", k_Centre, {0.0f, 0.0f}, {120.0f, 120.0f}), Palette::White, 0.2f);
    // Grey is only a starting colour; the manager keeps the image so that it can show the theme.
    manager.m_CurrentThemeImage = &Circle(current, Palette::Grey);
    Engine::GameObject& next = Element(bar, "NextTheme", k_Centre, {edge, 0.0f}, {100.0f, 100.0f});
    Ring(Element(next, "Rim", k_Centre, {0.0f, 0.0f}, {120.0f, 120.0f}), Palette::White, 0.2f);
    manager.m_NextThemeImage = &Circle(next, Palette::Grey);
}

// A ring over the player's head in the worn shirt's colour, with "YOU" above it; its bottom
// centre is the point it is placed at.
void AssemblePlayerMarker(Engine::GameObject& i_Hud)
{
    Engine::GameObject& holder = Fill(i_Hud, "PlayerMarker");
    // Anchored to the holder's lower-left corner, so its position reads as plain canvas
    // coordinates measured from there.
    Engine::GameObject& marker =
        Element(holder, PlayerMarker::k_MarkerName, {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    marker.GetComponent<Engine::RectTransform>()->Pivot = {0.5f, 0.0f};
    // Centred on the marker's bottom edge, so the middle of the ring lies on the placed point and
    // the ring reaches 37 units above and below it.
    Engine::GameObject& ring = Element(marker, "Ring", k_Bottom, {0.0f, 0.0f}, {74.0f, 74.0f});
    Circle(ring, Palette::Ink);
    Circle(Element(ring, PlayerMarker::k_FillName, k_Centre, {0.0f, 0.0f}, {58.0f, 58.0f}), Palette::White);
    Ring(Fill(ring, "Rim"), Palette::White, 0.14f);
    Label(Element(marker, "You", k_Top, {0.0f, 0.0f}, {150.0f, 64.0f}), "YOU", 46.0f, Palette::White, 6.0f);
    marker.SetActive(false);
    // The component goes on the holder, which stays active; on the hidden marker it would be
    // switched off along with it.
    holder.AddComponent<PlayerMarker>();
}

// "EDGE!" on a dark pill, with an arrow the hint turns toward the border; it follows the player.
void AssembleEdgeWarning(Engine::GameObject& i_Hud)
{
    Engine::GameObject& holder = Fill(i_Hud, "EdgeWarning");
    Engine::GameObject& hint =
        Element(holder, EdgeWarningHint::k_HintName, {0.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 110.0f});
    RoundedRect(hint, {Palette::Ink.r, Palette::Ink.g, Palette::Ink.b, 0.92f}, 55.0f);
    // The glyph points up when it is not rotated, so the hint's angle has to be measured from up.
    Label(Element(hint, EdgeWarningHint::k_ArrowName, k_Centre, {-125.0f, 0.0f}, {90.0f, 90.0f}), "\u25B2",
          60.0f, Palette::Yellow, 4.0f);
    Label(Element(hint, "Label", k_Centre, {40.0f, 0.0f}, {260.0f, 110.0f}), "EDGE!", 64.0f, Palette::White, 6.0f);
    hint.SetActive(false);
    // On the active holder for the same reason as the player marker: the hint object itself starts
    // hidden.
    holder.AddComponent<EdgeWarningHint>();
}

void AssembleHud(Engine::Scene& i_Scene)
{
    Engine::GameObject& hud = CanvasRoot(i_Scene, "HUD", k_HudSortOrder);
    // Covers everything under the HUD, so fading this one group fades the whole HUD.
    Engine::CanvasGroup& fade = hud.AddComponent<Engine::CanvasGroup>();

    // First, so it draws under everything and takes every press nothing above it takes.
    TouchArea(Fill(hud, HUDManager::k_InputName));

    // Anchored to the corner like the marker and the hint, so it can be put down at any point of
    // the canvas. It stays hidden until it is needed.
    Engine::GameObject& joystick =
        Element(hud, HUDManager::k_JoystickName, {0.0f, 0.0f}, {0.0f, 0.0f}, {240.0f, 240.0f});
    Circle(joystick, {1.0f, 1.0f, 1.0f, 0.25f});
    Ring(Fill(joystick, "Rim"), {1.0f, 1.0f, 1.0f, 0.8f}, 0.08f);
    // Centred on the base, so its offset is the stick's deflection. Up to 65 units (120 - 55) the
    // handle stays inside the base.
    Engine::GameObject& handle =
        Element(joystick, HUDManager::k_JoystickHandleName, k_Centre, {0.0f, 0.0f}, {110.0f, 110.0f});
    Circle(handle, Palette::White);
    Ring(Fill(handle, "Rim"), Palette::Pink, 0.16f);
    joystick.SetActive(false);

    // Created after the input area, so these draw above it.
    AssemblePlayerMarker(hud);
    AssembleEdgeWarning(hud);

    Engine::GameObject& level =
        Element(hud, HUDManager::k_LevelTextName, k_Top, {0.0f, -150.0f}, {900.0f, 150.0f});
    Label(level, "LEVEL 1", 104.0f, Palette::White, 9.0f);

    AssembleThemeBar(hud);

    Engine::GameObject& barObject =
        Element(hud, HUDManager::k_ProgressBarName, k_Top, {0.0f, -440.0f}, {640.0f, 44.0f});
    RoundedRect(barObject, {1.0f, 1.0f, 1.0f, 0.7f}, 22.0f);
    Engine::GameObject& fill = Fill(barObject, "Fill");
    Engine::Image& fillImage = Plain(fill, Palette::Teal);
    // A filled image is cut to a share of its width instead of being resized: a FillAmount of 0.25
    // shows 160 of the bar's 640 units.
    fillImage.Type = Engine::eImageType::Filled;
    fillImage.FillMethod = Engine::eFillMethod::Horizontal;
    fillImage.FillAmount = 0.0f;
    auto& bar = barObject.AddComponent<ProgressBar>();
    bar.ProgressBarImage = &fillImage;
    barObject.SetActive(false);

    // Added once the children named by its constants exist, and its canvas and fade group are set
    // before SetRefs. Its m_CoinUpdater is not set here but by AssembleCollectables, which runs
    // later.
    auto& manager = hud.AddComponent<HUDManager>();
    manager.m_Canvas = hud.GetComponent<Engine::Canvas>();
    manager.m_AlphaGroup = &fade;
    manager.SetRefs();
}

// ---- screens --------------------------------------------------------------------------------

// A round icon button: the extended button on i_Object itself.
ExtendedButton& IconButton(Engine::GameObject& i_Object, Engine::Color i_Color, const std::string& i_Glyph)
{
    return PillButton(i_Object, i_Color, i_Glyph, 64.0f, "Icon");
}

// At the left edge, below the level's progress dots; its face pulses and a dot shows while a random
// unlock is affordable.
void AssembleOpenShopButton(Engine::GameObject& i_Content)
{
    Engine::GameObject& shop = Element(i_Content, "OpenShopButton", {0.0f, 1.0f}, {100.0f, -440.0f}, {130.0f, 130.0f});
    // The face is a child of its own so that only it pulses; the notification dot is its sibling
    // and keeps its size.
    Engine::GameObject& image = Element(shop, OpenShopButton::k_ButtonImageName, k_Centre, {0.0f, 0.0f}, {130.0f, 130.0f});
    PillButton(image, Palette::Pink, "SHOP", 34.0f, "Icon");
    auto& pulse = image.AddComponent<Scaler>();
    pulse.FinalScale = Engine::Vector3(1.12f, 1.12f, 1.0f);
    // This is the time of one leg. Yoyo plays the growth backwards as the second leg, so a full
    // pulse takes 0.9.
    pulse.Duration = 0.45f;
    pulse.Ease = Engine::eEase::InOutQuad;
    pulse.LoopCount = -1;
    pulse.LoopType = Engine::eLoopType::Yoyo;
    Engine::GameObject& dot =
        Element(shop, OpenShopButton::k_NotificationName, {1.0f, 1.0f}, {-14.0f, -14.0f}, {40.0f, 40.0f});
    // It overlaps the corner of the button, so it must not take presses, or a tap on the dot would
    // miss the button.
    Circle(dot, Palette::Red).RaycastTarget = false;
    dot.SetActive(false);
    shop.AddComponent<OpenShopButton>();
}

void AssembleWelcome(Engine::GameObject& i_Registry)
{
    // Filled in by ScreenObject and dereferenced right after it, with no check for null.
    Engine::GameObject* content = nullptr;
    Screen_Welcome& screen = ScreenObject<Screen_Welcome>(i_Registry, content);
    screen.m_HideOnReset = false; // how it comes back after every level
    // Gone at once when the level starts, so the first press already reaches the input area.
    screen.DefaultAnimateOnClose = false;

    // First under the content, so the buttons created after it lie above it and get their own
    // presses before the tap-to-start area does.
    TouchArea(Fill(*content, Screen_Welcome::k_TapToStartName));

    Engine::GameObject& title = Element(*content, "GameTitle", k_Centre, {0.0f, 330.0f}, {1000.0f, 360.0f});
    Engine::Text& titleText = Label(title, "STILL\nSTANDING", 150.0f, Palette::Yellow, 12.0f);
    titleText.LineSpacing = 0.9f;

    TapLine(*content, "TapToStart", k_Bottom, {0.0f, 430.0f}, "TAP TO START", 92.0f);
    TapLine(*content, "Hint", k_Bottom, {0.0f, 300.0f}, "Hold and drag to run", 48.0f);

    Engine::GameObject& settings = Element(*content, Screen_Welcome::k_SettingsButtonName, {1.0f, 1.0f},
                                           {-100.0f, -100.0f}, {130.0f, 130.0f});
    IconButton(settings, Palette::Teal, "\u2699");
    settings.AddComponent<SettingsButton>();

    Engine::GameObject& vibration = Element(*content, Screen_Welcome::k_VibrationButtonName, {1.0f, 1.0f},
                                            {-100.0f, -100.0f}, {130.0f, 130.0f});
    // No glyph, because the On and Off faces laid over the button carry the words.
    IconButton(vibration, Palette::Teal, "");
    auto& toggle = vibration.AddComponent<ImageToggle>();
    // The label is a child of its face, so hiding the face's object takes the words with it.
    Engine::GameObject& on = Fill(vibration, "On");
    toggle.OnImage = &Circle(on, Palette::Teal);
    Label(Fill(on, "Label"), "VIB\nON", 34.0f, Palette::White, 4.0f);
    Engine::GameObject& off = Fill(vibration, "Off");
    toggle.OffImage = &Circle(off, Palette::Grey);
    Label(Fill(off, "Label"), "VIB\nOFF", 34.0f, Palette::White, 4.0f);
    vibration.AddComponent<VibrationButton>();

    AssembleOpenShopButton(*content);

    // Needs all the children above to exist. The screen is deactivated only afterwards, so it is
    // fully wired before it is first opened.
    screen.SetRefs();
    screen.GetGameObject().SetActive(false);
}

// The red of the count-down and of the red phase: darker than the green under it, so the fill
// reads in grey alone.
constexpr Engine::Color k_StopRed{0.80f, 0.16f, 0.20f, 1.0f};

// Beside each phase's word, an icon that needs no colour: a round badge with a play triangle for
// green, a square one with a stop square for red.
void LightIcon(Engine::GameObject& i_Root, const char* i_Name, bool i_Round, const char* i_Glyph,
               float i_GlyphSize, float i_GlyphX)
{
    // The badge spans -281 to -189 in a pill that begins at -310, which leaves 29 units at its
    // left end.
    Engine::GameObject& icon = Element(i_Root, i_Name, k_Centre, {-235.0f, 0.0f}, {92.0f, 92.0f});
    if (i_Round)
        Circle(icon, Palette::White);
    else
        RoundedRect(icon, Palette::White, 12.0f);
    // The sideways shift balances glyphs whose weight is off centre: the triangle is moved 4 units
    // to the right, the square not at all.
    Engine::GameObject& glyph = Element(icon, "Glyph", k_Centre, {i_GlyphX, 0.0f}, {92.0f, 92.0f});
    Label(glyph, i_Glyph, i_GlyphSize, Palette::Ink, 0.0f);
}

void AssembleLightIndicator(Engine::GameObject& i_Content)
{
    Engine::GameObject& root = Element(i_Content, "LightIndicator", k_Top, {0.0f, -330.0f}, {620.0f, 130.0f});
    RoundedRect(Element(root, "Shadow", k_Centre, {0.0f, -10.0f}, {620.0f, 130.0f}),
                {0.0f, 0.0f, 0.0f, 0.25f}, 65.0f);
    Engine::GameObject& back = Fill(root, "GreenBack");
    RoundedRect(back, Palette::Green, 65.0f);
    back.AddComponent<PaletteTint>().Role = eSignalRole::Go;
    // Lies over the full green back and is revealed by its fill: at 0 the pill is all green, at
    // 0.5 red covers 310 of its 620 units, at 1 the green is gone. The words and icons are created
    // later, so they stay readable above both.
    Engine::Image& red = RoundedRect(Fill(root, LightIndicator::k_RedImageName), k_StopRed, 65.0f);
    red.Type = Engine::eImageType::Filled;
    red.FillMethod = Engine::eFillMethod::Horizontal;
    red.FillAmount = 0.0f;
    red.GetGameObject().AddComponent<PaletteTint>().Role = eSignalRole::Stop;
    // The words make room for the icon at the pill's left end.
    for (const auto& [name, word] : {std::pair{LightIndicator::k_GreenLightTextName, "GREEN LIGHT"},
                                     std::pair{LightIndicator::k_RedLightTextName, "RED LIGHT"}})
        Label(Element(root, name, k_Centre, {45.0f, 0.0f}, {500.0f, 130.0f}), word, 60.0f, Palette::White,
              6.0f);
    LightIcon(root, LightIndicator::k_GreenLightIconName, true, "\u25B6", 50.0f, 4.0f);
    LightIcon(root, LightIndicator::k_RedLightIconName, false, "\u25A0", 56.0f, 0.0f);
    Engine::GameObject& marks = Fill(root, LightIndicator::k_ExclamationMarksName);
    // Steps by two so that side is -1 and then 1, skipping 0. At 370 from the centre the 100-wide
    // marks begin at 320, just outside the pill's end at 310.
    for (int side = -1; side <= 1; side += 2)
    {
        Engine::GameObject& mark =
            Element(marks, side < 0 ? "Left" : "Right", k_Centre, {side * 370.0f, 0.0f}, {100.0f, 100.0f});
        Circle(mark, Palette::Yellow);
        Label(Fill(mark, "Mark"), "!", 72.0f, k_StopRed, 5.0f);
        // The marks are hidden one by one while their group stays active, so activating the group
        // alone shows nothing.
        mark.SetActive(false);
    }
    root.AddComponent<LightIndicator>();
}

Engine::GameObject& HelpPanel(Engine::GameObject& i_Content, const char* i_Name, const std::string& i_Text)
{
    // Both help panels are placed at this same spot, so showing them together would draw one over
    // the other.
    Engine::GameObject& panel = Element(i_Content, i_Name, k_Bottom, {0.0f, 380.0f}, {940.0f, 220.0f});
    RoundedRect(panel, {0.16f, 0.12f, 0.24f, 0.6f}, 50.0f);
    Label(Fill(panel, "Text"), i_Text, 60.0f, Palette::White, 5.0f);
    panel.SetActive(false);
    return panel;
}

void AssembleGameScreen(Engine::GameObject& i_Registry)
{
    Engine::GameObject* content = nullptr;
    Screen_Game& screen = ScreenObject<Screen_Game>(i_Registry, content);
    screen.DefaultAnimateOnOpen = true;
    screen.DefaultAnimateOnClose = true;

    // One gradient sprite, shared by the left and right frames.
    const auto edge = Engine::ProceduralSprites::Shared().VerticalGradient({1.0f, 1.0f, 1.0f, 0.0f},
                                                                           {1.0f, 1.0f, 1.0f, 0.55f});
    for (const char* name : {"Frame Left", "Frame Right"})
    {
        const bool left = std::string(name) == "Frame Left";
        Engine::GameObject& frame = Element(*content, name, {left ? 0.0f : 1.0f, 0.5f},
                                            {left ? 18.0f : -18.0f, 0.0f}, {36.0f, 1920.0f});
        // Stretches the frame over the full height of the content. With stretched anchors
        // SizeDelta.y is added to the parent's height, so it has to drop from the 1920 given above
        // to 0; x stays a plain width of 36.
        frame.GetComponent<Engine::RectTransform>()->SetAnchors({left ? 0.0f : 1.0f, 0.0f},
                                                                {left ? 0.0f : 1.0f, 1.0f});
        frame.GetComponent<Engine::RectTransform>()->SizeDelta = {36.0f, 0.0f};
        // Kept for the screen to find, but clear: a tinted strip down each edge read as a stray
        // overlay in every light.
        Engine::Image& image = Plain(frame, Palette::Clear);
        image.Sprite = edge;
    }
    AssembleLightIndicator(*content);
    screen.m_Tutorial = &HelpPanel(*content, "Tutorial", "HOLD AND DRAG\nTO RUN");
    screen.m_HowToPlay = &HelpPanel(*content, "HowToPlay", "STAND IN A RING\nBEFORE THE RED LIGHT!");

    // Comes after the light indicator, the frames and both panels, so that the whole tree is in
    // place.
    screen.SetRefs();
    screen.GetGameObject().SetActive(false);
}

// Settings rows: wide enough for the longest title on one line, close enough for five rows to
// fit a landscape window's height.
constexpr float k_SettingsCardWidth = 1000.0f;
// Has to hold five rows: the last one is centred at -250 - 4 * 140 = -810 and ends at -875, which
// leaves 85 units below it. A sixth row would end at -1015, outside the card.
constexpr float k_SettingsCardHeight = 960.0f;
constexpr float k_SettingsRowWidth = 900.0f;
constexpr float k_SettingsRowHeight = 130.0f;
// Measured from the card's top to the centre of the first row. Its upper edge is at -185, just
// below the heading's box, which ends at -170.
constexpr float k_SettingsFirstRowY = -250.0f;
// From centre to centre, so it must stay above the row height; 140 against 130 leaves a gap of 10.
constexpr float k_SettingsRowSpacing = 140.0f;
constexpr float k_SwitchWidth = 220.0f;
constexpr float k_SwitchHeight = 110.0f;
// Laid over the switch and shown only while the finger holds it, as the pill buttons darken.
constexpr Engine::Color k_SwitchPressShade{0.0f, 0.0f, 0.0f, 0.3f};

void AssembleSwitch(Engine::GameObject& i_Card, const char* i_Name, float i_Y)
{
    // i_Name only names the row object; it is not shown to the player.
    Engine::GameObject& row =
        Element(i_Card, i_Name, k_Top, {0.0f, i_Y}, {k_SettingsRowWidth, k_SettingsRowHeight});
    auto& toggle = row.AddComponent<ToggleButton2>();
    // What the switch leaves free, less a gap of 40: 900 - 220 - 40 = 640. The title spans 0 to
    // 640 and the switch 680 to 900.
    const float titleWidth = k_SettingsRowWidth - k_SwitchWidth - 40.0f;
    Engine::GameObject& title = Element(row, "Title", {0.0f, 0.5f}, {titleWidth * 0.5f, 0.0f},
                                        {titleWidth, k_SettingsRowHeight - 10.0f});
    Engine::Text& text = RichLabel(title, "", 56.0f, Palette::Ink, 0.0f);
    text.HorizontalAlign = Engine::eHorizontalAlign::Left;

    Engine::GameObject& button =
        Element(row, "Button", {1.0f, 0.5f}, {-k_SwitchWidth * 0.5f, 0.0f}, {k_SwitchWidth, k_SwitchHeight});
    // Invisible but hit by presses, so the whole 220 by 110 area of the switch responds, whichever
    // face is showing.
    Engine::Image& hit = Plain(button, Palette::Clear);
    hit.RaycastTarget = true;
    auto& extended = button.AddComponent<ExtendedButton>();
    extended.m_OriginalImage = &hit;
    auto& images = button.AddComponent<ImageToggle>();

    // Half the height, for round ends: 55. The knob is 90 wide and centred 55 from its end, so it
    // keeps a margin of 10 all round.
    const float radius = k_SwitchHeight * 0.5f;
    const float knob = k_SwitchHeight - 20.0f;
    // The knob sits on the right when on and on the left when off, so the state can be read
    // without colour.
    Engine::GameObject& on = Fill(button, "On");
    images.OnImage = &RoundedRect(on, Palette::Green, radius);
    Circle(Element(on, "Knob", {1.0f, 0.5f}, {-radius, 0.0f}, {knob, knob}), Palette::White);
    Engine::GameObject& off = Fill(button, "Off");
    images.OffImage = &RoundedRect(off, Palette::Grey, radius);
    Circle(Element(off, "Knob", {0.0f, 0.5f}, {radius, 0.0f}, {knob, knob}), Palette::White);

    // The shade is the button's target graphic: the press colour brings it in, every other state
    // keeps it clear.
    Engine::Image& press = RoundedRect(Fill(button, "Press"), k_SwitchPressShade, radius);
    extended.TargetGraphic = &press;
    // The state colours tint the shade. An alpha of 0 hides it, while white for the pressed state
    // leaves the shade's own black at 0.3.
    const Engine::Color hidden{1.0f, 1.0f, 1.0f, 0.0f};
    extended.Colors.NormalColor = hidden;
    extended.Colors.HighlightedColor = hidden;
    extended.Colors.SelectedColor = hidden;
    extended.Colors.DisabledColor = hidden;
    extended.Colors.PressedColor = Palette::White;
    // The toggle was added before its title and button existed, so its references can only be
    // collected now.
    toggle.SetRefs();
}

void AssembleSettings(Engine::GameObject& i_Registry)
{
    Engine::GameObject* content = nullptr;
    Screen_Settings& screen = ScreenObject<Screen_Settings>(i_Registry, content);
    screen.DefaultAnimateOnOpen = true;
    screen.DefaultAnimateOnClose = true;
    Backdrop(*content);
    Engine::GameObject& card = Card(*content, {0.0f, 0.0f}, {k_SettingsCardWidth, k_SettingsCardHeight});
    Label(Element(card, "Heading", k_Top, {0.0f, -100.0f}, {720.0f, 140.0f}), "SETTINGS", 100.0f,
          Palette::Pink, 8.0f);
    // In the order the screen deals the toggles out.
    const char* const rows[] = {"Music", "Sfx", "Vibration", "ColourBlind", "ReducedMotion"};
    for (size_t i = 0; i < std::size(rows); ++i)
        AssembleSwitch(card, rows[i], k_SettingsFirstRowY - k_SettingsRowSpacing * static_cast<float>(i));
    // Centred 30 units in from the card's corner with a half width of 65, so it hangs over both
    // edges by 35.
    Engine::GameObject& close =
        Element(card, Screen_Settings::k_CloseButtonName, {1.0f, 1.0f}, {-30.0f, -30.0f}, {130.0f, 130.0f});
    IconButton(close, Palette::Pink, "\u2715");

    screen.SetRefs();
    screen.GetGameObject().SetActive(false);
}

void AssembleConsent(Engine::GameObject& i_Registry)
{
    Engine::GameObject* content = nullptr;
    Screen_GDPR& screen = ScreenObject<Screen_GDPR>(i_Registry, content);
    screen.DefaultAnimateOnOpen = true;
    screen.DefaultAnimateOnClose = true;
    Backdrop(*content);
    Engine::GameObject& card = Card(*content, {0.0f, 0.0f}, {920.0f, 1100.0f});
    // The texts on this screen are created empty, and their object names are what tells them
    // apart, so renaming one affects whoever fills it.
    Label(Element(card, "Title", k_Top, {0.0f, -120.0f}, {820.0f, 140.0f}), "", 88.0f, Palette::Pink, 8.0f);
    Engine::Text& agree = Label(Element(card, "AgreeCondition", k_Top, {0.0f, -380.0f}, {780.0f, 320.0f}), "",
                                48.0f, Palette::Ink, 0.0f);
    // The box ends at -540 and the first link starts at -560, so cutting off overlong text keeps
    // it from running into the links.
    agree.Truncate = true;

    for (const auto& [buttonName, textName, y] :
         {std::tuple{"TermsOfServiceButton", "TermsOfService", -610.0f},
          std::tuple{"PrivacyPolicyButton", "PrivacyPolicy", -740.0f}})
    {
        Engine::GameObject& link = Element(card, buttonName, k_Top, {0.0f, y}, {620.0f, 100.0f});
        // The faint pill takes the press, so a tap beside the words still counts.
        RoundedRect(link, {0.18f, 0.77f, 0.71f, 0.15f}, 50.0f).RaycastTarget = true;
        auto& button = link.AddComponent<ExtendedButton>();
        // The image RoundedRect has just put on the link; the call above must come first.
        button.TargetGraphic = link.GetComponent<Engine::Image>();
        Engine::Text& text = Label(Fill(link, textName), "", 52.0f, Palette::Teal, 0.0f);
        button.m_Texts = {&text};
    }
    Engine::GameObject& accept = Element(card, "AcceptButton", k_Bottom, {0.0f, 150.0f}, {560.0f, 150.0f});
    PillButton(accept, Palette::Green, "", 72.0f);
    // The pill's own label is left empty, and the visible wording goes into this child, which has
    // a name of its own.
    Label(Fill(accept, "Accept"), "", 72.0f);

    screen.SetRefs();
    screen.GetGameObject().SetActive(false);
}

void AssembleMenus(Engine::Scene& i_Scene)
{
    // One canvas for all the screens: those created later draw above earlier ones, so settings and
    // consent can open over the welcome and game screens.
    Engine::GameObject& menus = CanvasRoot(i_Scene, "Menus", k_MenusSortOrder);
    AssembleWelcome(menus);
    AssembleGameScreen(menus);
    AssembleSettings(menus);
    AssembleConsent(menus);
    AssembleShop(menus);
    AssembleLevelEndScreens(menus);
    // Added last, when the screens are already under the canvas.
    menus.AddComponent<MenuScreensRefs>();
}

// ---- debug overlays -------------------------------------------------------------------------

void BuildFPSCounter(Engine::GameObject& i_Root)
{
    // An overlay is instantiated on its own, so its root needs its own canvas rather than a
    // parent's.
    i_Root.AddComponent<Engine::Canvas>().SortOrder = k_DebugSortOrder;
    Engine::GameObject& label = Element(i_Root, "FPS", {0.0f, 1.0f}, {190.0f, -60.0f}, {340.0f, 70.0f});
    RoundedRect(label, {0.0f, 0.0f, 0.0f, 0.45f}, 20.0f);
    Engine::Text& text = Label(Fill(label, "Text"), "-- FPS", 40.0f, Palette::White, 3.0f);
    i_Root.AddComponent<FPSCounter>().Label = &text;
}

void BuildGameLoopButtons(Engine::GameObject& i_Root)
{
    i_Root.AddComponent<Engine::Canvas>().SortOrder = k_DebugSortOrder;
    // Named after the game manager's debug hooks and the menus' consent shortcut, which the
    // shortcuts registry runs.
    const char* const hooks[] = {"Level Complete", "Level Failed", "Prev Level",
                                 "Next Level",     "Reset Game",   "GDPR"};
    // Centre of the first button. Six buttons 100 apart run from -180 to -680 and are 80 high,
    // which leaves gaps of 20. The first begins at -140, below the FPS box, which ends at -95.
    float y = -180.0f;
    for (const char* hook : hooks)
    {
        // The hook string is both the object's name and the caption, so changing the wording of a
        // button also changes the name it is known by.
        Engine::GameObject& button = Element(i_Root, hook, {0.0f, 1.0f}, {150.0f, y}, {260.0f, 80.0f});
        PillButton(button, {0.16f, 0.12f, 0.24f, 0.8f}, hook, 30.0f);
        y -= 100.0f;
    }
    i_Root.AddComponent<GameLoopButtons>();
}
} // namespace

void AssembleInterface(Engine::Scene& i_Scene)
{
    i_Scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    // Must come before the collectables, which check that the HUD exists and add their counter to
    // it.
    AssembleHud(i_Scene);
    AssembleCollectables(i_Scene);
    AssembleMenus(i_Scene);
}

Engine::Slider& AssembleLoaderInterface(Engine::Scene& i_Scene)
{
    Engine::GameObject& canvas = CanvasRoot(i_Scene, "LoaderCanvas", 0);
    Engine::Image& background = Plain(Fill(canvas, "Background"), Palette::Cream);
    background.Sprite = Engine::ProceduralSprites::Shared().VerticalGradient({1.0f, 0.86f, 0.78f, 1.0f},
                                                                             {0.72f, 0.90f, 1.0f, 1.0f});
    Label(Element(canvas, "Title", k_Centre, {0.0f, 200.0f}, {1000.0f, 360.0f}), "STILL\nSTANDING", 150.0f,
          Palette::Yellow, 12.0f);

    Engine::GameObject& barObject = Element(canvas, "ProgressBar", k_Bottom, {0.0f, 360.0f}, {720.0f, 60.0f});
    RoundedRect(barObject, {1.0f, 1.0f, 1.0f, 0.85f}, 30.0f);
    // The 700 by 40 area inside the 720 by 60 bar leaves a rim of 10 units on all sides of the
    // fill.
    Engine::GameObject& area = Element(barObject, "Fill Area", k_Centre, {0.0f, 0.0f}, {700.0f, 40.0f});
    Engine::GameObject& fill = Fill(area, "Fill");
    RoundedRect(fill, Palette::Pink, 20.0f);
    Engine::Slider& slider = barObject.AddComponent<Engine::Slider>();
    slider.FillRect = fill.GetComponent<Engine::RectTransform>();
    // The slider only displays progress; its value comes from code, and the player cannot drag it.
    slider.SetInteractable(false);
    Label(Element(canvas, "Loading", k_Bottom, {0.0f, 460.0f}, {700.0f, 90.0f}), "LOADING...", 56.0f,
          Palette::White, 5.0f);
    return slider;
}

void AssembleSplashInterface(Engine::Scene& i_Scene, Engine::GameObject& i_Splash)
{
    // A child of the splash object, so it is hidden or destroyed together with it.
    Engine::GameObject& canvas = i_Scene.CreateObject("SplashCanvas", &i_Splash);
    // Above every sort order used by the HUD, the menus, the debug overlays and the ads.
    canvas.AddComponent<Engine::Canvas>().SortOrder = 1000;
    Plain(Fill(canvas, "SplashBackground"), {0.98f, 0.93f, 0.84f, 1.0f});
    Engine::GameObject& logo = Element(canvas, "SplashLogo", k_Centre, {0.0f, 0.0f}, {760.0f, 420.0f});
    RoundedRect(logo, Palette::Pink, 90.0f);
    Engine::Text& title = Label(Fill(logo, "Title"), "STILL\nSTANDING", 120.0f, Palette::Yellow, 10.0f);
    // Fading the logo's image alone is enough: the follower passes its alpha on to the title. The
    // image is added by RoundedRect above, so it exists when it is looked up as the source.
    auto& follower = logo.AddComponent<AlphaFollower>();
    follower.Source = logo.GetComponent<Engine::Image>();
    follower.Target = &title;
}

void RegisterInterfaceTemplates(Engine::SceneManager& i_Scenes)
{
    // Registers the name with its build function and creates no object yet, so this has to run
    // before either overlay is instantiated by name.
    i_Scenes.Templates().Register({k_FPSCounterTemplate, BuildFPSCounter});
    i_Scenes.Templates().Register({k_GameLoopButtonsTemplate, BuildGameLoopButtons});
}

} // namespace StillStanding
