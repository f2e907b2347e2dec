#pragma once

#include "engine/ads/AdSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ads/dispatch/MainThreadDispatcher.h"
#include "game/ads/mediation/MediationNetworkBase.h"
#include "game/framework/config/GameSettings.h"

#include <functional>
#include <memory>

namespace KestruneSDKSlim
{
class MAXBanner;
class MAXInterstitial;
class MAXRewardVideo;

// The ads manager's network over the mediation SDK bound to the run (Engine::BoundAdSdk). It is the
// SDK's listener: every report the SDK makes, on its own thread, is queued to the main-thread
// dispatcher and handed to the part it concerns there, so records, tweens and sounds are only ever
// touched on the main thread. With no SDK bound it never initialises. It stops listening in its
// destroy step, before anything it hands reports to is gone.
class MAXMediation : public MediationNetworkBase, public Engine::IAdSdkListener
{
public:
    // The parts; the reference step fills an empty one from the children, inactive ones included.
    KestruneSDKSlim::MAXBanner* MAXBanner = nullptr;
    KestruneSDKSlim::MAXInterstitial* MAXInterstitial = nullptr;
    KestruneSDKSlim::MAXRewardVideo* MAXRewardVideo = nullptr;

    // The ads block of the settings asset, read at each use.
    static const GameSettings::AdsMediationBlock& AdsSettings();

    void Init(std::function<void()> i_InitializedCallback) override;
    void FillMissingRefs() override;
    void SetRefs() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardVideoAvailable() override;
    void ShowBanner(const std::shared_ptr<BannerEvents>& i_Events) override;
    void ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd) override;
    void ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool i_IsDummyAd) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowMediationDebugger() override;
    void OnPause(bool) override {}
    IBanner* Banner() override;
    IInterstitial* Interstitial() override;
    IRewardVideo* RewardVideo() override;

    // The SDK's thread: each report is queued for the main thread.
    void OnSdkInitialized(const Engine::AdSdkConfiguration& i_Configuration) override;
    void OnBannerLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode) override;
    void OnInterstitialLoaded(const Engine::AdInfo& i_Info) override;
    void OnInterstitialLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode) override;
    void OnInterstitialDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode) override;
    void OnInterstitialDisplayed(const Engine::AdInfo& i_Info) override;
    void OnInterstitialHidden(const Engine::AdInfo& i_Info) override;
    void OnRewardedAdLoaded(const Engine::AdInfo& i_Info) override;
    void OnRewardedAdLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode) override;
    void OnRewardedAdDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode) override;
    void OnRewardedAdDisplayed(const Engine::AdInfo& i_Info) override;
    void OnRewardedAdClicked(const Engine::AdInfo& i_Info) override;
    void OnRewardedAdHidden(const Engine::AdInfo& i_Info) override;
    void OnRewardedAdReceivedReward(const Engine::AdInfo& i_Info) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Main thread: the SDK finished initialising.
    void Initialized(const Engine::AdSdkConfiguration& i_Configuration);
    // Any thread: queues i_Step to run on the main thread while this component lives.
    void Deliver(std::function<void(MAXMediation&)> i_Step);
    // The same, for the part of that type while it lives.
    template <typename Part, typename Step> void DeliverTo(Step i_Step);
    template <typename Part> Part* LivePart() const;
    KestruneSDKSlim::MAXBanner* LiveBanner() const;
    KestruneSDKSlim::MAXInterstitial* LiveInterstitial() const;
    KestruneSDKSlim::MAXRewardVideo* LiveRewardVideo() const;

    bool m_IsInitRequested = false;
    Engine::Handle<KestruneSDKSlim::MAXBanner> m_BannerRef;
    Engine::Handle<KestruneSDKSlim::MAXInterstitial> m_InterstitialRef;
    Engine::Handle<KestruneSDKSlim::MAXRewardVideo> m_RewardVideoRef;

    // Written on the main thread before the SDK is given this listener, read by its thread after.
    Engine::IAdSdk* m_Sdk = nullptr;
    std::shared_ptr<MainThreadDispatcher::Queue> m_Queue;
    Engine::Handle<MAXMediation> m_Self;
};
} // namespace KestruneSDKSlim
