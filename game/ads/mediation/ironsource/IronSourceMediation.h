#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ads/mediation/MediationNetworkBase.h"

#include <functional>
#include <memory>

namespace KestruneSDKSlim
{
class IronSourceBanner;
class IronSourceInterstitial;
class IronSourceRewardVideo;

// A second network adapter with the same parts and records, whose SDK side is not connected: it
// never initialises, loads or shows, and raises events only through its parts' simulations.
class IronSourceMediation : public MediationNetworkBase
{
public:
    KestruneSDKSlim::IronSourceBanner* IronSourceBanner = nullptr;
    KestruneSDKSlim::IronSourceInterstitial* IronSourceInterstitial = nullptr;
    KestruneSDKSlim::IronSourceRewardVideo* IronSourceRewardVideo = nullptr;

    // Keeps the callback, which never comes.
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
    void ShowMediationDebugger() override {}
    void OnPause(bool) override {}
    IBanner* Banner() override;
    IInterstitial* Interstitial() override;
    IRewardVideo* RewardVideo() override;

protected:
    void Awake() override { SetRefs(); }

private:
    Engine::Handle<KestruneSDKSlim::IronSourceBanner> m_BannerRef;
    Engine::Handle<KestruneSDKSlim::IronSourceInterstitial> m_InterstitialRef;
    Engine::Handle<KestruneSDKSlim::IronSourceRewardVideo> m_RewardVideoRef;
};
} // namespace KestruneSDKSlim
