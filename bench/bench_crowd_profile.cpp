// A driver for profilers, not a timing: one arena of N bots from one seed, warmed up, then a
// number of ticks each made through MeasuredTick, so a profiler can count those ticks alone:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredTick*' bench_crowd_profile 456 7 1000 100
//   (add --cache-sim=yes --LL=8388608,16,64 for the misses of a smaller last-level cache)
// and `perf record` sees the same ticks under the same name. Arguments: bots, seed, warm-up ticks,
// measured ticks; with "cycle" as a fifth, the measured part is whole levels played and reset.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/gameloop/eGameState.h"
#include "game/gameplay/characters/Bot.h"
#include "game/gameplay/level/LevelManager.h"

#include "ArenaGame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// What the crowd came to, to the bit: the same for the same seed unless the game plays differently.
uint64_t CrowdDigest()
{
    uint64_t digest = 1469598103934665603ull;
    const auto mix = [&](const void* i_Bytes, size_t i_Size)
    {
        const auto* bytes = static_cast<const unsigned char*>(i_Bytes);
        for (size_t i = 0; i < i_Size; ++i)
            digest = (digest ^ bytes[i]) * 1099511628211ull;
    };
    for (const KestruneSDKSlim::Bot* bot : KestruneSDKSlim::LevelManager::Instance()->Bots())
    {
        const bool dead = bot->IsDead();
        mix(&dead, sizeof dead);
        for (const Engine::Rigidbody* body : {bot->Body(), bot->KickBody()})
            if (body)
            {
                const Engine::Vector3 p = body->Position();
                mix(&p, sizeof p);
            }
    }
    const uint32_t next = Engine::Random::Global().NextUInt();
    mix(&next, sizeof next);
    return digest;
}
} // namespace

namespace
{
constexpr float k_Step = 1.0f / 50.0f;
constexpr int k_Grid = 10;

[[gnu::noinline]] void MeasuredTick(Bench::ArenaGame& io_Game)
{
    io_Game.Loop->Tick(k_Step);
}

[[gnu::noinline]] void MeasuredReset(Bench::ArenaGame& io_Game)
{
    KestruneSDKSlim::GameManager::Instance()->ResetGame();
    io_Game.Loop->Tick(k_Step);
}

// The start and the tick of its frame, as the game's level cycle times it.
[[gnu::noinline]] void MeasuredStart(Bench::ArenaGame& io_Game)
{
    KestruneSDKSlim::GameManager::Instance()->StartGame();
    io_Game.Loop->Tick(k_Step);
}
} // namespace

int main(int argc, char** argv)
{
    using KestruneSDKSlim::eGameState;
    using KestruneSDKSlim::GameManager;
    const int bots = argc > 1 ? std::atoi(argv[1]) : 456;
    const auto seed = static_cast<uint64_t>(argc > 2 ? std::atoll(argv[2]) : 7);
    const int warmUp = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int ticks = argc > 4 ? std::atoi(argv[4]) : 100;
    const bool cycle = argc > 5 && std::strcmp(argv[5], "cycle") == 0;

    Bench::ArenaGame game(bots, k_Grid, k_Step, seed);
    for (int i = 0; i < warmUp; ++i)
        game.Loop->Tick(k_Step);
    const auto start = std::chrono::steady_clock::now();
    if (!cycle)
    {
        for (int i = 0; i < ticks; ++i)
            MeasuredTick(game);
    }
    else
    {
        // ticks counts levels here: each is played to its end (or 2 minutes), reset and started.
        for (int level = 0; level < ticks; ++level)
        {
            for (int i = 0; i < 50 * 120 && GameManager::Instance()->GameState == eGameState::Playing; ++i)
                game.Loop->Tick(k_Step);
            const auto a = std::chrono::steady_clock::now();
            MeasuredReset(game);
            const auto b = std::chrono::steady_clock::now();
            for (int i = 0; i < 10 && GameManager::Instance()->GameState != eGameState::Idle; ++i)
                game.Loop->Tick(k_Step);
            const auto c = std::chrono::steady_clock::now();
            MeasuredStart(game);
            const auto d = std::chrono::steady_clock::now();
            std::printf("reset %.2f ms, start with its frame %.2f ms\n",
                        std::chrono::duration<double, std::milli>(b - a).count(),
                        std::chrono::duration<double, std::milli>(d - c).count());
        }
    }
    const auto end = std::chrono::steady_clock::now();
    std::printf("%d bots, seed %llu: %d %s in %.1f ms, digest %016llx\n", bots,
                static_cast<unsigned long long>(seed), ticks, cycle ? "levels" : "ticks",
                std::chrono::duration<double, std::milli>(end - start).count(),
                static_cast<unsigned long long>(CrowdDigest()));
    return 0;
}
