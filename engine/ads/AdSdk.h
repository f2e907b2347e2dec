#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{
// What the network says about one ad in a callback. ShowId names one show request (0 for load
// callbacks), so a listener can tell a duplicated or late callback of an earlier show from one of
// the show on screen.
struct AdInfo
{
    std::string AdUnitId;
    std::string Placement;
    std::string NetworkName;
    std::uint64_t ShowId = 0;
};

// The consent state the network reports with its initialisation.
enum class eConsentDialogState
{
    Unknown = 0,
    Applies = 1,
    DoesNotApply = 2,
};

struct AdSdkConfiguration
{
    eConsentDialogState ConsentDialogState = eConsentDialogState::Unknown;
};

enum class eBannerPosition
{
    BottomCenter = 0,
    TopCenter = 1,
};

enum class eFullScreenAdKind
{
    Interstitial = 0,
    RewardVideo = 1,
};

// The full-screen ad that covers the app, for the host that draws it and suspends the game
// behind it.
struct FullScreenAdState
{
    eFullScreenAdKind Kind = eFullScreenAdKind::Interstitial;
    std::string AdUnitId;
    std::string Placement;
    std::uint64_t ShowId = 0;
    double SecondsShown = 0.0;
    // The viewer may close once SecondsShown reaches this; a reward video grants its reward then.
    double SecondsUntilClosable = 0.0;
};

// The network's callbacks. They arrive on the network's own worker thread, never on the caller's,
// in the order a real mediation SDK gives them; a listener brings them to its own thread.
class IAdSdkListener
{
public:
    virtual ~IAdSdkListener() = default;

    virtual void OnSdkInitialized(const AdSdkConfiguration& i_Configuration) = 0;

    virtual void OnBannerLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode) = 0;

    virtual void OnInterstitialLoaded(const AdInfo& i_Info) = 0;
    virtual void OnInterstitialLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode) = 0;
    virtual void OnInterstitialDisplayFailed(const AdInfo& i_Info, int i_ErrorCode) = 0;
    virtual void OnInterstitialDisplayed(const AdInfo& i_Info) = 0;
    virtual void OnInterstitialHidden(const AdInfo& i_Info) = 0;

    virtual void OnRewardedAdLoaded(const AdInfo& i_Info) = 0;
    virtual void OnRewardedAdLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode) = 0;
    virtual void OnRewardedAdDisplayFailed(const AdInfo& i_Info, int i_ErrorCode) = 0;
    virtual void OnRewardedAdDisplayed(const AdInfo& i_Info) = 0;
    virtual void OnRewardedAdClicked(const AdInfo& i_Info) = 0;
    virtual void OnRewardedAdHidden(const AdInfo& i_Info) = 0;
    virtual void OnRewardedAdReceivedReward(const AdInfo& i_Info) = 0;
};

// An ad mediation SDK as the game's adapters see it. Every call returns at once; results come
// later through the listener. Calls are made from the main thread only; the ready queries and
// FullScreenAd may be read at any time.
class IAdSdk
{
public:
    virtual ~IAdSdk() = default;

    // None stops the deliveries. Returns only once no callback is running, so the old listener
    // may be destroyed right after.
    virtual void SetListener(IAdSdkListener* i_Listener) = 0;

    virtual void SetSdkKey(const std::string& i_Key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool i_HasConsent) = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void CreateBanner(const std::string& i_AdUnitId, eBannerPosition i_Position) = 0;
    virtual void DestroyBanner(const std::string& i_AdUnitId) = 0;
    virtual void ShowBanner(const std::string& i_AdUnitId) = 0;
    virtual void HideBanner(const std::string& i_AdUnitId) = 0;
    virtual void SetBannerBackgroundColor(const std::string& i_AdUnitId, Color i_Color) = 0;
    virtual void SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement) = 0;
    // A banner that has been created and shown and not hidden or destroyed since.
    virtual bool IsBannerShowing() const = 0;

    virtual void LoadInterstitial(const std::string& i_AdUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& i_AdUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& i_AdUnitId, const std::string& i_Placement) = 0;

    virtual void LoadRewardedAd(const std::string& i_AdUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& i_AdUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& i_AdUnitId, const std::string& i_Placement) = 0;

    // The ad covering the app, if any: the host draws it and keeps the game suspended meanwhile.
    virtual std::optional<FullScreenAdState> FullScreenAd() const = 0;
    // The viewer's close button. Before the ad is closable it does nothing.
    virtual void CloseFullScreenAd() = 0;
};
} // namespace Engine
