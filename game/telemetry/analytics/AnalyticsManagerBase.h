#pragma once

#include "engine/analytics/AnalyticsSdks.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/managers/Singleton.h"
#include "game/telemetry/analytics/eAnalyticsServices.h"
#include "game/telemetry/analytics/kv.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KestruneSDKSlim
{
class AnalyticsManager;
class IAdNetworkError;
enum class ePopupMode;

// Turns what happens in the game into events for the analytics services: design and progression
// events, attribution events, named events with a parameter map, and app activation. It starts the
// services it is set up for at its wake, logs the launch, every level step, every ad shown or
// failed (through the ads manager's global records), rate-us answers, store-page openings and
// pauses, relays the remote configuration's version, and offers the rate-us popup at its levels.
//
// Main thread only. The services are the bound Engine::AnalyticsSdks; with none bound every call
// is dropped. The hot paths build their names and parameters in kept buffers, so once warm a
// level event allocates nothing here.
class AnalyticsManagerBase : public Singleton<AnalyticsManager>
{
public:
    static constexpr const char* k_Type = "Type";
    static constexpr const char* k_Placement = "Placement";
    static constexpr const char* k_Success = "Success";
    // Every attribution ad event names this network, whichever one served the ad.
    static constexpr const char* k_AppsFlyerAdNetwork = "ironSource";
    static constexpr int k_InitialMaxErrorReports = 100;
    static constexpr float k_LaunchEventDelaySeconds = 2.0f;

    AnalyticsManagerBase();

    // Scene-set.
    bool SendGameLaunchEvent = true;
    bool SendGameLaunchEventAppsFlyer = false;
    bool SendAdsBannersEvents = false;
    bool SendAdsEventsAppsFlyer = false;
    eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
    // When true every reported level number is the storage's level plus one.
    bool IsCurrentLevelZeroBased = true;

    // The remote-configuration service is ready. Only OnFirebaseInitialized raises it, and nothing
    // in this game calls that.
    static Engine::EventSink<> OnFirebaseInitializedEvent() { return s_OnFirebaseInitializedEvent; }
    void OnFirebaseInitialized() { s_OnFirebaseInitializedEvent.Raise(); }

    bool IsGoogleAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::GoogleAnalytics);
    }
    bool IsFirebaseAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::Firebase);
    }
    bool IsGameAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::GameAnalytics);
    }
    bool IsFacebookAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::Facebook);
    }
    static bool IsAppsFlyerEnabled();
    static bool IsAdjustEnabled();
    static bool IsAppMetricaEnabled();
    // The level numbers as reported.
    int CurrentLevel() const;
    int HighScoreLevel() const;

    bool IsGameAnalyticsInitialized() const { return m_IsGameAnalyticsInitialized; }
    bool IsFacebookAnalyticsInitialized() const { return m_IsFacebookAnalyticsInitialized; }
    bool IsAppsFlyerInitialized() const { return m_IsAppsFlyerInitialized; }

    virtual void InitAppsFlyer();
    virtual void InitAnalyticServices();
    virtual void OnFirebaseRemotConfigUpdated(bool i_UpdateResult);
    virtual void OnGameAnalyticsInitialized() {}
    virtual void OnFacebookAnalyticsInitialized() {}
    virtual void LogAppLaunchEvent();
    // Game-loop hooks.
    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelContinued();
    virtual void LogRateUsEvent(std::string_view i_RateUsResult, int i_NumberOfStars);
    virtual void LogRateUsEvent(std::string_view i_RateUsResult);
    virtual void LogOpenUrlEvent();
    // A design event named category:action:label. The parameter list is kept for services that
    // take one; the design-event service takes the name and the value only.
    virtual void LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                          std::string_view i_EventLabel, std::int64_t i_Value,
                          std::span<const kv> i_FirebaseEventTypes = {});
    virtual void LogGameAnalyticsEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                       std::string_view i_EventLabel, float i_Value,
                                       std::span<const kv> i_FirebaseEventTypes = {});
    virtual void LogGAException(std::string_view i_FuctionName, std::string_view i_ExMessage,
                                std::string_view i_StackTrace);
    // A named event with "level" first, then the pairs in order. A key given twice (or "level")
    // is the caller's error: the event is dropped, with a warning.
    virtual void LogAppMetricaEvent(std::string_view i_EventName, std::span<const kv> i_Pairs = {});
    virtual void LogBannerShownSuccess(const std::string& i_Placement);
    virtual void LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogInterstitialShownSuccess(const std::string& i_Placement);
    virtual void LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogRewardVideoShownSuccess(const std::string& i_Placement);
    virtual void LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);

    // Sent only once the attribution service has been started.
    void LogAppsFlyerEvent(std::string_view i_EventName,
                           std::span<const Engine::AppsFlyerSdk::Entry> i_Values);
    void LogLevelProgress(std::span<const kv> i_Parameters);
    void LogOpenFromNotification(std::string_view i_Name);
    // Initialises the app-activation service unless it already is; then activates the app.
    void FacebookInit(std::function<void()> i_OnInitialized);
    // Empties the AppMetrica parameters and puts the reported level first.
    void InitAppMetricaParamsDic();

    // The attribution service's conversion-data listener. Attribution changes nothing in the
    // game: the data is written to the service's log and parsed, and that is all.
    void onConversionDataSuccess(std::string_view i_ConversionData);
    void onConversionDataFail(std::string_view i_Error);
    void onAppOpenAttribution(std::string_view i_AttributionData);
    void onAppOpenAttributionFailure(std::string_view i_Error);
    // A callback's text as the service reads it: a JSON object's members as text; anything else
    // gives an empty map.
    static std::map<std::string, std::string> ParseConversionData(std::string_view i_Text);

    // The two-digit label of a reported level: 5 is "05", 123 stays "123".
    static std::string_view LevelLabel(int i_Level, std::array<char, 16>& o_Buffer);

protected:
    void OnAwakeEvent() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool i_Paused) override;

    void OnAppLaunch();
    void logAppLaunchEventDelayed();

private:
    static inline Engine::Event<> s_OnFirebaseInitializedEvent;

    enum class eLevelParams
    {
        Started,
        Failed,
        Continued,
    };

    bool IsGameAnalyticsOnAndStarted() const
    {
        return IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized;
    }
    // The level step's design event, its progression event when given, its AppMetrica event.
    void LogLevelStep(std::string_view i_Category, eLevelParams i_Params,
                      std::optional<Engine::GameAnalyticsSdk::eProgressionStatus> i_Progression,
                      std::string_view i_AppMetricaEvent,
                      std::span<const Engine::AnalyticsParam> i_AppMetricaPairs);
    std::span<const kv> FillLevelParams(eLevelParams i_Params);
    kv& EventParam(size_t i_Index, std::string_view i_Key);
    // The ad event's parameters: type, placement, success, and the error's code and text if any.
    std::span<const kv> FillAdParams(std::string_view i_Type, const std::string& i_Placement,
                                     std::string_view i_Success, const IAdNetworkError* i_Error);
    void ReportAppMetrica(std::string_view i_EventName, std::span<const Engine::AnalyticsParam> i_Pairs);
    void TryShowRateUs(ePopupMode i_Mode);
    // The ad design event reported whatever the flags: "ad_show:<kind>:<placement>".
    void LogDirectAdDesignEvent(std::string_view i_Kind, const std::string& i_Placement);
    void LogAdShownFailedAppsFlyer(std::string_view i_Type, const std::string& i_Placement,
                                   const IAdNetworkError& i_Error);
    void LogVideoAdsWatch(std::string_view i_AdType, const std::string& i_Placement,
                          std::string_view i_Result);
    bool SendsAdsToAppsFlyer() const { return SendAdsEventsAppsFlyer && m_IsAppsFlyerInitialized; }

    bool m_IsGameAnalyticsInitialized = false;
    bool m_IsFirebaseInitialized = false;
    bool m_IsFacebookAnalyticsInitialized = false;
    bool m_IsAppsFlyerInitialized = false;
    // The design-event service's error-report budget, raised by each reported exception.
    int m_MaxErrorReports = k_InitialMaxErrorReports;
    // The AppMetrica event being sent: views into the caller's pairs, for the call only.
    std::vector<Engine::AnalyticsParam> m_AppMetricaParams;

    // Kept buffers of the hot paths.
    std::string m_DesignEventName;
    std::array<kv, 7> m_EventParams;
    std::array<char, 16> m_LevelText{};

    Engine::TweenHandle m_InitAppsFlyerCall;
    Engine::TweenHandle m_LaunchEventCall;
    Engine::EventToken m_FirebaseInitializedToken;
    Engine::EventToken m_RemoteConfigUpdatedToken;
    Engine::EventToken m_BannerShownToken;
    Engine::EventToken m_BannerFailedToken;
    Engine::EventToken m_InterstitialShownToken;
    Engine::EventToken m_InterstitialShownFailToken;
    Engine::EventToken m_RewardVideoSuccessToken;
    Engine::EventToken m_RewardVideoFailToken;
};
} // namespace KestruneSDKSlim
