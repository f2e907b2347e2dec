#include "engine/ads/SimulatedAdSdk.h"

#include <benchmark/benchmark.h>

namespace
{
class Quiet : public Engine::IAdSdkListener
{
public:
    void OnSdkInitialized(const Engine::AdSdkConfiguration&) override {}
    void OnBannerLoadFailed(const std::string&, int) override {}
    void OnInterstitialLoaded(const Engine::AdInfo&) override {}
    void OnInterstitialLoadFailed(const std::string&, int) override {}
    void OnInterstitialDisplayFailed(const Engine::AdInfo&, int) override {}
    void OnInterstitialDisplayed(const Engine::AdInfo&) override {}
    void OnInterstitialHidden(const Engine::AdInfo&) override {}
    void OnRewardedAdLoaded(const Engine::AdInfo&) override {}
    void OnRewardedAdLoadFailed(const std::string&, int) override {}
    void OnRewardedAdDisplayFailed(const Engine::AdInfo&, int) override {}
    void OnRewardedAdDisplayed(const Engine::AdInfo&) override {}
    void OnRewardedAdClicked(const Engine::AdInfo&) override {}
    void OnRewardedAdHidden(const Engine::AdInfo&) override {}
    void OnRewardedAdReceivedReward(const Engine::AdInfo&) override {}
};

Engine::SimulatedAdSdkSettings HostClock()
{
    Engine::SimulatedAdSdkSettings settings;
    settings.Clock = Engine::eAdSdkClock::Host;
    return settings;
}

// What every frame of a run pays while no callback is due: an initialised network, ads loaded.
void BM_AdvanceWithNothingDue(benchmark::State& i_State)
{
    Engine::SimulatedAdSdk sdk(HostClock());
    Quiet listener;
    sdk.SetListener(&listener);
    sdk.InitializeSdk();
    sdk.AdvanceTo(1.0);
    sdk.LoadInterstitial("I");
    sdk.LoadRewardedAd("R");
    sdk.AdvanceTo(2.0);
    double now = 2.0;
    for (auto _ : i_State)
    {
        now += 1.0 / 60.0;
        sdk.AdvanceTo(now);
        benchmark::DoNotOptimize(sdk.FullScreenAd());
    }
    sdk.SetListener(nullptr);
}
BENCHMARK(BM_AdvanceWithNothingDue);

// A frame in which one callback is due: the hand-over to the worker and back.
void BM_AdvanceDeliveringOneCallback(benchmark::State& i_State)
{
    Engine::SimulatedAdSdk sdk(HostClock());
    Quiet listener;
    sdk.SetListener(&listener);
    sdk.InitializeSdk();
    sdk.AdvanceTo(1.0);
    double now = 1.0;
    for (auto _ : i_State)
    {
        // Nothing is loaded: the network answers with a display failure, due at once.
        sdk.ShowInterstitial("I", "P");
        now += 1.0 / 60.0;
        sdk.AdvanceTo(now);
    }
    sdk.SetListener(nullptr);
}
BENCHMARK(BM_AdvanceDeliveringOneCallback);
} // namespace

BENCHMARK_MAIN();
