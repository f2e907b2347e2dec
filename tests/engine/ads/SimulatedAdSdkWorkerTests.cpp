// The network's worker thread: where callbacks run on both clocks, and how the network stops with
// callbacks due or running.
#include "AdSdkRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace AdSdkTests;
using namespace std::chrono_literals;
using Engine::SimulatedAdSdk;

namespace
{
// Times short enough for the real-time clock to get through a show in a blink.
Engine::AdNetworkProfile QuickProfile()
{
    Engine::AdNetworkProfile profile = PlainProfile();
    profile.InitSeconds = 0.01;
    // Equal bounds leave no spread, so each load is set to the same 0.02 s.
    profile.LoadSecondsMin = profile.LoadSecondsMax = 0.02;
    // The first test below checks this 0.05 s against the gap between displayed and hidden, so
    // change the two together.
    profile.InterstitialSeconds = 0.05;
    profile.RewardVideoSeconds = 0.05;
    return profile;
}

Engine::SimulatedAdSdkSettings RealTimeSettings(const Engine::AdNetworkProfile& i_Profile)
{
    Engine::SimulatedAdSdkSettings settings = HostSettings(i_Profile);
    settings.Clock = Engine::eAdSdkClock::RealTime;
    return settings;
}

// Polls; the limit only keeps a broken network from hanging the suite.
bool Eventually(const std::function<bool()>& i_Done)
{
    // The steady clock keeps a change of the system time from cutting the wait short or stretching
    // it.
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!i_Done())
    {
        // Looked at only after the condition has failed, so a condition that already holds returns
        // true without a sleep.
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Keeps the network busy: every hidden ad is reloaded and every loaded one shown, from inside the
// callbacks, so callbacks are always due.
void ShowForever(SimulatedAdSdk& i_Sdk, Recorder& i_Recorder)
{
    // Set before the listener is, because callbacks may start on the network's thread from then
    // on. The lambda holds the network by reference.
    i_Recorder.OnEach = [&i_Sdk](const Delivery& i_D)
    {
        // "Initialized" starts the first load and "InterstitialHidden" closes the circle: load,
        // loaded, show, hidden, load again. The displayed callback needs no answer.
        if (i_D.Name == "Initialized" || i_D.Name == "InterstitialHidden")
            i_Sdk.LoadInterstitial("I");
        if (i_D.Name == "InterstitialLoaded")
            i_Sdk.ShowInterstitial("I", "P");
    };
    i_Sdk.SetListener(&i_Recorder);
    i_Sdk.InitializeSdk();
}
} // namespace

TEST(SimulatedAdSdkWorker, CallbacksArriveOnTheNetworksOwnThreadOnBothClocks)
{
    for (const Engine::eAdSdkClock clock : {Engine::eAdSdkClock::Host, Engine::eAdSdkClock::RealTime})
    {
        const bool host = clock == Engine::eAdSdkClock::Host;
        SCOPED_TRACE(host ? "host clock" : "real-time clock");
        Engine::SimulatedAdSdkSettings settings = HostSettings(QuickProfile());
        settings.Clock = clock;
        SimulatedAdSdk sdk(settings);
        Recorder recorder(sdk);
        sdk.SetListener(&recorder);
        // The count is the total since the start, not the number of new callbacks. On the host
        // clock time has to be moved by hand, and one step of 1.0 s covers each time in
        // QuickProfile. The callbacks still run on the other thread, so both clocks need the
        // polling.
        const auto waitFor = [&](size_t i_Count)
        {
            if (host)
                sdk.AdvanceTo(sdk.Now() + 1.0);
            return Eventually([&] { return recorder.Count() >= i_Count; });
        };
        sdk.InitializeSdk();
        ASSERT_TRUE(waitFor(1));
        sdk.LoadInterstitial("I");
        ASSERT_TRUE(waitFor(2));
        sdk.ShowInterstitial("I", "P");
        // A show brings two callbacks, displayed and hidden, so the total goes from 2 to 4.
        ASSERT_TRUE(waitFor(4));
        // Unset before the records are read, so that no callback is still adding to them.
        sdk.SetListener(nullptr);

        const auto deliveries = recorder.Deliveries();
        EXPECT_EQ(recorder.Names(),
                  (std::vector<std::string>{"Initialized", "InterstitialLoaded", "InterstitialDisplayed",
                                            "InterstitialHidden"}));
        for (const Delivery& d : deliveries)
        {
            EXPECT_NE(d.Thread, std::this_thread::get_id()) << d;
            // Being off the test's thread is not enough: all four must share one thread, so each
            // is compared with the first.
            EXPECT_EQ(d.Thread, deliveries.front().Thread) << d;
        }
        // Entries 2 and 3 are displayed and hidden; the wait for four callbacks above makes both
        // indexes valid. The 1e-9 allows for rounding when two times are subtracted.
        EXPECT_GE(deliveries[3].At - deliveries[2].At, 0.05 - 1e-9) << "the ad stayed up its time";
    }
}

TEST(SimulatedAdSdkWorker, DestroyingTheNetworkDropsTheCallbacksStillDue)
{
    struct Case
    {
        const char* Name;
        bool RealTime;
        // Runs with the listener already set and must leave callbacks due when it returns.
        std::function<void(SimulatedAdSdk&, Recorder&)> Start;
    };
    const Case cases[] = {
        {"an ad loading", false,
         [](SimulatedAdSdk& sdk, Recorder&)
         {
             sdk.InitializeSdk();
             sdk.AdvanceTo(2.0);
             // The clock is not moved after these loads, so their results are still due when the
             // network goes.
             sdk.LoadInterstitial("I");
             sdk.LoadRewardedAd("R");
         }},
        {"an ad showing", false,
         [](SimulatedAdSdk& sdk, Recorder&)
         {
             sdk.InitializeSdk();
             sdk.AdvanceTo(2.0);
             sdk.LoadRewardedAd("R");
             // The second from 2.0 to 3.0 lets the load finish. The show then starts at 3.0, where
             // the clock stays, so the ad is still up at the end.
             sdk.AdvanceTo(3.0);
             sdk.ShowRewardedAd("R", "P");
         }},
        {"ads loading and showing on the real-time clock", true,
         [](SimulatedAdSdk& sdk, Recorder& recorder)
         {
             ShowForever(sdk, recorder);
             // Ten is "Initialized" plus three rounds of loaded, displayed and hidden (1 + 3 * 3),
             // so the circle is known to be turning. A failed ASSERT here leaves only the lambda;
             // the test body goes on.
             ASSERT_TRUE(Eventually([&] { return recorder.Count() >= 10; }));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const Engine::AdNetworkProfile profile = c.RealTime ? QuickProfile() : PlainProfile();
        // Held by pointer so that the network can be destroyed while the recorder lives on to be
        // counted.
        auto sdk =
            std::make_unique<SimulatedAdSdk>(c.RealTime ? RealTimeSettings(profile) : HostSettings(profile));
        Recorder recorder(*sdk);
        sdk->SetListener(&recorder);
        c.Start(*sdk, recorder);
        sdk.reset();
        // Counted after the destruction, as a callback may still finish during it. On the
        // real-time clock the 100 ms that follow outlast a load (20 ms) and a show (50 ms), so a
        // callback that survived would show up.
        const size_t atDestruction = recorder.Count();
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(recorder.Count(), atDestruction);
    }
}

TEST(SimulatedAdSdkWorker, SetListenerNoneReturnsOnlyOnceTheRunningCallbackIsDone)
{
    SimulatedAdSdk sdk(RealTimeSettings(QuickProfile()));
    auto recorder = std::make_unique<Recorder>(sdk);
    // Both flags are written on the network's thread and read on the test's, hence atomic.
    std::atomic<bool> entered = false;
    std::atomic<bool> left = false;
    recorder->OnEach = [&](const Delivery&)
    {
        entered = true;
        // Holds the callback open long enough for SetListener to be called in the middle of it.
        // The second flag is set last, so it is true only after the wait is over.
        std::this_thread::sleep_for(100ms);
        left = true;
    };
    sdk.SetListener(recorder.get());
    sdk.InitializeSdk();
    sdk.LoadInterstitial("I");
    // Without this wait the listener could be unset before any callback began, and there would be
    // nothing to wait for.
    ASSERT_TRUE(Eventually([&] { return entered.load(); }));
    sdk.SetListener(nullptr);
    EXPECT_TRUE(left) << "SetListener returned while the callback was still running";
    // Free to go now: later callbacks, due or not, must not reach it.
    recorder.reset();
    // Gives the network new work with no listener set; 100 ms is well past the 20 ms load. There
    // is no check afterwards, since a late call would be a use of the freed recorder.
    sdk.LoadRewardedAd("R");
    std::this_thread::sleep_for(100ms);
}

TEST(SimulatedAdSdkWorker, DestroyingTheNetworkWaitsForTheRunningCallback)
{
    auto sdk = std::make_unique<SimulatedAdSdk>(RealTimeSettings(QuickProfile()));
    Recorder recorder(*sdk);
    std::atomic<bool> entered = false;
    std::atomic<bool> left = false;
    recorder.OnEach = [&](const Delivery&)
    {
        entered = true;
        std::this_thread::sleep_for(100ms);
        left = true;
    };
    sdk->SetListener(&recorder);
    sdk->InitializeSdk();
    ASSERT_TRUE(Eventually([&] { return entered.load(); }));
    // The listener is left set on purpose: here the destructor alone has to wait for the callback.
    sdk.reset();
    EXPECT_TRUE(left);
}

TEST(SimulatedAdSdkWorker, ACallbackMayUnsetTheListenerItself)
{
    Engine::AdNetworkProfile profile = PlainProfile();
    // At this rate "Initialized" comes with a duplicate, so a second delivery is due right behind
    // the first.
    profile.DuplicateRate = 1.0;
    SimulatedAdSdk sdk(HostSettings(profile));
    Recorder recorder(sdk);
    // Called on the network's own thread, from the very callback that SetListener otherwise waits
    // for. Waiting here would be waiting for itself and would never end.
    recorder.OnEach = [&sdk](const Delivery&) { sdk.SetListener(nullptr); };
    sdk.SetListener(&recorder);
    sdk.InitializeSdk();
    sdk.AdvanceTo(2.0);
    EXPECT_EQ(recorder.Count(), 1u) << "the duplicate found no listener";
}
