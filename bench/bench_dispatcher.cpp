#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/dispatch/MainThreadDispatcher.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "CountingAllocator.h"

namespace
{
using KestruneSDKSlim::MainThreadDispatcher;

// A worker that enqueues a batch whenever the main thread asks, as an ad SDK's thread reports.
class Producer
{
public:
    Producer(MainThreadDispatcher& i_Dispatcher, int i_Batch, std::atomic<long>& i_Ran)
        : m_Thread(
              [this, &i_Dispatcher, i_Batch, &i_Ran]
              {
                  long seen = 0;
                  while (true)
                  {
                      long asked;
                      while ((asked = m_Asked.load(std::memory_order_acquire)) == seen)
                          std::this_thread::yield();
                      if (asked < 0)
                          return;
                      seen = asked;
                      for (int i = 0; i < i_Batch; ++i)
                          i_Dispatcher.Enqueue([&i_Ran] { i_Ran.fetch_add(1, std::memory_order_relaxed); });
                      m_Done.store(seen, std::memory_order_release);
                  }
              })
    {
    }
    ~Producer()
    {
        m_Asked.store(-1, std::memory_order_release);
        m_Thread.join();
    }

    // Asks for one batch and waits until it is queued.
    void Produce()
    {
        const long next = m_Asked.load(std::memory_order_relaxed) + 1;
        m_Asked.store(next, std::memory_order_release);
        while (m_Done.load(std::memory_order_acquire) != next)
            std::this_thread::yield();
    }

private:
    std::atomic<long> m_Asked{0};
    std::atomic<long> m_Done{0};
    std::thread m_Thread;
};

// One hand-off: a worker enqueues an action and the main thread's next dispatcher update runs it.
// With a batch of 1 the figure includes waking the worker and waiting for it; larger batches show
// the queue's own cost per action.
void BM_DispatcherHandOff(benchmark::State& io_State)
{
    const int batch = static_cast<int>(io_State.range(0));
    Engine::SceneManager scenes;
    Engine::SceneManager::SetMain(&scenes);
    auto& dispatcher = scenes.ActiveScene().CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    std::atomic<long> ran{0};
    {
        Producer producer(dispatcher, batch, ran);
        Engine::Time::BeginFrame(1.0f / 60.0f);
        scenes.BeginFrame(); // the dispatcher starts and joins the update
        for (int warm = 0; warm < 100; ++warm)
        {
            producer.Produce();
            scenes.Update();
        }
        const size_t allocationsBefore = AllocationCount();
        for (auto _ : io_State)
        {
            producer.Produce();
            scenes.Update();
        }
        io_State.counters["allocs_per_action"] =
            static_cast<double>(AllocationCount() - allocationsBefore) /
            static_cast<double>(io_State.iterations() * batch);
    }
    io_State.counters["per_action"] = benchmark::Counter(static_cast<double>(io_State.iterations() * batch),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (ran.load() != static_cast<long>(io_State.iterations() + 100) * batch)
        io_State.SkipWithError("an action was lost");
    Engine::SceneManager::SetMain(nullptr);
}
BENCHMARK(BM_DispatcherHandOff)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
