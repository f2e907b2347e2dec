/*
 * Builds the ads canvas in code: the strip behind the banner, the interstitial count overlay and
 * two dummy ad screens, with the debug shortcuts on the canvas object itself. The first three sit
 * under full-size holders that stay active and carry the component, while the overlay and the
 * dummy screens below them start hidden. Where a component has SetRefs, it is called only after
 * the children exist; the dummy screens are wired by assigning their fields instead. The parts
 * share one canvas, so the order they are created in is also the order they are drawn in.
 */
#include "game/scene/ui/AdsInterfaceAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/banner/AdsBannerBgPanel.h"
#include "game/ads/dummy/AdsScreensDummy.h"
#include "game/ads/preview/AdsInterstitialPreview.h"
#include "game/ads/tools/AdsDebugShortcuts.h"
#include "game/scene/ui/UiKit.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;
using namespace UiKit;
using Engine::Vector2;

namespace
{
// Above the menus and the debug overlays, as an ad covers everything the game draws.
constexpr int k_AdsSortOrder = 200;

// Middle of the parent: positions given with it are offsets from the centre, with positive y going
// up.
const Vector2 k_AdsCentre{0.5f, 0.5f};

// A full-screen element that takes every press, so nothing behind it does.
Engine::GameObject& Blocker(Engine::GameObject& i_Parent, const char* i_Name, Engine::Color i_Color)
{
    Engine::GameObject& object = Fill(i_Parent, i_Name);
    Plain(object, i_Color).RaycastTarget = true;
    return object;
}

AdsInterstitialPreview& AssemblePreview(Engine::GameObject& i_Canvas)
{
    Engine::GameObject& holder = Fill(i_Canvas, "AdsInterstitialPreview");
    Engine::GameObject& root =
        Blocker(holder, AdsInterstitialPreview::k_RootName, {0.05f, 0.03f, 0.10f, 0.72f});
    Label(Element(root, "Caption", k_AdsCentre, {0.0f, 330.0f}, {1000.0f, 120.0f}), "AD IN", 80.0f,
          Palette::White, 6.0f);
    // Empty at first; the count is written into it while the preview runs.
    RichLabel(Element(root, AdsInterstitialPreview::k_CountName, k_AdsCentre, {0.0f, 0.0f}, {700.0f, 520.0f}),
              "", 420.0f, Palette::Yellow, 18.0f);
    root.SetActive(false);
    // On the holder rather than on the hidden root, so hiding the overlay does not deactivate the
    // component's own object.
    auto& preview = holder.AddComponent<AdsInterstitialPreview>();
    preview.SetRefs();
    return preview;
}

void AssembleBannerBackdrop(Engine::GameObject& i_Canvas)
{
    Engine::GameObject& holder = Fill(i_Canvas, "AdsBannerBgPanel");
    Engine::GameObject& strip = Fill(holder, "Backdrop");
    Engine::RectTransform& rect = *strip.GetComponent<Engine::RectTransform>();
    // Across the bottom; its height follows the banner's.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // With the pivot and both anchors on the bottom edge, the strip grows upwards only: a
    // SizeDelta.y of 150 covers the lowest 150 units. The zero x keeps it exactly as wide as the
    // canvas.
    rect.Pivot = {0.5f, 0.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    Plain(strip, Palette::White).RaycastTarget = true;
    auto& panel = holder.AddComponent<AdsBannerBgPanel>();
    panel.FollowsBannerEvents = true;
    panel.SetRefs();
}

// A plain button (it keeps its click listeners while hidden, unlike the menus' buttons) that
// also hides i_Screen when tapped.
Engine::Button& ScreenButton(Engine::GameObject& i_Screen, const char* i_Name, float i_Y,
                             Engine::Color i_Color, const std::string& i_Label)
{
    Engine::GameObject& object = Element(i_Screen, i_Name, k_AdsCentre, {0.0f, i_Y}, {760.0f, 170.0f});
    // The radius is half the height of 170, which makes the ends full half circles.
    Engine::Image& face = RoundedRect(object, i_Color, 85.0f);
    face.RaycastTarget = true;
    Label(Fill(object, "Label"), i_Label, 62.0f, Palette::White, 5.0f);
    auto& button = object.AddComponent<Engine::Button>();
    button.TargetGraphic = &face;
    // Subscribed before the dummy screens' own listener, so the screen is gone before the ad's
    // end is acted out (which may open the next ad's screen).
    Engine::GameObject* screen = &i_Screen;
    button.OnClick().Subscribe([screen] { screen->SetActive(false); });
    return button;
}

Engine::GameObject& DummyScreen(Engine::GameObject& i_Parent, const char* i_Name, const std::string& i_Title,
                                Engine::Color i_Color)
{
    Engine::GameObject& screen = Blocker(i_Parent, i_Name, i_Color);
    Label(Element(screen, "Title", k_AdsCentre, {0.0f, 360.0f}, {1000.0f, 200.0f}), i_Title, 84.0f,
          Palette::White, 7.0f);
    screen.SetActive(false);
    return screen;
}

void AssembleDummyScreens(Engine::GameObject& i_Canvas)
{
    Engine::GameObject& holder = Fill(i_Canvas, "AdsScreensDummy");
    auto& screens = holder.AddComponent<AdsScreensDummy>();
    // Both screens are handed over by pointer, and no SetRefs call follows as it does for the
    // preview and the backdrop.
    Engine::GameObject& interstitial =
        DummyScreen(holder, "InterstitialScreen", "INTERSTITIAL (DUMMY)", {0.20f, 0.16f, 0.32f, 1.0f});
    screens.InterstitialScreen = &interstitial;
    screens.InterstitialScreenCloseButton =
        &ScreenButton(interstitial, "CloseButton", -200.0f, Palette::Pink, "CLOSE");

    Engine::GameObject& reward =
        DummyScreen(holder, "RewardVideoScreen", "REWARD VIDEO (DUMMY)", {0.12f, 0.24f, 0.30f, 1.0f});
    screens.RewardVideoScreen = &reward;
    // Both reward buttons hide the screen in the same way; the field a button is stored in is what
    // tells a granted reward from a failed one. Their centres are 220 apart and they are 170 high,
    // which leaves a gap of 50.
    screens.RewardVideoScreenCloseButton =
        &ScreenButton(reward, "CloseWithRewardButton", -120.0f, Palette::Green, "CLOSE WITH REWARD");
    screens.RewardVideoScreenFailButton = &ScreenButton(reward, "FailButton", -340.0f, Palette::Red, "FAIL");
}
} // namespace

AdsInterstitialPreview& AssembleAdsInterface(Engine::Scene& i_Scene)
{
    Engine::GameObject& canvas = i_Scene.CreateObject("AdsCanvas");
    canvas.AddComponent<Engine::Canvas>().SortOrder = k_AdsSortOrder;
    // Later siblings draw on top, so the backdrop must come first: the preview and the dummy
    // screens then cover it.
    AssembleBannerBackdrop(canvas);
    AdsInterstitialPreview& preview = AssemblePreview(canvas);
    AssembleDummyScreens(canvas);
    canvas.AddComponent<AdsDebugShortcuts>();
    return preview;
}
} // namespace StillStanding
