// The rim's rebuild at a level load, alternating between grids of different sizes as the levels
// do. Once the largest border has been seen it must allocate nothing: its segments are kept.
#include "bench/CountingAllocator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/arena/GridEdge.h"
#include "game/scene/templates/GridEdgeAssembly.h"

#include <benchmark/benchmark.h>

namespace
{
using KestruneSDKSlim::GridEdge;

void BM_GridEdgeRebuild(benchmark::State& io_State)
{
    Engine::SceneManager scenes;
    Engine::SceneManager::SetMain(&scenes);
    scenes.RegisterScene("Rim", [](Engine::Scene& i_Scene) { StillStanding::AssembleGridEdge(i_Scene); });
    scenes.LoadScene("Rim");
    GridEdge* edge = scenes.FindObjectOfType<GridEdge>();
    const int largest = static_cast<int>(io_State.range(0));
    edge->Build(largest, largest, 5.0f);
    size_t allocations = 0, builds = 0;
    int side = 1;
    for (auto _ : io_State)
    {
        side = side % largest + 1;
        const size_t before = AllocationCount();
        edge->Build(side, largest + 1 - side, 5.0f);
        allocations += AllocationCount() - before;
        ++builds;
        benchmark::DoNotOptimize(edge->SegmentCount());
    }
    io_State.counters["allocs_per_build"] = static_cast<double>(allocations) / static_cast<double>(builds);
    Engine::SceneManager::SetMain(nullptr);
}
} // namespace

BENCHMARK(BM_GridEdgeRebuild)->Arg(40);
BENCHMARK_MAIN();
