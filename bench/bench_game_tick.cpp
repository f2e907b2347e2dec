// One full game tick (characters, bots, tweens, triggers, one physics step; nothing drawn) with
// 10 to 456 bots on a 10 x 10 grid, next to a bare Bullet world holding the same bodies stepped
// the same way, and the heap allocations (ours and Bullet's) of a steady-state tick; and whole
// levels played to their end and reset, with what the reset itself allocates and the worst frame
// of the cycle. At the end it prints the game tick's ratio to the bare step for every crowd.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/gameloop/eGameState.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/characters/Bot.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"

#include "ArenaGame.h"
#include "CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
using namespace KestruneSDKSlim;
constexpr float k_Step = 1.0f / 50.0f; // one frame, one physics step
constexpr int k_Grid = 10;

// The real game scene, tuned to a fixed arena of N bots, in its level already.
struct Game : Bench::ArenaGame
{
    explicit Game(int i_Bots, uint64_t i_Seed = 7) : ArenaGame(i_Bots, k_Grid, k_Step, i_Seed) {}
    void Tick() { Loop->Tick(k_Step); }
};

// A crowd's course is chaotic: a tiny change anywhere changes who is kicked, who dies and how many
// are left, and with them the cost of a tick by a fifth either way. The tick is measured over
// arenas started from several seeds, in equal shares.
constexpr uint64_t k_Seeds[] = {7, 8, 9, 10};
constexpr int k_Crowds[] = {10, 50, 150, 456};
constexpr int k_TicksPerSeed = 375;

void ReportPercentiles(benchmark::State& io_State, std::vector<double>& io_Micros)
{
    if (io_Micros.empty())
        return;
    std::sort(io_Micros.begin(), io_Micros.end());
    auto at = [&](double q)
    { return io_Micros[std::min(io_Micros.size() - 1, size_t(q * io_Micros.size()))]; };
    io_State.counters["p50_us"] = at(0.50);
    io_State.counters["p99_us"] = at(0.99);
    io_State.counters["max_us"] = io_Micros.back();
}

void BM_GameTick(benchmark::State& io_State)
{
    const int bots = static_cast<int>(io_State.range(0));
    std::unique_ptr<Game> game;
    size_t seed = 0;
    std::vector<double> micros;
    size_t allocations = 0, bulletAllocations = 0, ticks = 0;
    for (auto _ : io_State)
    {
        if (!game || ticks == (seed + 1) * k_TicksPerSeed)
        {
            io_State.PauseTiming();
            if (game)
                ++seed;
            game.reset();
            game = std::make_unique<Game>(bots, k_Seeds[seed % std::size(k_Seeds)]);
            // Warm-up: bots spawned, a few rounds of green and red, the pool and tween slots grown.
            for (int i = 0; i < 50 * 20; ++i)
                game->Tick();
            io_State.ResumeTiming();
        }
        const size_t before = AllocationCount();
        const size_t bulletBefore = Engine::PhysicsWorld::SimulationHeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        game->Tick();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        bulletAllocations += Engine::PhysicsWorld::SimulationHeapAllocations() - bulletBefore;
        ++ticks;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // What the crowd of the last arena is like at the end.
    io_State.counters["bots"] = static_cast<double>(LevelManager::Instance()->Bots().size());
    int deadLimp = 0, aliveLimp = 0, dead = 0, lying = 0, articulated = 0;
    for (Bot* bot : LevelManager::Instance()->Bots())
    {
        const bool limp = bot->GetRagdoll() && bot->GetRagdoll()->IsLimp();
        articulated += bot->GetRagdoll() && bot->GetRagdoll()->IsArticulated();
        dead += bot->IsDead();
        deadLimp += limp && bot->IsDead();
        aliveLimp += limp && !bot->IsDead();
        lying += limp && !bot->IsDead() && bot->IsKicked();
    }
    io_State.counters["dead"] = dead;
    io_State.counters["lying"] = lying;
    io_State.counters["dead_limp"] = deadLimp;
    io_State.counters["articulated"] = articulated;
    io_State.counters["alive_limp"] = aliveLimp;
    io_State.counters["bodies"] = static_cast<double>(game->Physics->BodyCount());
    io_State.counters["joints"] = static_cast<double>(game->Physics->JointCount());
    io_State.counters["allocs_per_tick"] =
        ticks ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0.0;
    io_State.counters["bullet_allocs_per_tick"] =
        ticks ? static_cast<double>(bulletAllocations) / static_cast<double>(ticks) : 0.0;
    ReportPercentiles(io_State, micros);
}

// Levels played to their end (the idle player is shot or drowned, or the crowd dies out), then
// reset and started again as the driver does it; each iteration is one level. The ticks of a
// level and the reset's own tick are counted apart: the reset returns every character to the
// pool, and a returned character's skin object is destroyed and made anew when it is spawned.
void BM_LevelCycle(benchmark::State& io_State)
{
    const int bots = static_cast<int>(io_State.range(0));
    Game game(bots);
    std::vector<double> micros;
    size_t tickAllocations = 0, ticks = 0, resetAllocations = 0, resets = 0;
    double resetMicros = 0.0, startMicros = 0.0, worstMicros = 0.0;
    int overBudget = 0;
    const auto timed = [&](auto&& i_Step, size_t& io_Allocations)
    {
        const size_t before = AllocationCount() + Engine::PhysicsWorld::SimulationHeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        i_Step();
        const auto end = std::chrono::steady_clock::now();
        io_Allocations += AllocationCount() + Engine::PhysicsWorld::SimulationHeapAllocations() - before;
        return std::chrono::duration<double, std::micro>(end - start).count();
    };
    // Every frame of a measured level counts toward the worst one.
    const auto frame = [&](double i_Micros, bool i_Measured)
    {
        if (!i_Measured)
            return;
        worstMicros = std::max(worstMicros, i_Micros);
        overBudget += i_Micros > 16000.0 ? 1 : 0;
    };
    // The first level grows the pools and the tween slots; it is not measured.
    const auto playLevel = [&](bool i_Measured)
    {
        size_t ignored = 0;
        for (int i = 0; i < 50 * 120 && GameManager::Instance()->GameState == eGameState::Playing; ++i)
        {
            const double us = timed([&] { game.Tick(); }, i_Measured ? tickAllocations : ignored);
            frame(us, i_Measured);
            if (i_Measured)
            {
                micros.push_back(us);
                ++ticks;
            }
        }
    };
    // The reset comes from the end screen inside a frame, the start from the welcome screen's tap
    // inside another: each is timed with the frame it happens in.
    const auto resetAndStart = [&](bool i_Measured)
    {
        size_t ignored = 0;
        const double reset = timed(
            [&]
            {
                GameManager::Instance()->ResetGame();
                game.Tick();
            },
            i_Measured ? resetAllocations : ignored);
        frame(reset, i_Measured);
        for (int i = 0; i < 10 && GameManager::Instance()->GameState != eGameState::Idle; ++i)
            frame(timed([&] { game.Tick(); }, ignored), i_Measured);
        const double start = timed(
            [&]
            {
                GameManager::Instance()->StartGame();
                game.Tick();
            },
            ignored);
        frame(start, i_Measured);
        if (i_Measured)
        {
            resetMicros += reset;
            startMicros += start;
            ++resets;
        }
    };
    playLevel(false);
    resetAndStart(false);
    for (auto _ : io_State)
    {
        playLevel(true);
        resetAndStart(true);
    }
    io_State.counters["ticks_per_level"] = static_cast<double>(ticks) / static_cast<double>(resets);
    io_State.counters["allocs_per_tick"] = static_cast<double>(tickAllocations) / static_cast<double>(ticks);
    io_State.counters["reset_allocs"] = static_cast<double>(resetAllocations) / static_cast<double>(resets);
    io_State.counters["reset_ms"] = resetMicros / 1000.0 / static_cast<double>(resets);
    io_State.counters["start_ms"] = startMicros / 1000.0 / static_cast<double>(resets);
    io_State.counters["worst_frame_ms"] = worstMicros / 1000.0;
    io_State.counters["frames_over_16ms"] = overBudget;
    ReportPercentiles(io_State, micros);
}

// The same number of awake capsules over 100 static boxes in a bare Bullet world.
void BM_BareBulletStep(benchmark::State& io_State)
{
    const int bodies = static_cast<int>(io_State.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape platformShape(btVector3(2.4f, 0.5f, 2.4f));
    btCapsuleShape capsuleShape(0.3f, 1.2f);
    std::vector<std::unique_ptr<btRigidBody>> owned;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    for (int i = 0; i < k_Grid * k_Grid; ++i)
    {
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3((i % k_Grid - 4.5f) * 5.0f, -0.5f, (i / k_Grid - 4.5f) * 5.0f));
        states.push_back(std::make_unique<btDefaultMotionState>(t));
        owned.push_back(std::make_unique<btRigidBody>(0.0f, states.back().get(), &platformShape));
        world.addRigidBody(owned.back().get());
    }
    Engine::Random random(3);
    btVector3 inertia;
    capsuleShape.calculateLocalInertia(60.0f, inertia);
    for (int i = 0; i < bodies; ++i)
    {
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(random.Range(-22.0f, 22.0f), 1.0f, random.Range(-22.0f, 22.0f)));
        states.push_back(std::make_unique<btDefaultMotionState>(t));
        btRigidBody::btRigidBodyConstructionInfo info(60.0f, states.back().get(), &capsuleShape, inertia);
        owned.push_back(std::make_unique<btRigidBody>(info));
        owned.back()->setAngularFactor(btVector3(0, 1, 0));
        owned.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(owned.back().get());
    }
    for (int i = 0; i < 100; ++i)
        world.stepSimulation(k_Step, 1, k_Step);
    std::vector<double> micros;
    for (auto _ : io_State)
    {
        // Keep them running, as the characters do.
        for (int i = k_Grid * k_Grid; i < static_cast<int>(owned.size()); ++i)
            owned[static_cast<size_t>(i)]->setLinearVelocity(
                btVector3(random.Range(-4.0f, 4.0f), 0.0f, random.Range(-4.0f, 4.0f)));
        const auto start = std::chrono::steady_clock::now();
        world.stepSimulation(k_Step, 1, k_Step);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(io_State, micros);
    for (auto& body : owned)
        world.removeRigidBody(body.get());
}
// Keeps every run's counters for the summary the program prints at its end.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& i_Runs) override
    {
        ConsoleReporter::ReportRuns(i_Runs);
        for (const Run& run : i_Runs)
            if (!run.error_occurred)
                for (const auto& [name, counter] : run.counters)
                    m_Counters[run.benchmark_name()][name] = counter.value;
    }

    // The game tick against the bare step of the same crowd, and the level cycle's frames.
    void PrintSummary() const
    {
        std::printf("\n%-6s %12s %12s %8s %12s %12s %8s\n", "bots", "game p50 ms", "bare p50 ms", "ratio",
                    "game p99 ms", "bare p99 ms", "ratio");
        for (const int bots : k_Crowds)
        {
            const auto game = Find("BM_GameTick/" + std::to_string(bots));
            const auto bare = Find("BM_BareBulletStep/" + std::to_string(bots));
            if (!game || !bare)
                continue;
            const double gameP50 = game->at("p50_us") / 1000.0, bareP50 = bare->at("p50_us") / 1000.0;
            const double gameP99 = game->at("p99_us") / 1000.0, bareP99 = bare->at("p99_us") / 1000.0;
            std::printf("%-6d %12.3f %12.3f %8.2f %12.3f %12.3f %8.2f\n", bots, gameP50, bareP50,
                        gameP50 / bareP50, gameP99, bareP99, gameP99 / bareP99);
        }
        if (const auto cycle = Find("BM_LevelCycle/456"))
            std::printf(
                "level cycle, 456 bots: worst frame %.2f ms (%g frames over 16 ms), reset frame %.2f ms, "
                "start frame %.2f ms, tick p99 %.2f ms\n",
                cycle->at("worst_frame_ms"), cycle->at("frames_over_16ms"), cycle->at("reset_ms"),
                cycle->at("start_ms"), cycle->at("p99_us") / 1000.0);
    }

private:
    const std::map<std::string, double>* Find(const std::string& i_Prefix) const
    {
        for (const auto& [name, counters] : m_Counters)
            if (name.rfind(i_Prefix + "/", 0) == 0 || name == i_Prefix)
                return &counters;
        return nullptr;
    }
    std::map<std::string, std::map<std::string, double>> m_Counters;
};
} // namespace

int main(int argc, char** argv)
{
    // Each crowd's game tick runs right before the bare step of the same size, so that both see
    // the machine in the same state; the summary at the end gives their ratios.
    for (const int bots : k_Crowds)
    {
        benchmark::RegisterBenchmark("BM_GameTick", BM_GameTick)
            ->Arg(bots)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(k_TicksPerSeed * static_cast<int>(std::size(k_Seeds)));
        benchmark::RegisterBenchmark("BM_BareBulletStep", BM_BareBulletStep)
            ->Arg(bots)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1500);
    }
    benchmark::RegisterBenchmark("BM_LevelCycle", BM_LevelCycle)
        ->Arg(456)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
