/*
 * Checks the overlay that puts full-screen ads and a banner strip over the game, from its texts
 * and pointer handling up to pixels read back from rendered frames. Most tests set the state of a
 * fake ad network by hand, call the overlay's Update so that it reads that state, and then
 * question the overlay; a change to the fake is followed by another Update before it is checked.
 * The screen size, the main scene manager and the environment are process-wide, so the tests that
 * change the first two put them back. The last test instead runs the whole program and judges the
 * screenshots it writes.
 */
#include "InterfaceBoxes.h"
#include "Picture.h"
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "app/windowed/AdOverlay.h"
#include "app/windowed/DeveloperKeys.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiRenderer.h"
#include "game/ads/tools/AdsDebugShortcuts.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Engine::ePointerPhase;
using StillStanding::AdOverlay;

namespace
{
// The ad network as the overlay reads it: the ad on screen, the banner, and the viewer's close.
struct ScriptedAdSdk : Engine::IAdSdk
{
    // Empty means that no full-screen ad is up. A test fills it through Show, and a successful
    // close empties it again.
    std::optional<Engine::FullScreenAdState> Ad;
    bool Banner = false;
    // Counts only the closes that took effect; a request made before the ad may close leaves it
    // unchanged.
    int Closes = 0;

    // The listener is dropped, so this fake never calls back. The overlay learns of a change only
    // by asking for the state.
    void SetListener(Engine::IAdSdkListener*) override {}
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    bool IsInitialized() const override { return true; }
    void SetHasUserConsent(bool) override {}
    void ShowMediationDebugger() override {}
    void CreateBanner(const std::string&, Engine::eBannerPosition) override {}
    void DestroyBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, Engine::Color) override {}
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    bool IsBannerShowing() const override { return Banner; }
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::string&) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&, const std::string&) override {}
    std::optional<Engine::FullScreenAdState> FullScreenAd() const override { return Ad; }
    void CloseFullScreenAd() override
    {
        // As the network does: before the ad may close, the button does nothing.
        if (Ad && Ad->SecondsShown >= Ad->SecondsUntilClosable)
        {
            ++Closes;
            Ad.reset();
        }
    }

    // Replaces whatever ad was up. The seconds are fixed values with no clock behind them, so a
    // test picks the exact moment of the ad it wants, such as 3.0 of 3.0 for the first instant it
    // may close.
    void Show(Engine::eFullScreenAdKind i_Kind, double i_Shown, double i_UntilClosable)
    {
        Engine::FullScreenAdState ad;
        ad.Kind = i_Kind;
        ad.SecondsShown = i_Shown;
        ad.SecondsUntilClosable = i_UntilClosable;
        Ad = ad;
    }
};

// Sets the process-wide screen for one scope. The destructor puts back 1080x1920 with a dpi of 0,
// so a size chosen by one test does not leak into the next, even when an ASSERT leaves the test
// early.
struct OverlayScreen
{
    OverlayScreen(int i_Width, int i_Height, float i_Dpi) { Engine::Screen::Set(i_Width, i_Height, i_Dpi); }
    ~OverlayScreen() { Engine::Screen::Set(1080, 1920, 0.0f); }
};
} // namespace

// The ad screen counts down to its close button; a reward video promises its reward, then says
// it is earned.
TEST(AdOverlay, CountsDownToTheCloseButton)
{
    OverlayScreen screen(540, 960, 96.0f);
    struct Row
    {
        Engine::eFullScreenAdKind Kind;
        double Shown, UntilClosable;
        const char* CountDown;
        const char* Reward;
        bool Closable;
    };
    using K = Engine::eFullScreenAdKind;
    // The seconds left are rounded up: 2.1 of 3.0 leaves 0.9 and reads 1, and 0.2 of 5.0 leaves
    // 4.8 and reads 5. At exactly 3.0 of 3.0 the text is already empty and the button shows, so
    // the limit itself counts as closable.
    const Row rows[] = {
        {K::Interstitial, 0.0, 3.0, "Close in 3", "", false},
        {K::Interstitial, 2.1, 3.0, "Close in 1", "", false},
        {K::Interstitial, 3.0, 3.0, "", "", true},
        {K::RewardVideo, 0.2, 5.0, "Reward in 5", "Watch to the end for your reward", false},
        {K::RewardVideo, 4.0, 5.0, "Reward in 1", "Watch to the end for your reward", false},
        {K::RewardVideo, 6.0, 5.0, "", "Reward earned!", true},
    };
    AdOverlay overlay;
    ScriptedAdSdk sdk;
    // One overlay serves all the rows, so going from a closable ad back to a counting one must
    // also bring the text back and hide the button.
    for (const Row& row : rows)
    {
        sdk.Show(row.Kind, row.Shown, row.UntilClosable);
        overlay.Update(&sdk);
        EXPECT_TRUE(overlay.IsCoveringGame());
        EXPECT_EQ(overlay.CountDownText(), row.CountDown) << row.Shown;
        EXPECT_EQ(overlay.RewardText(), row.Reward) << row.Shown;
        EXPECT_EQ(overlay.IsCloseButtonShown(), row.Closable) << row.Shown;
    }
    sdk.Ad.reset();
    overlay.Update(&sdk);
    EXPECT_FALSE(overlay.IsCoveringGame());
}

// While the ad covers the game every press is the overlay's; only a tap that starts and ends on
// the close button, once it shows, closes the ad.
TEST(AdOverlay, TakesThePointerAndClosesOnATapOfTheButton)
{
    OverlayScreen screen(540, 960, 96.0f);
    AdOverlay overlay;
    ScriptedAdSdk sdk;
    overlay.Update(&sdk);
    EXPECT_FALSE(overlay.TakePointer(ePointerPhase::Press, {270.0f, 480.0f})) << "nothing covers the game";
    // A null network is a valid argument and counts as no ad, so presses still go to the game.
    overlay.Update(nullptr);
    EXPECT_FALSE(overlay.TakePointer(ePointerPhase::Press, {270.0f, 480.0f})) << "no network bound";

    sdk.Show(Engine::eFullScreenAdKind::Interstitial, 1.0, 3.0);
    overlay.Update(&sdk);
    const Engine::Vector2 button = overlay.CloseButtonPosition();
    // Screen positions have y growing upwards, so a y above 816 of 960 together with an x above
    // 405 of 540 puts the button in the top right corner.
    EXPECT_GT(button.x, 540.0f * 0.75f);
    EXPECT_GT(button.y, 960.0f * 0.85f);
    const Engine::Vector2 middle{270.0f, 480.0f};
    // Each phase must be reported as taken wherever it lands, or the game under the ad would react
    // to part of the gesture.
    const auto tap = [&](Engine::Vector2 i_Down, Engine::Vector2 i_Up)
    {
        EXPECT_TRUE(overlay.TakePointer(ePointerPhase::Press, i_Down));
        EXPECT_TRUE(overlay.TakePointer(ePointerPhase::Move, i_Up));
        EXPECT_TRUE(overlay.TakePointer(ePointerPhase::Release, i_Up));
    };
    tap(button, button);
    EXPECT_EQ(sdk.Closes, 0) << "the button is not there yet";

    sdk.Show(Engine::eFullScreenAdKind::Interstitial, 3.0, 3.0);
    overlay.Update(&sdk);
    // None of these gestures may close the ad, though it is closable by now: a tap beside the
    // button, a press on it released elsewhere, and a press elsewhere released on it.
    tap(middle, middle);
    tap(button, middle);
    tap(middle, button);
    EXPECT_TRUE(overlay.TakePointer(ePointerPhase::Press, button));
    // Cancel must forget the press that began on the button. Otherwise the release on the next
    // line would complete a tap and close the ad.
    EXPECT_TRUE(overlay.TakePointer(ePointerPhase::Cancel, button));
    EXPECT_TRUE(overlay.TakePointer(ePointerPhase::Release, button));
    EXPECT_EQ(sdk.Closes, 0);
    tap(button, button);
    EXPECT_EQ(sdk.Closes, 1);
    // The close emptied the fake's ad, and this Update lets the overlay see that and uncover the
    // game.
    overlay.Update(&sdk);
    EXPECT_FALSE(overlay.IsCoveringGame());
}

// The banner strip follows the banner's height rule for the screen, and gives way to a
// full-screen ad.
TEST(AdOverlay, BannerStripFollowsTheBannerHeight)
{
    struct Case
    {
        int Width, Height;
        float Dpi;
        float Pixels;
    };
    // The pixels per unit are dpi / 160, or 1 when the dpi is 0. The height in units picks the
    // strip: 1280 / 2 = 640 units gives 50, while 1920 / 2.625, about 731, gives 90. The result is
    // in whole pixels: 90 * 2.625 = 236.25 is expected as 236.
    const Case cases[] = {
        {540, 960, 96.0f, 54.0f},     // 90 units at 0.6 pixels each
        {1080, 1920, 420.0f, 236.0f}, // 90 at 2.625
        {720, 1280, 320.0f, 100.0f},  // 50 at 2
        {540, 960, 0.0f, 90.0f},      // dpi unknown
    };
    AdOverlay overlay;
    ScriptedAdSdk sdk;
    overlay.Update(&sdk);
    EXPECT_FALSE(overlay.IsBannerShown());
    sdk.Banner = true;
    for (const Case& c : cases)
    {
        // Must come before Update, so that the strip is measured for this case's screen. It is
        // undone at the end of each pass.
        OverlayScreen screen(c.Width, c.Height, c.Dpi);
        overlay.Update(&sdk);
        EXPECT_TRUE(overlay.IsBannerShown());
        EXPECT_NEAR(overlay.BannerPixelHeight(), c.Pixels, 0.01f) << c.Height << " at " << c.Dpi;
    }
    // The network still reports its banner as showing here, so it is the full-screen ad alone that
    // hides the strip.
    sdk.Show(Engine::eFullScreenAdKind::RewardVideo, 0.0, 5.0);
    overlay.Update(&sdk);
    EXPECT_FALSE(overlay.IsBannerShown());
}

// The ad screen keeps its art and notices inside the window and apart at every window shape, the
// doll under the title and its reward line, the play button below the water's platforms.
TEST(AdOverlay, TheAdScreensPartsStayApartAtEveryWindowShape)
{
    struct Shape
    {
        int Width, Height;
    };
    AdOverlay overlay;
    ScriptedAdSdk sdk;
    for (const Shape shape : {Shape{540, 960}, Shape{1080, 1920}, Shape{960, 540}, Shape{1080, 1000}})
    {
        SCOPED_TRACE(std::to_string(shape.Width) + "x" + std::to_string(shape.Height));
        OverlayScreen screen(shape.Width, shape.Height, 96.0f);
        for (const double shown : {1.0, 5.0}) // the count-down, then the close button
        {
            sdk.Show(Engine::eFullScreenAdKind::RewardVideo, shown, 5.0);
            overlay.Update(&sdk);
            std::vector<std::pair<std::string, std::vector<ScreenBox>>> parts;
            for (const char* name :
                 {"Title", "RewardLine", "Doll", "PlayNow", "AdTag", "CountDown", "CloseButton"})
            {
                const Engine::GameObject* part = overlay.AdScreen().FindDescendant(name);
                ASSERT_TRUE(part) << name;
                // The count-down and the close button take turns, so one of the two is inactive in
                // each pass and is left out.
                if (!part->ActiveInHierarchy())
                    continue;
                const ScreenBox box = ShownBox(*part);
                EXPECT_TRUE(box.IsWithin({shape.Width, shape.Height})) << name << " at " << box.ToString();
                // The overlap check uses a part's separate boxes rather than its one outer box, so
                // empty space inside a part does not count as touching.
                parts.emplace_back(name, ShownParts(*part));
            }
            // Seven names less the inactive one. Without this count, a part that was wrongly
            // hidden would drop out of the checks below unnoticed.
            EXPECT_EQ(parts.size(), 6u) << "the count-down or the close button";
            for (size_t i = 0; i < parts.size(); ++i)
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(AnyOverlap(parts[i].second, parts[j].second))
                        << parts[i].first << " and " << parts[j].first;
        }
    }
}

// The key handler finds the shortcuts through the main scene manager, so the test installs one of
// its own, registers callbacks under the game's shortcut names and records which of them run.
TEST(DeveloperKeys, KeysRunTheAdsShortcutsOfTheGame)
{
    EXPECT_FALSE(StillStanding::RunDeveloperKey('r')) << "no game, no shortcuts";
    Engine::SceneManager scenes;
    Engine::SceneManager::SetMain(&scenes);
    auto& shortcuts =
        scenes.ActiveScene().CreateObject("Shortcuts").AddComponent<KestruneSDKSlim::ShortcutsManager>();
    std::string ran;
    shortcuts.Register(KestruneSDKSlim::AdsDebugShortcuts::k_ShowRewardVideoName,
                       [&ran] { ran += "reward "; });
    shortcuts.Register(KestruneSDKSlim::AdsDebugShortcuts::k_ShowInterstitialName,
                       [&ran] { ran += "interstitial "; });
    EXPECT_TRUE(StillStanding::RunDeveloperKey('r'));
    EXPECT_TRUE(StillStanding::RunDeveloperKey('i'));
    EXPECT_FALSE(StillStanding::RunDeveloperKey('x'));
    // The whole string is compared, so each callback must have run exactly once and in key order,
    // and the unknown key must have run nothing.
    EXPECT_EQ(ran, "reward interstitial ");
    // The manager is a local of this test, so the global pointer has to be cleared before it is
    // destroyed.
    Engine::SceneManager::SetMain(nullptr);
}

// Drawn over the game the way a window draws it: the banner strip across the bottom of the
// welcome screen, then a reward video's screen over the whole frame.
TEST(AdOverlay, DrawnOverTheGame)
{
    // The last argument of 0 keeps a driver that is already set in the environment. This has to
    // happen before the runtime starts and opens its window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder data("adshot");
    StillStanding::LaunchOptions options;
    options.DataDir = data.Path();
    StillStanding::Runtime runtime;
    if (runtime.Start(options) != 0)
        GTEST_SKIP() << "no OpenGL context for a window here: " << runtime.Window().LastError();
    Engine::Window& window = runtime.Window();
    Engine::Renderer renderer;
    ASSERT_TRUE(renderer.Initialize()) << renderer.LastError();
    runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
    // 240 ticks of 1/60 s give the game four seconds of its own time to settle before the first
    // picture.
    for (int frame = 0; frame < 240; ++frame)
        runtime.Loop().Tick(1.0f / 60.0f);

    AdOverlay overlay;
    ScriptedAdSdk sdk;
    Engine::UiRenderer builder;
    Engine::UiDrawList ui;
    // Draws one frame in layers: the scene, the game's UI, then the overlay, which has to come
    // last to lie on top. Update runs inside, so a change to the fake made before the call shows
    // in the picture. The frame is then saved and read back from the file.
    const auto shoot = [&](const char* i_Name)
    {
        renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
        renderer.RenderScene(runtime.Scenes(), 4.0f);
        builder.Build(runtime.Scenes(), ui);
        renderer.DrawUi(ui);
        overlay.Update(&sdk);
        overlay.Build(ui);
        renderer.DrawUi(ui);
        EXPECT_EQ(renderer.TakeGlError(), 0u);
        const std::string path = (data.Path() / i_Name).string();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(path, renderer.FrameWidth(), renderer.FrameHeight(),
                                     renderer.ReadPixels(), &error))
            << error;
        // When this variable is set, it names a folder that receives a copy of each picture,
        // replacing one from an earlier run.
        if (const char* keep = std::getenv("KS_KEEP_SHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / i_Name,
                                       std::filesystem::copy_options::overwrite_existing);
        return LoadPicture(path);
    };
    const auto pink = [](Picture::Rgb p) { return p.R > 200 && p.G < 130 && p.B > 90 && p.B < 170; };
    const auto water = [](Picture::Rgb p) { return p.B > p.R + 60 && p.B > p.G + 20; };
    const auto title = [](Picture::Rgb p) { return p.R > 200 && p.G > 160 && p.B < 110; };
    const auto sky = [](Picture::Rgb p) { return p.B > 180 && p.R > 110 && p.R < 170 && p.G < 140; };

    sdk.Banner = true;
    const Picture banner = shoot("banner.png");
    ASSERT_TRUE(banner.Pixels);
    // The strip as a share of the picture's height. The checks below stop at 0.9 of it and start
    // again at 1.1, so its exact edge, where rows may be mixed, does not matter.
    const float strip = overlay.BannerPixelHeight() / static_cast<float>(banner.Height);
    ASSERT_GT(strip, 0.02f);
    EXPECT_GT(banner.Share(1.0f - strip * 0.9f, 1.0f, pink), 0.5f) << "the strip fills the bottom";
    EXPECT_LT(banner.Share(1.0f - strip * 2.0f, 1.0f - strip * 1.1f, pink), 0.2f) << "and no more";

    sdk.Show(Engine::eFullScreenAdKind::RewardVideo, 1.0, 5.0);
    const Picture ad = shoot("reward.png");
    ASSERT_TRUE(ad.Pixels);
    EXPECT_FALSE(overlay.IsBannerShown());
    EXPECT_GT(ad.Share(0.0f, 0.06f, sky), 0.5f) << "the ad's sky, not the game's board";
    EXPECT_GT(ad.Share(0.08f, 0.26f, title), 0.08f);
    EXPECT_GT(ad.Share(0.72f, 1.0f, water), 0.4f);
    // The fake's banner is still on, so finding little pink here proves in pixels that the ad
    // screen replaced the strip.
    EXPECT_LT(ad.Share(1.0f - strip * 0.9f, 1.0f, pink), 0.2f);

    // Closable: the round button with its white cross, top right.
    sdk.Show(Engine::eFullScreenAdKind::Interstitial, 3.0, 3.0);
    const Picture closable = shoot("interstitial.png");
    ASSERT_TRUE(closable.Pixels);
    const Engine::Vector2 button = overlay.CloseButtonPosition();
    // Samples a square of 41 by 41 pixels, 1681 in all, around the button's centre. The low limits
    // only ask that both the white cross and its dark disc are there.
    int white = 0, dark = 0;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx)
        {
            // The button's y counts up from the bottom and picture rows count down from the top,
            // so the row is flipped: y = 900 in a picture 960 high is row 59.
            const Picture::Rgb p = closable.At(static_cast<int>(button.x) + dx,
                                               closable.Height - 1 - static_cast<int>(button.y) + dy);
            white += p.R > 230 && p.G > 230 && p.B > 230 ? 1 : 0;
            dark += p.R < 90 && p.G < 90 && p.B < 110 ? 1 : 0;
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(dark, 200);
}

// The program's own windowed runs against its ad network, with banners allowed by a stored remote
// value: the strip across the bottom once the network is up, and the screen of a reward video
// that --show-ad asks for. Disabled while the program binds no ad network.
TEST(AdOverlay, ProgramScreenshotsShowTheBannerAndARewardVideo)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder data("adprogram");
    {
        // The store is closed and its scope ended before the program runs, so that the program
        // opens the same folder with these values already written.
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
        store.SetInt("IsBannerEnabled", 1);
        store.SetString("FlushDeviceConfig", "1"); // the shipped generation: the value is kept
        store.Close();
    }
    // Takes the arguments by value because it appends its own. Both runs share one data folder, so
    // the second also starts from what the first one stored.
    const auto run = [&](std::vector<std::string> i_Args, const char* i_Name)
    {
        const std::string path = (data.Path() / i_Name).string();
        i_Args.insert(i_Args.end(),
                      {"--screenshot", path, "--frames", "480", "--data-dir", data.Path().string()});
        const ProgramResult result = RunProgram(i_Args);
        EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
        if (const char* keep = std::getenv("KS_KEEP_SHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / i_Name,
                                       std::filesystem::copy_options::overwrite_existing);
        return LoadPicture(path);
    };
    const auto pink = [](Picture::Rgb p) { return p.R > 200 && p.G < 130 && p.B > 90 && p.B < 170; };
    const auto sky = [](Picture::Rgb p) { return p.B > 180 && p.R > 110 && p.R < 170 && p.G < 140; };
    const auto water = [](Picture::Rgb p) { return p.B > p.R + 60 && p.B > p.G + 20; };

    const Picture banner = run({}, "program-banner.png");
    ASSERT_TRUE(banner.Pixels);
    // 960 px at 96 dpi: 90 units of 0.6 px, 54 px of the bottom.
    EXPECT_GT(banner.Share(1.0f - 50.0f / 960.0f, 1.0f, pink), 0.5f);
    // Looks from 60 to 110 px above the bottom, just clear of the 54 px strip, so a strip that is
    // too tall fails here.
    EXPECT_LT(banner.Share(1.0f - 110.0f / 960.0f, 1.0f - 60.0f / 960.0f, pink), 0.2f);

    const Picture reward = run({"--show-ad", "reward"}, "program-reward.png");
    ASSERT_TRUE(reward.Pixels);
    EXPECT_GT(reward.Share(0.0f, 0.06f, sky), 0.5f);
    EXPECT_GT(reward.Share(0.72f, 1.0f, water), 0.4f);
}
