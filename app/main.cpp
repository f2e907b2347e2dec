#include "app/LaunchOptions.h"
#include "app/ProgramStart.h"
#include "app/Runtime.h"
#include "app/headless/HeadlessSetup.h"
#include "app/headless/LevelDriver.h"
#include "app/windowed/WindowedRun.h"
#include "engine/platform/StopSignals.h"
#include "game/scene/GameSceneAssembly.h"

#include <cstdio>
#include <iostream>
#include <vector>

using namespace StillStanding;

namespace
{
// A run asked to stop by a signal ends with the shell's usual status for it.
int StoppedBy(int i_Signal)
{
    std::fprintf(stderr, "still-standing: stopped by %s\n", Engine::StopSignals::Name(i_Signal));
    return 128 + i_Signal;
}

// Plays i_Options.Levels levels through the real game loop, one report line per level.
int PlayLevels(Runtime& i_Runtime, const LaunchOptions& i_Options)
{
    Engine::SceneManager& scenes = i_Runtime.Scenes();
    std::vector<LevelReport> reports;
    LevelDriver& driver =
        scenes.ActiveScene().CreateObject("Headless Level Driver").AddComponent<LevelDriver>();
    driver.OnLevelFinished = [&reports](const LevelReport& i_Report)
    {
        reports.push_back(i_Report);
        std::printf("%s\n", FormatLevelLine(i_Report).c_str());
        std::fflush(stdout);
    };
    DescribeLevels(driver);
    AddShopPlayer(scenes, driver, i_Options.Seed);
    driver.Seed = i_Options.Seed;
    // Nobody else answers the end screens of a run without a window.
    AddEndScreenPlayer(driver);
    if (i_Options.Autoplay)
        AddAutoplay(scenes, i_Options.AutoplayMode, i_Options.Seed);
    // A level that never ends (a player standing still forever) must not hang the run.
    constexpr long k_MaxFramesPerLevel = 60L * 60L * 10L;
    long frames = 0;
    while (driver.FinishedLevels() < i_Options.Levels && frames < k_MaxFramesPerLevel * i_Options.Levels &&
           Engine::StopSignals::Received() == 0)
    {
        i_Runtime.Frame(1.0f / 60.0f, true);
        ++frames;
    }
    std::printf("%s\n",
                FormatSummaryLine(reports, CoinBalance(), SkinsOwned(),
                                  i_Options.Autoplay ? AutoplayModeName(i_Options.AutoplayMode) : nullptr)
                    .c_str());
    if (Engine::StopSignals::Received() != 0)
        return 0; // the caller reports the stop
    if (driver.FinishedLevels() < i_Options.Levels)
    {
        std::fprintf(stderr, "still-standing: gave up after %ld frames with %d of %d levels played\n", frames,
                     driver.FinishedLevels(), i_Options.Levels);
        return 1;
    }
    return 0;
}

int RunHeadless(Runtime& i_Runtime, const LaunchOptions& i_Options)
{
    // No loader screen without a window: the game scene starts at once.
    i_Runtime.Scenes().LoadScene(k_GameSceneName);
    if (i_Options.Levels > 0)
        return PlayLevels(i_Runtime, i_Options);
    const int frames = i_Options.Frames > 0 ? i_Options.Frames : 600;
    for (int i = 0; i < frames && Engine::StopSignals::Received() == 0; ++i)
        i_Runtime.Frame(1.0f / 60.0f, true);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    SendLogsToStandardError();
    // Before SDL starts, which would otherwise take the signals for a quit event of its own.
    Engine::StopSignals::Install();
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.Options)
        return parsed.ExitCode;
    const LaunchOptions& options = *parsed.Options;
    ConfigureLogging(options);

    if (options.Headless && !options.Screenshot.empty())
    {
        // A headless run opens no window and no GL context, so it has nothing to capture.
        std::cerr << "still-standing: --screenshot draws in a window; drop --headless\n";
        return 2;
    }
    Runtime runtime;
    if (int code = runtime.Start(options); code != 0)
        return code;
    if (options.DummyAds)
        UseDummyAds();
    const int code = options.Headless ? RunHeadless(runtime, options) : RunWindowed(runtime, options);
    // The store is written through at every set and closes with the runtime.
    if (const int signal = Engine::StopSignals::Received(); signal != 0)
        return StoppedBy(signal);
    return code;
}
