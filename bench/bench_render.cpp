// Building and submitting one frame of the arena (scene gathering, instanced batches, shadow
// pass, water, particles) with 10 and 200 bots on a 10 x 10 grid, in an offscreen GL window:
// draw calls per frame, heap allocations per steady frame, and the frame's CPU time split into
// our own work (gathering, building the instance buffers) and the time spent inside GL calls
// (with llvmpipe the driver transforms vertices on the CPU there, so that part is the driver's).
#include "bench/ArenaGame.h"
#include "bench/CountingAllocator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/gameplay/characters/Bot.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"
#include "game/scene/PreviewStageAssembly.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using namespace KestruneSDKSlim;
constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_Grid = 10;

// One offscreen window for the whole run: the driver stays loaded anyway.
Engine::Window* SharedWindow()
{
    static std::unique_ptr<Engine::Window> s_Window = []
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto window = std::make_unique<Engine::Window>();
        Engine::WindowSettings settings;
        settings.VSync = false;
        return window->Open(settings) ? std::move(window) : nullptr;
    }();
    return s_Window.get();
}

int AliveBots()
{
    const std::vector<Bot*>& bots = LevelManager::Instance()->Bots();
    return static_cast<int>(
        std::count_if(bots.begin(), bots.end(), [](const Bot* b) { return !b->IsDead(); }));
}

// The real game scene in a level of N bots, played on for a while so the crowd is spread out.
struct Game : Bench::ArenaGame
{
    explicit Game(int i_Bots) : ArenaGame(i_Bots, k_Grid, k_Frame), Bots(i_Bots)
    {
        for (int i = 0; i < 60 * 3; ++i)
            Step();
    }

    // One frame of play. The crowd is kept near its full size: once a fifth of it is out, or the
    // player is, the level starts over, so every measured frame draws about N characters.
    void Step()
    {
        Loop->Tick(k_Frame);
        GameManager& game = *GameManager::Instance();
        if (game.GameState == eGameState::Playing && AliveBots() * 5 >= Bots * 4)
            return;
        game.ResetGame();
        Loop->Tick(k_Frame);
        game.StartGame();
        ++Restarts;
    }
    int Bots;
    int Restarts = 0;
};

double Percentile(std::vector<double>& io_Values, int i_Percent)
{
    if (io_Values.empty())
        return 0.0;
    std::sort(io_Values.begin(), io_Values.end());
    return io_Values[std::min(io_Values.size() - 1, io_Values.size() * static_cast<size_t>(i_Percent) / 100)];
}

// The shop's preview stage in a stand-in of its element; shown or not, as the shop would.
enum class ePreview
{
    None,
    Closed,
    Open,
};

void RenderFrames(benchmark::State& io_State, ePreview i_Preview);

void BM_RenderFrame(benchmark::State& io_State)
{
    RenderFrames(io_State, ePreview::None);
}

// 10 bots with the preview stage built: closed, then open.
void BM_RenderFrameWithPreview(benchmark::State& io_State)
{
    RenderFrames(io_State, io_State.range(1) != 0 ? ePreview::Open : ePreview::Closed);
}

void RenderFrames(benchmark::State& io_State, ePreview i_Preview)
{
    Engine::Window* window = SharedWindow();
    if (!window)
    {
        io_State.SkipWithError("no offscreen OpenGL context on this machine");
        return;
    }
    Engine::Renderer renderer;
    if (!renderer.Initialize())
    {
        io_State.SkipWithError(renderer.LastError().c_str());
        return;
    }
    Game game(static_cast<int>(io_State.range(0)));
    if (i_Preview != ePreview::None)
    {
        Engine::GameObject& element = game.Scenes->ActiveScene().CreateObject(StillStanding::k_PreviewElementName);
        element.SetActive(i_Preview == ePreview::Open);
        StillStanding::AssemblePreviewStage(game.Scenes->ActiveScene(), &element);
    }
    float seconds = 0.0f;
    const auto frame = [&]
    {
        renderer.BeginFrame(window->DrawableWidth(), window->DrawableHeight());
        renderer.RenderScene(*game.Scenes, seconds);
    };
    // Warm up: the batches, buffers and particle pool reach their steady size.
    for (int i = 0; i < 30; ++i)
    {
        game.Step();
        seconds += k_Frame;
        frame();
    }
    std::vector<double> gather, build, gl, total;
    size_t allocations = 0;
    int frames = 0;
    for (auto _ : io_State)
    {
        // The game moves on between frames (not timed), so every frame gathers fresh poses.
        io_State.PauseTiming();
        game.Step();
        seconds += k_Frame;
        io_State.ResumeTiming();
        const size_t allocationsBefore = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCount() - allocationsBefore;
        ++frames;
        const Engine::RenderStats& stats = renderer.Stats();
        gather.push_back(stats.GatherMicros);
        build.push_back(stats.BuildMicros);
        gl.push_back(stats.SubmitMicros);
        total.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        io_State.PauseTiming();
        window->SwapBuffers(); // the software rasteriser's own work is not ours to time
        io_State.ResumeTiming();
    }
    const Engine::RenderStats& stats = renderer.Stats();
    io_State.counters["bots_alive"] = AliveBots();
    io_State.counters["restarts"] = game.Restarts;
    io_State.counters["draw_calls"] = stats.DrawCalls;
    io_State.counters["batches"] = stats.SceneBatches;
    io_State.counters["instances"] = stats.Instances;
    io_State.counters["target_passes"] = stats.TargetPasses;
    io_State.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    io_State.counters["gather_us"] = Percentile(gather, 50);
    io_State.counters["build_us"] = Percentile(build, 50);
    io_State.counters["gl_us"] = Percentile(gl, 50);
    io_State.counters["frame_p50_us"] = Percentile(total, 50);
    io_State.counters["frame_p99_us"] = Percentile(total, 99);
    if (renderer.TakeGlError() != 0)
        io_State.SkipWithError("OpenGL error while drawing");
}

// Gathering alone: the part of a frame that grows with the crowd.
void BM_CollectQueue(benchmark::State& io_State)
{
    Game game(static_cast<int>(io_State.range(0)));
    Engine::RenderQueue queue;
    queue.Collect(*game.Scenes);
    const size_t allocationsBefore = AllocationCount();
    for (auto _ : io_State)
    {
        queue.Collect(*game.Scenes);
        benchmark::DoNotOptimize(queue.InstanceCount());
    }
    io_State.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) /
                                            static_cast<double>(io_State.iterations());
    io_State.counters["batches"] = static_cast<double>(queue.Batches().size());
    io_State.counters["instances"] = static_cast<double>(queue.InstanceCount());
}
} // namespace

BENCHMARK(BM_RenderFrame)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RenderFrameWithPreview)->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_CollectQueue)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
