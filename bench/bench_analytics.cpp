// What the main thread pays to log one analytics event: a GameAnalytics design event with a value
// and an AppMetrica event with four parameters, per call (p50 / p99) and in heap allocations, with
// the writer appending to real files behind the queue. The argument is how many calls go between
// two flushes: 1 is the game's pace (a line now and then, the writer idle in between), 256 a
// burst that the writer drains while the calls go on.
#include "engine/analytics/AnalyticsSdks.h"

#include "CountingAllocator.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace
{
// Times each call and counts the allocations inside it; flushes between calls, untimed.
void MeasureCalls(benchmark::State& io_State, const std::function<void(Engine::AnalyticsSdks&)>& i_Call)
{
    Testing::TempFolder folder("bench-analytics");
    Engine::AnalyticsSdksSettings settings;
    settings.DataFolder = folder.Path();
    settings.LaunchCount = 3;
    Engine::AnalyticsSdks sdks(settings);
    const auto flushEvery = static_cast<std::int64_t>(io_State.range(0));

    // Warm: the worker has opened its file and every slot has been used once.
    for (int i = 0; i < 2048; ++i)
    {
        i_Call(sdks);
        if (i % 256 == 255)
            sdks.Flush();
    }
    sdks.Flush();

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(io_State.max_iterations));
    std::size_t allocations = 0;
    std::int64_t calls = 0;
    for (auto _ : io_State)
    {
        const std::size_t allocatedBefore = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        i_Call(sdks);
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCount() - allocatedBefore;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (++calls % flushEvery == 0)
            sdks.Flush();
    }
    sdks.Flush();

    std::sort(micros.begin(), micros.end());
    const double count = static_cast<double>(micros.size());
    auto percentile = [&](double i_Fraction)
    {
        const auto rank = static_cast<std::size_t>(std::ceil(i_Fraction * count));
        return micros[std::min(micros.size(), std::max<std::size_t>(rank, 1)) - 1];
    };
    io_State.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / count;
    io_State.counters["p50_us"] = percentile(0.50);
    io_State.counters["p99_us"] = percentile(0.99);
    io_State.counters["p999_us"] = percentile(0.999);
    io_State.counters["allocs_per_call"] = static_cast<double>(allocations) / count;
    io_State.counters["dropped"] = static_cast<double>(sdks.DroppedLines());
    io_State.counters["failed"] = static_cast<double>(sdks.FailedLines());
}

void BM_GameAnalyticsDesignEvent(benchmark::State& io_State)
{
    MeasureCalls(
        io_State, [](Engine::AnalyticsSdks& io_Sdks)
        { io_Sdks.GameAnalytics().NewDesignEvent("ad_show:interstitial:LevelCompleted_ClaimRV", 1.0f); });
}

void BM_AppMetricaEventFourParams(benchmark::State& io_State)
{
    MeasureCalls(io_State,
                 [](Engine::AnalyticsSdks& io_Sdks)
                 {
                     const Engine::AnalyticsParam params[] = {
                         Engine::AnalyticsParam::Of("level", std::int64_t{12}),
                         Engine::AnalyticsParam::Of("result", std::string_view("win")),
                         Engine::AnalyticsParam::Of("time", 48.25),
                         Engine::AnalyticsParam::Of("progress", std::int64_t{100}),
                     };
                     io_Sdks.AppMetrica().ReportEvent("level_finish", params);
                 });
}
} // namespace

BENCHMARK(BM_GameAnalyticsDesignEvent)->Arg(1)->Arg(256)->Iterations(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppMetricaEventFourParams)->Arg(1)->Arg(256)->Iterations(50000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
