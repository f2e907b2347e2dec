#pragma once

#include "engine/core/Event.h"
#include "game/ads/mediation/IBanner.h"
#include "game/ads/mediation/IInterstitial.h"
#include "game/ads/mediation/IRewardVideo.h"

#include <functional>
#include <memory>

namespace KestruneSDKSlim
{
// What the ads manager asks of an ad network: one adapter per mediation SDK, with its three parts.
// Everything here runs on the main thread; an adapter brings its SDK's callbacks there first.
class IMediationNetwork
{
public:
    virtual ~IMediationNetwork() = default;

    virtual bool IsInit() const = 0;
    virtual void SetIsInit(bool i_IsInit) = 0;
    // Starts the network; i_InitializedCallback runs once, when it is ready.
    virtual void Init(std::function<void()> i_InitializedCallback) = 0;
    // Authoring: fills the parts that are not set from the children.
    virtual void FillMissingRefs() = 0;
    virtual void SetRefs() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardVideoAvailable() = 0;
    virtual void ShowBanner(const std::shared_ptr<BannerEvents>& i_Events) = 0;
    virtual void ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd) = 0;
    virtual void ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool i_IsDummyAd) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void OnPause(bool i_IsPaused) = 0;
    // Raised whenever the network reports a loaded interstitial.
    virtual Engine::EventToken AddOnInterstitialAdReadyEvent(std::function<void()> i_Listener) = 0;
    virtual void RemoveOnInterstitialAdReadyEvent(Engine::EventToken& io_Token) = 0;
    // Raised once, when initialisation completes.
    virtual Engine::EventToken AddOnInitializedCallback(std::function<void()> i_Listener) = 0;
    virtual void RemoveOnInitializedCallback(Engine::EventToken& io_Token) = 0;
    virtual IBanner* Banner() = 0;
    virtual IInterstitial* Interstitial() = 0;
    virtual IRewardVideo* RewardVideo() = 0;
};
} // namespace KestruneSDKSlim
