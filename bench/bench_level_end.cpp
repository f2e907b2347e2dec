// Whole windowed frames (the game's tick, the 3D scene, the interface built and drawn, the swap) in
// an offscreen GL window, with the shipped levels played by the self-playing run through their end
// screens as a player would answer them. Each iteration is one level; its frames from the result to
// the next level's start (the end screens, their coin flights, the reset, a shop visit, the new
// arena) are measured apart from the frames of play. The budget is 16 ms for every one of them.
#include "app/Runtime.h"
#include "app/headless/HeadlessSetup.h"
#include "app/headless/LevelDriver.h"
#include "bench/CountingAllocator.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace KestruneSDKSlim;
constexpr float k_Frame = 1.0f / 60.0f;

double PercentileOf(std::vector<double> i_Values, int i_Percent)
{
    if (i_Values.empty())
        return 0.0;
    std::sort(i_Values.begin(), i_Values.end());
    return i_Values[std::min(i_Values.size() - 1, i_Values.size() * static_cast<size_t>(i_Percent) / 100)];
}

void BM_LevelEndFrames(benchmark::State& io_State)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ks-bench-level-end-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    StillStanding::LaunchOptions options;
    options.Autoplay = true;
    options.Seed = static_cast<uint64_t>(io_State.range(0));
    options.DataDir = data;
    StillStanding::Runtime runtime;
    if (runtime.Start(options) != 0)
    {
        io_State.SkipWithError("no offscreen OpenGL window on this machine");
        return;
    }
    Engine::Renderer renderer;
    if (!renderer.Initialize())
    {
        io_State.SkipWithError(renderer.LastError().c_str());
        return;
    }
    Engine::SceneManager& scenes = runtime.Scenes();
    scenes.LoadScene(StillStanding::k_GameSceneName);
    StillStanding::LevelDriver& driver =
        scenes.ActiveScene().CreateObject("Level Driver").AddComponent<StillStanding::LevelDriver>();
    StillStanding::DescribeLevels(driver);
    driver.Seed = options.Seed;
    StillStanding::AddShopPlayer(scenes, driver, options.Seed);
    StillStanding::AddEndScreenPlayer(driver);
    StillStanding::AddAutoplay(scenes);

    Engine::UiRenderer interfaceBuilder;
    Engine::UiDrawList ui;
    Engine::Window& window = runtime.Window();
    int frames = 0;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point i_From, Clock::time_point i_To)
    { return std::chrono::duration<double, std::milli>(i_To - i_From).count(); };
    // The whole frame, and the part of it that is ours: the tick, finding and posing what to draw,
    // and building the interface (the rest is the GL driver's, on the CPU with a software one).
    std::vector<double> oursMs;
    const auto frame = [&]
    {
        const Clock::time_point start = Clock::now();
        runtime.Frame(k_Frame, true);
        const Clock::time_point ticked = Clock::now();
        renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
        renderer.RenderScene(scenes, static_cast<float>(frames) * k_Frame);
        const Clock::time_point uiStart = Clock::now();
        ui.Clear();
        interfaceBuilder.Build(scenes, ui);
        const Clock::time_point uiBuilt = Clock::now();
        renderer.DrawUi(ui);
        window.SwapBuffers();
        ++frames;
        const Engine::RenderStats& stats = renderer.Stats();
        oursMs.push_back(ms(start, ticked) + ms(uiStart, uiBuilt) +
                         (stats.GatherMicros + stats.BuildMicros) / 1000.0);
        return ms(start, Clock::now());
    };

    std::vector<double> playMs, endMs, endOursMs;
    size_t endAllocations = 0;
    size_t endFrames = 0;
    constexpr int k_MaxFramesPerLevel = 60 * 60 * 5;
    for (auto _ : io_State)
    {
        const int finished = driver.FinishedLevels();
        // Play until the result; then the end screens until the next level is under way.
        int guard = 0;
        while (GameManager::Instance()->GameState != eGameState::Finished &&
               GameManager::Instance()->GameState != eGameState::GameOver &&
               GameManager::Instance()->GameState != eGameState::GamePreOver && ++guard < k_MaxFramesPerLevel)
            playMs.push_back(frame());
        while ((driver.FinishedLevels() == finished || GameManager::Instance()->GameState != eGameState::Playing) &&
               ++guard < k_MaxFramesPerLevel)
        {
            const size_t before = AllocationCount();
            endMs.push_back(frame());
            endOursMs.push_back(oursMs.back());
            endAllocations += AllocationCount() - before;
            ++endFrames;
        }
        if (guard >= k_MaxFramesPerLevel)
        {
            io_State.SkipWithError("a level or its end screens never finished");
            break;
        }
    }
    io_State.counters["end_frames"] = static_cast<double>(endFrames);
    io_State.counters["end_max_ms"] = endMs.empty() ? 0.0 : *std::max_element(endMs.begin(), endMs.end());
    io_State.counters["end_p99_ms"] = PercentileOf(endMs, 99);
    io_State.counters["end_p50_ms"] = PercentileOf(endMs, 50);
    io_State.counters["end_allocs_per_frame"] =
        endFrames ? static_cast<double>(endAllocations) / static_cast<double>(endFrames) : 0.0;
    io_State.counters["end_ours_max_ms"] =
        endOursMs.empty() ? 0.0 : *std::max_element(endOursMs.begin(), endOursMs.end());
    io_State.counters["end_ours_p99_ms"] = PercentileOf(endOursMs, 99);
    io_State.counters["ours_max_ms"] = oursMs.empty() ? 0.0 : *std::max_element(oursMs.begin(), oursMs.end());
    io_State.counters["play_max_ms"] = playMs.empty() ? 0.0 : *std::max_element(playMs.begin(), playMs.end());
    io_State.counters["play_p99_ms"] = PercentileOf(playMs, 99);
    io_State.counters["over_16ms"] = static_cast<double>(
        std::count_if(endMs.begin(), endMs.end(), [](double i_Ms) { return i_Ms > 16.0; }) +
        std::count_if(playMs.begin(), playMs.end(), [](double i_Ms) { return i_Ms > 16.0; }));
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelEndFrames)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(4);
} // namespace

BENCHMARK_MAIN();
