#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/ads/InterstitialHandler.h"
#include "game/ads/callbacks/BannerEvents.h"
#include "game/ads/callbacks/InterstitialEvents.h"
#include "game/ads/callbacks/RewardVideoEvents.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/framework/managers/Singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace KestruneSDKSlim
{
class AdsManager;
class IInterstitialPreview;
class IMediationNetwork;

// The one place through which the game asks for ads: it gates every request on the remote
// settings, starts the network once those had their chance to arrive, keeps the callback records
// through which each ad reports its life, counts watched ads and keeps interstitials apart.
// Main thread only: the adapters bring every network callback here first.
class AdsManagerBase : public Singleton<AdsManager>
{
public:
    using Action = std::function<void()>;
    using PlacementAction = std::function<void(const std::string&)>;
    using PlacementErrorAction = std::function<void(const std::string&, const IAdNetworkError&)>;
    using CloseAction = std::function<void(const std::string&, bool)>;

    AdsManagerBase();

    // Scene-set.
    bool AdsAlwaysAvailableInEditor = false;
    bool AutoShowBanner = true;
    float BannerDelayStart = 1.0f;
    int RemoteConfigTimeoutSeconds = 0;
    bool ShowInterstitialPreview = true;
    // The count-down before a real interstitial; none shows the ad directly.
    IInterstitialPreview* InterstitialPreview = nullptr;
    // The bound adapter; found among the children at wake when not set.
    KestruneSDKSlim::IMediationNetwork* IMediationNetwork = nullptr;
    bool IsInit = false;
    KestruneSDKSlim::InterstitialHandler InterstitialHandler;

    // Every ad of a kind reports here too; global listeners run before a request's own.
    static inline BannerEvents BannerEventsGlobal;
    static inline InterstitialEvents InterstitialEventsGlobal;
    static inline RewardVideoEvents RewardVideoEventsGlobal;

    static Engine::EventSink<> OnAdsMediationInitialized() { return s_OnAdsMediationInitialized; }
    static Engine::EventSink<> OnBannerShown() { return s_OnBannerShown; }
    static Engine::EventSink<> OnBannerHidden() { return s_OnBannerHidden; }
    // Raised at most every two seconds, when reward-video availability flipped.
    static Engine::EventSink<bool> OnRewardVideoAvailabilityChange() { return s_OnRewardVideoAvailabilityChange; }

    static constexpr float k_RVAvailbilityCounterCheckerTimer = 2.0f;

    void ShowBanner(PlacementAction i_ShownCallback = {}, const std::string& i_PlacementId = "None",
                    PlacementAction i_HiddenCallback = {}, PlacementErrorAction i_FailedCallback = {},
                    PlacementAction i_DestroyedCallback = {});
    void HideBanner();
    void DestroyBanner();
    void LoadInterstitial();
    void ShowInterstitial(PlacementAction i_InterstitialShown = {}, const std::string& i_PlacementId = "None",
                          PlacementAction i_InterstitialOpen = {}, PlacementAction i_InterstitialClose = {},
                          PlacementErrorAction i_InterstitialShownFail = {});
    eRewardVideoCallResult ShowRewardVideo(PlacementAction i_SuccessCallback, const std::string& i_PlacementName,
                                           PlacementAction i_OpenCallback, CloseAction i_CloseCallback,
                                           PlacementErrorAction i_FailCallback);
    // Exactly one of the two runs when the video ends: the first if it was watched to the end, the
    // second if it closed early or failed to display.
    eRewardVideoCallResult ShowRewardVideo(Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                                           const std::string& i_PlacementName);

    bool IsInterstitialLoaded() const;
    bool IsRewardVideoLoaded() const;
    bool IsAdsMediationRemotelyEnabled() const;
    bool IsBannerRemotelyEnabled() const;
    bool IsInterstitialRemotelyEnabled() const;
    bool IsRewardVideoRemotelyEnabled() const;

    // Game-loop hooks.
    virtual void LevelLoaded();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    // Hands a level-end opportunity to the pacing rule.
    virtual void TryShowInterstitial(bool i_IsLevelCompleted);
    virtual void ShowInterstitialOnLaunch();

    void ShowMediationDebugPanel();
    // Developer shortcuts.
    void ShowInterstitialTimedBased_Debug();
    void ShowInterstitialNormal_Debug();
    void ShowRewardVideo_Debug();
    void InvokeInterstitialShown();
    void InvokeBannerShown();
    void InvokeBannerHidden();
    void InvokeDestroyBanner();
    void SetShortcutKeyPress() { m_WasShortcutKeyPressed = true; }

    // Rebinds the MAXMediation child, whatever was bound.
    void SetIMediationRefs();
    void OnFirebaseRemotConfigUpdated(bool i_UpdateResult);
    void RemoteConfigTimeout();
    void InitMediation();

    bool WasInitMediationCalled() const { return m_WasInitMediationCalled; }
    bool IsLevelCompleted() const { return m_IsLevelCompleted; }
    bool IsRewardVideoShownOnThisLevel() const { return m_IsRewardVideoShownOnThisLevel; }
    bool WasShortcutKeyPressed() const { return m_WasShortcutKeyPressed; }
    // The per-request records as the last request left them.
    const BannerEvents& BannerRecord() const { return *m_BannerEventsDummy; }
    const InterstitialEvents& InterstitialRecord() const { return *m_InterstitialEventsDummy; }
    const RewardVideoEvents& RewardVideoRecord() const { return *m_RewardVideoCallbacksDummy; }

    // The global records and the static events are process-wide: this empties them, for tests and
    // for a program that builds its scene again.
    static void ResetProcessState();

protected:
    void OnAwakeEvent() override;
    void Update() override;
    void OnApplicationPause(bool i_Paused) override;
    void OnDestroy() override;

    void onAdsMediationInitialized();
    void DelayedStart();
    void SetRefs();

    // The bound adapter, or null once its component is gone.
    KestruneSDKSlim::IMediationNetwork* Network() const;

private:
    static inline Engine::Event<> s_OnAdsMediationInitialized;
    static inline Engine::Event<> s_OnBannerShown;
    static inline Engine::Event<> s_OnBannerHidden;
    static inline Engine::Event<bool> s_OnRewardVideoAvailabilityChange;

    // The per-request records, reused for every request of their kind.
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    std::shared_ptr<RewardVideoEvents> m_RewardVideoCallbacksDummy;

    float m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
    bool m_RVAvailabilityState = false;
    bool m_WasInitMediationCalled = false;
    bool m_IsLevelCompleted = false;
    bool m_IsRewardVideoShownOnThisLevel = false;
    bool m_WasShortcutKeyPressed = false;

    void onBannerShown();
    void onBannerHidden();
    void onInterstitialShown();
    void onRewardVideoClosed(bool i_Success);
    void RemoveGlobalListeners();
    void CheckRewardVideoAvailability();

    Engine::EventToken m_RemoteConfigUpdatedToken;
    Engine::EventToken m_BannerShownToken;
    Engine::EventToken m_BannerHiddenToken;
    Engine::EventToken m_InterstitialShownToken;
    Engine::EventToken m_RewardVideoClosedToken;
    Engine::EventToken m_AvailabilityNoOpToken;
    Engine::EventToken m_LaunchInterstitialToken;
    Engine::TweenHandle m_RemoteConfigTimeoutCall;
    Engine::TweenHandle m_DelayedStartCall;
    // Which adapter the raw pointer named when last looked at, and its component when it is one.
    mutable KestruneSDKSlim::IMediationNetwork* m_SeenNetwork = nullptr;
    mutable Engine::Handle<Engine::Component> m_NetworkComponent;
    mutable bool m_IsNetworkComponent = false;
};
} // namespace KestruneSDKSlim
