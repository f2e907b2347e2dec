/*
 * Times a key-value store's set, get, checkpoint and open, and SQLite's integrity checks, against
 * throwaway stores in the temp directory. Each benchmark builds a TempStore, passes the call under
 * test through Samples inside the measuring loop, and publishes mean, percentiles and maximum as
 * counters. Setup and clean-up inside a loop sit between PauseTiming and ResumeTiming, so they
 * count neither in the framework's time nor in the samples. The opening and integrity benchmarks
 * close the store first, so that they start from a finished file.
 */
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Sets between two level loads, generously: the game checkpoints at each load.
constexpr int k_SetsPerLevel = 200;

class TempStore
{
public:
    // i_Keys keys the way the game keeps them: mostly counters and flags, some texts.
    explicit TempStore(int i_Keys = 0)
    {
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable buffer
        // that ends with them; afterwards pattern holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Dir = pattern;
        if (!m_Store.Open(m_Dir))
            throw std::runtime_error(m_Store.LastError());
        for (int i = 0; i < i_Keys; ++i)
        {
            // Every tenth key is a text: 300 keys give 30 texts and 270 integers.
            const std::string key = "IsUnlockedSKIN_" + std::to_string(i);
            if (i % 10 == 0)
                m_Store.SetString(key, "selected item " + std::to_string(i));
            else
                m_Store.SetInt(key, i);
        }
        // Folds the seeding into the file, so that a benchmark does not pay for it in its first
        // measured call.
        m_Store.Checkpoint();
    }
    ~TempStore()
    {
        // The store lets go of its file before the directory is removed. The error_code overload
        // reports failure without throwing, which matters in a destructor.
        m_Store.Close();
        std::error_code error;
        std::filesystem::remove_all(m_Dir, error);
    }
    // A copy would share the directory, and the first of the two destroyed would delete it under
    // the other.
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    Engine::KeyValueStore& Store() { return m_Store; }
    const std::filesystem::path& Dir() const { return m_Dir; }

private:
    std::filesystem::path m_Dir;
    Engine::KeyValueStore m_Store;
};

// Per-call wall times, published as counters in microseconds; the tail is what a frame feels.
class Samples
{
public:
    explicit Samples(const benchmark::State& i_State)
    {
        // Room for one sample per iteration up front, so the vector does not reallocate in the
        // middle of a run.
        m_Micros.reserve(static_cast<size_t>(i_State.max_iterations));
    }

    template <typename F> void Time(F&& i_Call)
    {
        const auto start = std::chrono::steady_clock::now();
        i_Call();
        const auto end = std::chrono::steady_clock::now();
        // Stored after the end time is read, so the bookkeeping stays out of the sample.
        m_Micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

    void Publish(benchmark::State& io_State)
    {
        if (m_Micros.empty())
            return;
        std::sort(m_Micros.begin(), m_Micros.end());
        const double count = static_cast<double>(m_Micros.size());
        auto percentile = [&](double i_Fraction)
        {
            // Nearest rank, counted from 1 and clamped to the samples there are. With 50 samples
            // p50 is rank 25, index 24, while p99 (49.5, rounded up to 50) and p999 both land on
            // the largest sample.
            const auto rank = static_cast<size_t>(std::ceil(i_Fraction * count));
            return m_Micros[std::min(m_Micros.size(), std::max<size_t>(rank, 1)) - 1];
        };
        io_State.counters["mean_us"] = std::accumulate(m_Micros.begin(), m_Micros.end(), 0.0) / count;
        io_State.counters["p50_us"] = percentile(0.50);
        io_State.counters["p99_us"] = percentile(0.99);
        io_State.counters["p999_us"] = percentile(0.999);
        io_State.counters["max_us"] = m_Micros.back();
    }

private:
    std::vector<double> m_Micros;
};

void BM_SetInt(benchmark::State& io_State)
{
    TempStore temp;
    Engine::KeyValueStore& store = temp.Store();
    Samples samples(io_State);
    int value = 0;
    for (auto _ : io_State)
    {
        // A new value each time, so no set repeats what the key already holds.
        ++value;
        bool ok = false;
        samples.Time([&] { ok = store.SetInt("GameLaunchCount", value); });
        if (!ok)
        {
            io_State.SkipWithError("SetInt failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        // Checkpoints at the game's rhythm but untimed: 50000 iterations make 250 of them.
        if (value % k_SetsPerLevel == 0)
        {
            io_State.PauseTiming();
            store.Checkpoint();
            io_State.ResumeTiming();
        }
    }
    samples.Publish(io_State);
}

void BM_GetInt(benchmark::State& io_State)
{
    TempStore temp;
    Engine::KeyValueStore& store = temp.Store();
    // Gives the lookup a hundred other keys to find its own among.
    for (int i = 0; i < 100; ++i)
        store.SetInt("key" + std::to_string(i), i);
    store.SetInt("GameLaunchCount", 7);
    Samples samples(io_State);
    for (auto _ : io_State)
    {
        int value = 0;
        samples.Time([&] { value = store.GetInt("GameLaunchCount", 0); });
        // Keeps the compiler from dropping a read whose result is otherwise unused.
        benchmark::DoNotOptimize(value);
    }
    samples.Publish(io_State);
}

// What a level load pays: folding one level's worth of sets into the file, with its sync.
void BM_CheckpointAfterALevel(benchmark::State& io_State)
{
    TempStore temp;
    Engine::KeyValueStore& store = temp.Store();
    Samples samples(io_State);
    int value = 0;
    for (auto _ : io_State)
    {
        io_State.PauseTiming();
        // The 200 sets fall on 20 keys, ten each, with a new value every time, so the checkpoint
        // folds in many rewrites of few keys.
        for (int i = 0; i < k_SetsPerLevel; ++i)
            store.SetInt("key" + std::to_string(i % 20), ++value);
        io_State.ResumeTiming();
        samples.Time([&] { store.Checkpoint(); });
    }
    samples.Publish(io_State);
}
// What a launch pays to open the store: the open reads the whole file once for the full integrity
// check, before it trusts it.
void BM_OpenStore(benchmark::State& io_State)
{
    TempStore temp(static_cast<int>(io_State.range(0)));
    Engine::KeyValueStore& store = temp.Store();
    // Each iteration must open a closed store, so the one TempStore opened is closed here and
    // again, untimed, after every open.
    store.Close();
    Samples samples(io_State);
    for (auto _ : io_State)
    {
        bool ok = false;
        samples.Time([&] { ok = store.Open(temp.Dir()); });
        io_State.PauseTiming();
        store.Close();
        io_State.ResumeTiming();
        if (!ok)
        {
            io_State.SkipWithError("Open failed");
            break;
        }
    }
    samples.Publish(io_State);
}

// The check alone, full (1) against quick (0), on a plain connection to a store's file.
void BM_IntegrityCheck(benchmark::State& io_State)
{
    TempStore temp(static_cast<int>(io_State.range(0)));
    temp.Store().Close();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((temp.Dir() / Engine::KeyValueStore::k_FileName).c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK)
    {
        io_State.SkipWithError("cannot open the file");
        // SQLite usually hands back a connection even when opening fails, and it has to be
        // released; closing a null one does nothing.
        sqlite3_close(db);
        return;
    }
    const char* sql = io_State.range(1) != 0 ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    Samples samples(io_State);
    for (auto _ : io_State)
    {
        bool ok = false;
        samples.Time(
            [&]
            {
                // A fresh page cache each time, as at a launch.
                sqlite3_db_release_memory(db);
                // Without a callback the result rows are dropped, so ok tells only whether the
                // statement ran.
                ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            });
        if (!ok)
        {
            // The message belongs to the connection, so it is read before the close below.
            io_State.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    samples.Publish(io_State);
    io_State.counters["file_kb"] =
        static_cast<double>(std::filesystem::file_size(temp.Dir() / Engine::KeyValueStore::k_FileName)) /
        1024.0;
    // Closed before temp goes out of scope and removes the directory.
    sqlite3_close(db);
}
} // namespace

// Fixed iteration counts give the percentiles a known number of samples: with 50000, p999 leaves
// 50 slower ones above it.
BENCHMARK(BM_SetInt)->Iterations(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->Iterations(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckpointAfterALevel)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStore)->Arg(300)->Arg(10000)->Iterations(200)->Unit(benchmark::kMillisecond);
// The first argument is the number of keys, the second picks the full (1) or quick (0) check.
BENCHMARK(BM_IntegrityCheck)
    ->Args({300, 1})
    ->Args({300, 0})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
