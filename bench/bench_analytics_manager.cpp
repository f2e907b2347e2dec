// The main thread's cost of the game's analytics: a level step or an ad callback through the
// analytics manager, down to the services' queue, with the writer draining it on its own thread.
#include "CountingAllocator.h"

#include "engine/analytics/AnalyticsSdks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace KestruneSDKSlim;

// The analytics manager with the storage it reads, awake, its services bound on a folder of their
// own, as the game scene has them.
class AnalyticsBench
{
public:
    AnalyticsBench()
    {
        if (auto error = LoadAndProvideConfigs(std::filesystem::path(KS_ASSETS_DIR) / "config"))
            throw std::runtime_error(*error);
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-analytics-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Dir = pattern;
        Engine::AnalyticsSdksSettings settings;
        settings.DataFolder = m_Dir;
        m_Sdks = std::make_unique<Engine::AnalyticsSdks>(settings);
        Engine::BindAnalyticsSdks(m_Sdks.get());
        m_Scenes = std::make_unique<Engine::SceneManager>();
        Engine::SceneManager::SetMain(m_Scenes.get());
        m_Scenes->RegisterScene(
            "Analytics",
            [](Engine::Scene& i_Scene)
            {
                i_Scene.CreateObject("StorageManager").AddComponent<StorageManager>();
                auto& analytics = i_Scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
                analytics.AnalyticsServices =
                    eAnalyticsServices::GameAnalytics | eAnalyticsServices::Facebook;
                analytics.SendAdsEventsAppsFlyer = true;
            });
        m_Scenes->LoadScene("Analytics");
        Analytics = AnalyticsManager::FindInstance();
        Analytics->InitAppsFlyer();
    }
    ~AnalyticsBench()
    {
        m_Scenes.reset();
        Engine::SceneManager::SetMain(nullptr);
        Engine::BindAnalyticsSdks(nullptr);
        m_Sdks.reset();
        std::error_code error;
        std::filesystem::remove_all(m_Dir, error);
    }
    AnalyticsBench(const AnalyticsBench&) = delete;
    AnalyticsBench& operator=(const AnalyticsBench&) = delete;

    Engine::AnalyticsSdks& Sdks() { return *m_Sdks; }
    AnalyticsManager* Analytics = nullptr;

private:
    std::filesystem::path m_Dir;
    std::unique_ptr<Engine::AnalyticsSdks> m_Sdks;
    std::unique_ptr<Engine::SceneManager> m_Scenes;
};

// Times one call per iteration; publishes the tail in microseconds and the allocations per call.
// The writer is let drain every few calls, outside the timing, as frames would let it.
void TimeCalls(benchmark::State& io_State, AnalyticsBench& io_Bench, const std::function<void()>& i_Call)
{
    constexpr int k_WarmCalls = 64;
    constexpr int k_CallsPerDrain = 32;
    for (int i = 0; i < k_WarmCalls; ++i)
        i_Call();
    io_Bench.Sdks().Flush();

    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(io_State.max_iterations));
    size_t allocations = 0;
    int calls = 0;
    for (auto _ : io_State)
    {
        const size_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        i_Call();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (++calls % k_CallsPerDrain == 0)
        {
            io_State.PauseTiming();
            io_Bench.Sdks().Flush();
            io_State.ResumeTiming();
        }
    }
    io_Bench.Sdks().Flush();
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const double count = static_cast<double>(micros.size());
    auto percentile = [&](double i_Fraction)
    {
        const auto rank = static_cast<size_t>(std::ceil(i_Fraction * count));
        return micros[std::min(micros.size(), std::max<size_t>(rank, 1)) - 1];
    };
    io_State.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / count;
    io_State.counters["p50_us"] = percentile(0.50);
    io_State.counters["p99_us"] = percentile(0.99);
    io_State.counters["max_us"] = micros.back();
    io_State.counters["allocs_per_call"] = static_cast<double>(allocations) / count;
    io_State.counters["dropped_lines"] = static_cast<double>(io_Bench.Sdks().DroppedLines());
}

// One design event, the lightest: a pause.
void BM_PauseEvent(benchmark::State& io_State)
{
    AnalyticsBench bench;
    bool paused = false;
    TimeCalls(io_State, bench,
              [&]
              {
                  paused = !paused;
                  bench.Analytics->LogEvent("OnApplicationPause", paused ? "True" : "False", "None", 0);
              });
}

// A level start: design event with its parameter list, progression event, named event and its send.
void BM_LevelStarted(benchmark::State& io_State)
{
    AnalyticsBench bench;
    TimeCalls(io_State, bench, [&] { bench.Analytics->LevelStarted(); });
}

// The busiest listener: an interstitial shown, eight lines over three services. Called as the ads
// manager's record calls it, without the record's own cost.
void BM_InterstitialShown(benchmark::State& io_State)
{
    AnalyticsBench bench;
    const std::string placement = "LevelCompleted_Interstitial";
    TimeCalls(io_State, bench, [&] { bench.Analytics->LogInterstitialShownSuccess(placement); });
}
} // namespace

BENCHMARK(BM_PauseEvent)->Iterations(20000);
BENCHMARK(BM_LevelStarted)->Iterations(20000);
BENCHMARK(BM_InterstitialShown)->Iterations(20000);
BENCHMARK_MAIN();
