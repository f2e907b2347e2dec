#include "app/windowed/WindowedRun.h"

#include "app/Runtime.h"
#include "app/headless/HeadlessSetup.h"
#include "app/headless/LevelDriver.h"
#include "app/windowed/AdOverlay.h"
#include "app/windowed/DeveloperKeys.h"
#include "app/windowed/LaunchAdRequest.h"
#include "engine/ads/AdSdkBinding.h"
#include "engine/core/Time.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "game/scene/GameSceneAssembly.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

namespace StillStanding
{
namespace
{
// The interface of the main scene manager, drawn on top of each 3D frame. One builder for the
// whole run, so a steady interface builds its frames without allocating.
void BuildInterface(Engine::UiDrawList& o_List)
{
    static Engine::UiRenderer s_Builder;
    if (const Engine::SceneManager* scenes = Engine::SceneManager::Main())
        s_Builder.Build(*scenes, o_List);
}

constexpr int k_DefaultScreenshotFrames = 60;
constexpr float k_SimulatedFrameSeconds = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;
} // namespace

int RunWindowed(Runtime& i_Runtime, const LaunchOptions& i_Options)
{
    Engine::Window& window = i_Runtime.Window();
    Engine::Renderer renderer;
    if (!renderer.Initialize())
    {
        std::cerr << "still-standing: cannot draw in this window: " << renderer.LastError() << "\n";
        return 1;
    }

    Engine::SceneManager& scenes = i_Runtime.Scenes();
    // A player's start shows the loader's progress bar while the game scene loads; driven and
    // screenshot runs start in the game scene, so their frames do not depend on load timing.
    const bool interactive =
        !i_Options.Autoplay && i_Options.Levels < 1 && i_Options.Frames <= 0 && i_Options.Screenshot.empty();
    scenes.LoadScene(interactive ? k_LoaderSceneName : k_GameSceneName);

    // A self-playing or counted run starts its levels itself.
    std::vector<LevelReport> reports;
    LevelDriver* driver = nullptr;
    if (i_Options.Autoplay || i_Options.Levels > 0)
    {
        driver = &scenes.ActiveScene().CreateObject("Level Driver").AddComponent<LevelDriver>();
        driver->OnLevelFinished = [&reports](const LevelReport& i_Report)
        {
            reports.push_back(i_Report);
            std::printf("%s\n", FormatLevelLine(i_Report).c_str());
            std::fflush(stdout);
        };
        DescribeLevels(*driver);
        driver->Seed = i_Options.Seed;
    }
    if (i_Options.Autoplay)
    {
        AddAutoplay(scenes, i_Options.AutoplayMode, i_Options.Seed);
        AddShopPlayer(scenes, *driver, i_Options.Seed);
        AddEndScreenPlayer(*driver);
    }

    // The ad network's screens over the game; while one covers it, the keys wait.
    AdOverlay adOverlay;
    LaunchAdRequest launchAd(i_Options.ShowAd);
    window.SetPointerInterceptor([&adOverlay](Engine::ePointerPhase i_Phase, Engine::Vector2 i_At)
                                 { return adOverlay.TakePointer(i_Phase, i_At); });
    Engine::EventToken keyToken = window.OnKeyPressed().Subscribe(
        [&adOverlay](char i_Key)
        {
            if (!adOverlay.IsCoveringGame())
                RunDeveloperKey(i_Key);
        });
    Engine::UiDrawList adUi;

    // A screenshot run steps the simulated clock so the same seed frames the same picture.
    const bool screenshot = !i_Options.Screenshot.empty();
    const int frameLimit =
        screenshot ? (i_Options.Frames > 0 ? i_Options.Frames : k_DefaultScreenshotFrames) : i_Options.Frames;
    Engine::UiDrawList ui;
    int frames = 0;
    float visualSeconds = 0.0f;
    Clock::time_point last = Clock::now();
    const Clock::time_point started = last;
    int exitCode = 0;
    // A stop signal ends the run at the end of a frame, like the close button.
    const auto stopping = [&window]
    { return window.QuitRequested() || Engine::StopSignals::Received() != 0; };
    while (!stopping())
    {
        window.PumpEvents();
        if (stopping())
            break;
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        // While the window is away the game stands still and nothing is drawn; a screenshot run
        // steps on regardless. Behind a full-screen ad the game stands still too, but the window
        // goes on drawing its last frame.
        const bool focused = window.HasFocus() || screenshot;
        if (i_Runtime.Frame(screenshot ? k_SimulatedFrameSeconds : elapsed, focused))
            visualSeconds = screenshot ? static_cast<float>(frames + 1) * k_SimulatedFrameSeconds
                                       : std::chrono::duration<float>(now - started).count();
        if (!focused)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        ++frames;

        renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
        renderer.RenderScene(scenes, visualSeconds);
        ui.Clear();
        BuildInterface(ui);
        renderer.DrawUi(ui);
        launchAd.Update();
        adOverlay.Update(Engine::BoundAdSdk());
        adOverlay.Build(adUi);
        renderer.DrawUi(adUi);

        if (screenshot && frames >= frameLimit)
        {
            if (const std::uint32_t glError = renderer.TakeGlError(); glError != 0)
                std::cerr << "still-standing: OpenGL error " << glError << " while drawing\n";
            std::string error;
            if (!Engine::WritePng(i_Options.Screenshot.string(), renderer.FrameWidth(),
                                  renderer.FrameHeight(), renderer.ReadPixels(), &error))
            {
                std::cerr << "still-standing: " << error << "\n";
                exitCode = 1;
            }
            break;
        }
        window.SwapBuffers();
        if (frameLimit > 0 && frames >= frameLimit)
            break;
        if (driver && i_Options.Levels > 0 && driver->FinishedLevels() >= i_Options.Levels)
            break;

        // Vsync usually paces the loop; without it (or above the game's rate) wait out the frame.
        const int targetFps = Engine::Time::TargetFrameRate();
        if (!screenshot && targetFps > 0)
        {
            const auto frameEnd =
                now + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(1.0 / static_cast<double>(targetFps)));
            if (Clock::now() < frameEnd)
                std::this_thread::sleep_until(frameEnd);
        }
    }
    window.OnKeyPressed().Unsubscribe(keyToken);
    window.SetPointerInterceptor({});
    if (driver && i_Options.Levels > 0)
        std::printf("%s\n",
                    FormatSummaryLine(reports, CoinBalance(), SkinsOwned(),
                                      i_Options.Autoplay ? AutoplayModeName(i_Options.AutoplayMode) : nullptr)
                        .c_str());
    return exitCode;
}
} // namespace StillStanding
