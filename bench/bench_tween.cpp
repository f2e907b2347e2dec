/*
 * Measures the tween scheduler in two ways: the steady cost of updating many running tweens, and
 * the cost of frames that create, run and kill a mixed set of them. Both warm the manager up
 * first, then compare AllocationCount before and after the loop to report allocations per frame.
 * The tweens write through raw pointers into locals of the benchmark, so those locals must stay in
 * place while the tweens run.
 */
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "CountingAllocator.h"

namespace
{
using Engine::eEase;
using Engine::eLoopType;
using Engine::TweenManager;

constexpr float k_Frame = 1.0f / 60.0f;

// (a) One update of many running float tweens: the per-frame cost of the scheduler.
void BM_UpdateActiveFloatTweens(benchmark::State& io_State)
{
    const auto count = static_cast<size_t>(io_State.range(0));
    TweenManager tweens;
    tweens.Reserve(count);
    // Full size from the start: the lambdas below keep pointers to the elements, and growth would
    // leave them dangling.
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i)
    {
        float* value = &values[i];
        // Durations differ by a millisecond each, 1.0 s to 1.999 s for 1000 tweens, so they do not
        // all turn round in the same frame. The endless loops keep the load constant however many
        // iterations run.
        tweens.To([value] { return *value; }, [value](float i_V) { *value = i_V; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, eLoopType::Yoyo);
    }
    tweens.Update(k_Frame, k_Frame); // every tween past its start

    const size_t allocationsBefore = AllocationCount();
    for (auto _ : io_State)
    {
        tweens.Update(k_Frame, k_Frame);
        // Makes the values count as read after each update, so the setters' writes cannot be
        // optimised away.
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    // Read before the counters are filled in, because adding them allocates too.
    const size_t allocations = AllocationCount() - allocationsBefore;

    io_State.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    // An inverted rate is elapsed time divided by the count: 100 updates of 1000 tweens in 0.01 s
    // give 100 ns per tween.
    io_State.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(io_State.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    io_State.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(io_State.iterations());
}
BENCHMARK(BM_UpdateActiveFloatTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// (b) A frame that creates, runs and kills what the game does in a busy frame: value tweens with
// callbacks, a punch, delayed calls, a sequence with nested tweens and callbacks, kills by id and
// target and a kill-all with exclusions, on a warm pool.
struct GameState
{
    float Alpha = 0.0f;
    float Fill = 0.0f;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
    Engine::Color Tint = Engine::Color::White();
    int Calls = 0;
};

void BusyFrame(TweenManager& io_Tweens, GameState& io_Game, int i_Frame)
{
    GameState* game = &io_Game;
    // These last 0.05 s and the four updates below cover about 0.067 s, so they complete within
    // this call and both callbacks have their turn.
    for (int i = 0; i < 20; ++i)
    {
        io_Tweens.To([game] { return game->Alpha; }, [game](float i_V) { game->Alpha = i_V; }, 1.0f, 0.05f)
            .SetEase(eEase::OutBack)
            .SetId(-80)
            .OnComplete([game] { ++game->Calls; })
            .OnKill([game] { ++game->Calls; });
    }
    // At 0.25 s the punch outlasts the four updates, which leaves the kill by target something
    // running to stop.
    io_Tweens
        .Punch([game] { return game->Scale; }, [game](const Engine::Vector3& i_V) { game->Scale = i_V; },
               Engine::Vector3{0.2f, 0.2f, 0.2f}, 0.25f, 7, 0.66f)
        .SetTarget(&game->Scale);
    io_Tweens.DelayedCall(0.02f, [game] { ++game->Calls; });
    io_Tweens.DelayedCall(10.0f, [game] { ++game->Calls; }).SetId(-90);
    // One pass takes 0.03 + 0.01 + 0.03 = 0.07 s and there are two, so a sequence outlives this
    // call and several overlap in later frames, until they finish or the kill-all takes them.
    io_Tweens.Sequence()
        .InsertCallback(0.0f, [game] { ++game->Calls; })
        .Append(
            io_Tweens.To([game] { return game->Fill; }, [game](float i_V) { game->Fill = i_V; }, 1.0f, 0.03f))
        .AppendInterval(0.01f)
        .Append(io_Tweens.To([game] { return game->Tint; },
                             [game](const Engine::Color& i_V) { game->Tint = i_V; }, Engine::Color::Black(),
                             0.03f))
        .AppendCallback([game] { ++game->Calls; })
        .SetLoops(2, eLoopType::Yoyo);

    for (int step = 0; step < 4; ++step)
        io_Tweens.Update(k_Frame, k_Frame);
    io_Tweens.Kill(&game->Scale);
    if (i_Frame % 4 == 0)
    {
        static constexpr int k_Spared[] = {-100, -90, 1};
        // Of the spared ids only -90 is in use here: the ten-second call survives this and falls
        // to the next kill.
        io_Tweens.KillAllExcept(k_Spared);
    }
    io_Tweens.Kill(-90); // keeps the spared ones from piling up
}

void BM_CreateRunKillCycle(benchmark::State& io_State)
{
    TweenManager tweens;
    GameState game;
    // Eight frames include two kill-alls, at 0 and 4, and the measured count starting again at 0
    // keeps that rhythm.
    for (int frame = 0; frame < 8; ++frame) // warm the pool
        BusyFrame(tweens, game, frame);

    const size_t allocationsBefore = AllocationCount();
    int frame = 0;
    for (auto _ : io_State)
    {
        BusyFrame(tweens, game, frame++);
        benchmark::DoNotOptimize(game.Calls);
    }
    const size_t allocations = AllocationCount() - allocationsBefore;

    io_State.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(io_State.iterations());
    io_State.counters["pool_slots"] = static_cast<double>(tweens.PoolCapacity());
}
BENCHMARK(BM_CreateRunKillCycle)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
