#pragma once

#include "engine/ads/AdSdk.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameWorld;

namespace KestruneSDKSlim
{
class AdsManager;
}

// An ad SDK the test scripts: it records every call the game makes ("LoadInterstitial <unit>",
// "ShowRewardedAd <unit> <placement>", ...), answers the ready queries from its flags, and
// delivers whatever callback the test asks for, on the test's thread or on a thread of its own, as
// the real network's worker would. Show calls are numbered: LastShowId() names the last one.
class FakeAdSdk : public Engine::IAdSdk
{
public:
    std::atomic<bool> InterstitialReady{false};
    std::atomic<bool> RewardedReady{false};
    Engine::AdSdkConfiguration Configuration;

    std::vector<std::string> Calls() const;
    // Calls that start with i_Prefix.
    int Count(std::string_view i_Prefix) const;
    void ClearCalls();
    uint64_t LastShowId() const { return m_NextShowId - 1; }
    bool HasListener() const;

    // Runs i_Call on the listener, if any, the way the network's worker does: a listener being
    // replaced waits for it.
    void Deliver(const std::function<void(Engine::IAdSdkListener&)>& i_Call);
    // The same from a new thread, joined before it returns.
    void DeliverFromThread(const std::function<void(Engine::IAdSdkListener&)>& i_Call);

    // The last reward video shown ends from a thread of its own, as the network reports it:
    // displayed, rewarded when i_Watched, hidden. The game hears of it at its next frames.
    void EndRewardVideo(bool i_Watched);

    // The info of a callback about show i_ShowId (0: a load) of the given unit.
    static Engine::AdInfo Info(const std::string& i_AdUnitId, uint64_t i_ShowId = 0);

    void SetListener(Engine::IAdSdkListener* i_Listener) override;
    void SetSdkKey(const std::string& i_Key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return m_Initialized; }
    void SetHasUserConsent(bool i_HasConsent) override;
    void ShowMediationDebugger() override;
    void CreateBanner(const std::string& i_AdUnitId, Engine::eBannerPosition i_Position) override;
    void DestroyBanner(const std::string& i_AdUnitId) override;
    void ShowBanner(const std::string& i_AdUnitId) override;
    void HideBanner(const std::string& i_AdUnitId) override;
    void SetBannerBackgroundColor(const std::string& i_AdUnitId, Engine::Color i_Color) override;
    void SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement) override;
    bool IsBannerShowing() const override { return m_BannerShowing; }
    void LoadInterstitial(const std::string& i_AdUnitId) override;
    bool IsInterstitialReady(const std::string&) const override { return InterstitialReady; }
    void ShowInterstitial(const std::string& i_AdUnitId, const std::string& i_Placement) override;
    void LoadRewardedAd(const std::string& i_AdUnitId) override;
    bool IsRewardedAdReady(const std::string&) const override { return RewardedReady; }
    void ShowRewardedAd(const std::string& i_AdUnitId, const std::string& i_Placement) override;
    std::optional<Engine::FullScreenAdState> FullScreenAd() const override { return std::nullopt; }
    void CloseFullScreenAd() override {}

private:
    void Record(std::string i_Call);

    mutable std::mutex m_CallsMutex;
    std::vector<std::string> m_Calls;
    mutable std::mutex m_ListenerMutex;
    Engine::IAdSdkListener* m_Listener = nullptr;
    bool m_Initialized = false;
    bool m_BannerShowing = false;
    uint64_t m_NextShowId = 1;
};

// The ad units the shipped settings name, as the adapters use them on this platform.
struct ShippedAdUnits
{
    static const std::string& Banner();
    static const std::string& Interstitial();
    static const std::string& RewardVideo();
};

// Binds i_Sdk and brings the scene's ads manager to ready, as a run does once the remote settings
// answered and the network reported it is initialised; runs the frame that delivers it. Returns
// the manager.
KestruneSDKSlim::AdsManager& StartAds(GameWorld& i_World, FakeAdSdk& i_Sdk);
// The reward video on screen ends, as the network reports it from its thread: shown, i_Rewards
// reward reports, hidden; then i_Seconds of the world run so the reports arrive.
void FinishRewardVideo(GameWorld& i_World, FakeAdSdk& i_Sdk, int i_Rewards, float i_Seconds = 0.1f);
