/*
 * Turns game events into messages for GameAnalytics, AppsFlyer, AppMetrica and Facebook. Waking
 * initialises services, starting subscribes to the static ad events and schedules the launch
 * event, and destroying removes the subscriptions and timers. Level, ad and rate-us hooks mostly
 * go through LogEvent, which builds a colon-joined GameAnalytics design event, and
 * ReportAppMetrica, which adds the current level. They share member buffers for parameters, level
 * text and event names, so a view into one holds only until that buffer is next written. Each
 * service is looked up when used and may be null.
 */
#include "game/telemetry/analytics/AnalyticsManagerBase.h"

#include "game/telemetry/analytics/AnalyticsManager.h"

#include "engine/tween/TweenManager.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/callbacks/IAdNetworkError.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/framework/input/InteractionManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"
#include "game/ui/rateus/RateUsPopUp.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <charconv>
#include <initializer_list>

namespace KestruneSDKSlim
{
namespace
{
using SdkParam = Engine::AnalyticsParam;
using Entry = Engine::AppsFlyerSdk::Entry;
using eProgression = Engine::GameAnalyticsSdk::eProgressionStatus;

constexpr const char* k_None = "None";
// The number of entries the member list reserves, and the size of the stack array in
// LogAppMetricaEvent. It is not a limit: longer lists spill over into a vector.
constexpr size_t k_MaxAppMetricaParams = 16;

// The four lookups ask for the bound SDK set on each call and keep nothing, so binding or
// unbinding takes effect at once. With no set bound they return null, and callers skip the send.
Engine::GameAnalyticsSdk* GameAnalyticsService()
{
    Engine::AnalyticsSdks* sdks = Engine::BoundAnalyticsSdks();
    return sdks ? &sdks->GameAnalytics() : nullptr;
}
Engine::AppsFlyerSdk* AppsFlyerService()
{
    Engine::AnalyticsSdks* sdks = Engine::BoundAnalyticsSdks();
    return sdks ? &sdks->AppsFlyer() : nullptr;
}
Engine::AppMetricaSdk* AppMetricaService()
{
    Engine::AnalyticsSdks* sdks = Engine::BoundAnalyticsSdks();
    return sdks ? &sdks->AppMetrica() : nullptr;
}
Engine::FacebookSdk* FacebookService()
{
    Engine::AnalyticsSdks* sdks = Engine::BoundAnalyticsSdks();
    return sdks ? &sdks->Facebook() : nullptr;
}

const GameSettings* Settings()
{
    return GameSettings::Instance();
}

// Found, never made: a scene without storage reports zeros rather than gaining an empty manager.
const StorageManager* Storage()
{
    return StorageManager::FindInstance();
}

// Decimal text of a number in a caller's buffer.
std::string_view Decimal(std::int64_t i_Value, std::array<char, 24>& o_Buffer)
{
    // The buffer holds any 64-bit value: the longest, the minimum, takes 20 of the 24 characters.
    // to_chars writes no terminator, so the length comes from where it stopped, and the view is
    // good only as long as the caller's buffer.
    const auto result = std::to_chars(o_Buffer.data(), o_Buffer.data() + o_Buffer.size(), i_Value);
    return {o_Buffer.data(), static_cast<size_t>(result.ptr - o_Buffer.data())};
}

void WriteAttributionLog(std::string_view i_Tag, std::string_view i_Text)
{
    if (Engine::AppsFlyerSdk* appsFlyer = AppsFlyerService())
        appsFlyer->AfLog(i_Tag, i_Text);
}

// Sends without looking at m_IsAppsFlyerInitialized, so the decision whether to send belongs to
// the caller. The entries are views into the caller's braces and live until the end of that
// statement.
void SendAppsFlyer(std::string_view i_EventName, std::initializer_list<Entry> i_Entries)
{
    if (Engine::AppsFlyerSdk* appsFlyer = AppsFlyerService())
        appsFlyer->SendEvent(i_EventName, std::span<const Entry>(i_Entries.begin(), i_Entries.size()));
}
} // namespace

AnalyticsManagerBase::AnalyticsManagerBase()
{
    SetExecutionOrder(eExecutionOrder::AnalyticsManager);
    // Reserved once so that ordinary events reuse the same memory instead of allocating each time;
    // longer content still grows the buffers.
    m_AppMetricaParams.reserve(k_MaxAppMetricaParams);
    m_DesignEventName.reserve(96);
}

// ---- settings and levels ------------------------------------------------------------------------

bool AnalyticsManagerBase::IsAppsFlyerEnabled()
{
    // The id itself is the switch: an empty id, or no settings at all, means the service is off.
    // The two checks below follow the same rule.
    const GameSettings* settings = Settings();
    return settings && !settings->General.AppsFlyerId.empty();
}

bool AnalyticsManagerBase::IsAdjustEnabled()
{
    const GameSettings* settings = Settings();
    return settings && !settings->General.AdjustId.empty();
}

bool AnalyticsManagerBase::IsAppMetricaEnabled()
{
    const GameSettings* settings = Settings();
    return settings && !settings->General.AppMetricaId.empty();
}

int AnalyticsManagerBase::CurrentLevel() const
{
    // Reports levels counted from 1: with IsCurrentLevelZeroBased set, a stored 0 is reported as
    // 1. Without storage the level starts as 0 and gets the same shift.
    const StorageManager* storage = Storage();
    const int level = storage ? storage->CurrentLevel() : 0;
    return IsCurrentLevelZeroBased ? level + 1 : level;
}

int AnalyticsManagerBase::HighScoreLevel() const
{
    // Shifted in the same way as CurrentLevel(), so the two values can be compared within one
    // event.
    const StorageManager* storage = Storage();
    const int level = storage ? storage->HighScoreLevel() : 0;
    return IsCurrentLevelZeroBased ? level + 1 : level;
}

std::string_view AnalyticsManagerBase::LevelLabel(int i_Level, std::array<char, 16>& o_Buffer)
{
    // Single digits get a leading zero so that labels sort in level order: 7 becomes "07" and 12
    // stays "12". Negative numbers are written unpadded. The longest int takes 11 of the 16
    // characters, and the view points into o_Buffer.
    char* out = o_Buffer.data();
    if (i_Level >= 0 && i_Level < 10)
        *out++ = '0';
    const auto result = std::to_chars(out, o_Buffer.data() + o_Buffer.size(), i_Level);
    return {o_Buffer.data(), static_cast<size_t>(result.ptr - o_Buffer.data())};
}

// ---- wake and start -----------------------------------------------------------------------------

void AnalyticsManagerBase::OnAwakeEvent()
{
    Singleton<AnalyticsManager>::OnAwakeEvent();
    // The storage woke first and has counted this launch; every line from here carries it.
    if (Engine::AnalyticsSdks* sdks = Engine::BoundAnalyticsSdks())
        if (const StorageManager* storage = Storage())
            sdks->SetLaunchCount(storage->GameLaunchCount());
    InitAnalyticServices();
}

void AnalyticsManagerBase::InitAnalyticServices()
{
    Engine::FacebookSdk* facebook = FacebookService();
    // A Facebook SDK that is already initialised is left alone here, so this path does not
    // activate the app a second time.
    if (IsFacebookAnalyticsEnabled() && facebook && !facebook->IsInitialized())
        FacebookInit([this] { OnFacebookAnalyticsInitialized(); });

    // The flag is raised before the work, so a second call configures nothing again. It is raised
    // even when no GameAnalytics service is bound, and OnGameAnalyticsInitialized() runs in that
    // case too.
    if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized)
    {
        m_IsGameAnalyticsInitialized = true;
        if (Engine::GameAnalyticsSdk* gameAnalytics = GameAnalyticsService())
        {
            if (const GameSettings* settings = Settings())
            {
                // The SDK expects the lists of allowed custom dimension values before
                // Initialize(), so these three calls have to stay above it. Without settings they
                // are skipped and initialisation goes ahead.
                gameAnalytics->ConfigureAvailableCustomDimensions01(
                    settings->Analytics.GameAnalyticsCustomDimensions01);
                gameAnalytics->ConfigureAvailableCustomDimensions02(
                    settings->Analytics.GameAnalyticsCustomDimensions02);
                gameAnalytics->ConfigureAvailableCustomDimensions03(
                    settings->Analytics.GameAnalyticsCustomDimensions03);
            }
            gameAnalytics->Initialize();
            // Starts the error limit that LogGAException later raises; the member and the SDK must
            // be set together to stay in step.
            m_MaxErrorReports = k_InitialMaxErrorReports;
            gameAnalytics->SetMaxErrorReports(m_MaxErrorReports);
        }
        OnGameAnalyticsInitialized();
    }

    // The token doubles as a guard: once subscribed, another call adds no second handler, which
    // would otherwise start the launch event twice.
    if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized && !m_FirebaseInitializedToken)
    {
        // With Firebase on, the launch event waits for this signal; OnAppLaunch() schedules it
        // directly only when Firebase is off.
        m_FirebaseInitializedToken =
            s_OnFirebaseInitializedEvent.Subscribe([this] { logAppLaunchEventDelayed(); });
        m_RemoteConfigUpdatedToken = RemoteSettingsManager::OnFirebaseRemotConfigUpdated().Subscribe(
            [this](bool i_UpdateResult) { OnFirebaseRemotConfigUpdated(i_UpdateResult); });
    }
}

void AnalyticsManagerBase::FacebookInit(std::function<void()> i_OnInitialized)
{
    Engine::FacebookSdk* facebook = FacebookService();
    if (!facebook)
        return;
    // An SDK that is already up is only activated: i_OnInitialized is not called on this path, nor
    // when no service is bound.
    if (facebook->IsInitialized())
    {
        facebook->ActivateApp();
        return;
    }
    // The callback is moved into the closure because Init may finish after this method has
    // returned.
    facebook->Init(
        [this, facebook, callback = std::move(i_OnInitialized)]
        {
            // Set before the callback runs, so code in it already sees Facebook as initialised.
            m_IsFacebookAnalyticsInitialized = true;
            facebook->ActivateApp();
            if (callback)
                callback();
        });
}

void AnalyticsManagerBase::Start()
{
    Singleton<AnalyticsManager>::Start();
    // A manager already marked as destroyed stops here: it adds no ad listeners and sends no
    // launch event.
    if (m_IsDestroyed)
        return;
    // Banner listeners are optional, while the interstitial and reward listeners below are added
    // in every case. Each token is kept because OnDestroy() needs it to remove exactly this
    // listener.
    if (SendAdsBannersEvents)
    {
        m_BannerShownToken = AdsManagerBase::BannerEventsGlobal.ShownEvent.Add(
            [this](const std::string& i_Placement) { LogBannerShownSuccess(i_Placement); });
        m_BannerFailedToken = AdsManagerBase::BannerEventsGlobal.FailedEvent.Add(
            [this](const std::string& i_Placement, const IAdNetworkError& i_Error)
            { LogBannerShownFailed(i_Placement, i_Error); });
    }
    m_InterstitialShownToken = AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Add(
        [this](const std::string& i_Placement) { LogInterstitialShownSuccess(i_Placement); });
    m_InterstitialShownFailToken = AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent.Add(
        [this](const std::string& i_Placement, const IAdNetworkError& i_Error)
        { LogInterstitialShownFailed(i_Placement, i_Error); });
    m_RewardVideoSuccessToken = AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Add(
        [this](const std::string& i_Placement) { LogRewardVideoShownSuccess(i_Placement); });
    m_RewardVideoFailToken = AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Add(
        [this](const std::string& i_Placement, const IAdNetworkError& i_Error)
        { LogRewardVideoShownFailed(i_Placement, i_Error); });
    // Comes after the subscriptions, so the ad listeners are in place before the launch calls are
    // scheduled.
    OnAppLaunch();
}

void AnalyticsManagerBase::OnDestroy()
{
    // The records and events are static and outlive the scene.
    AdsManagerBase::BannerEventsGlobal.ShownEvent.Remove(m_BannerShownToken);
    AdsManagerBase::BannerEventsGlobal.FailedEvent.Remove(m_BannerFailedToken);
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Remove(m_InterstitialShownToken);
    AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent.Remove(m_InterstitialShownFailToken);
    AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Remove(m_RewardVideoSuccessToken);
    AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Remove(m_RewardVideoFailToken);
    // These handlers capture this directly, without a handle, so one left behind would call into a
    // destroyed manager.
    s_OnFirebaseInitializedEvent.Unsubscribe(m_FirebaseInitializedToken);
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated().Unsubscribe(m_RemoteConfigUpdatedToken);
    // Both delayed calls are exempt from the reset kill, so they have to be ended here by hand.
    m_InitAppsFlyerCall.Kill();
    m_LaunchEventCall.Kill();
    Singleton<AnalyticsManager>::OnDestroy();
}

void AnalyticsManagerBase::OnAppLaunch()
{
    // Real time, and spared by a game reset's tween kill: a reset inside the first seconds must
    // not lose the launch.
    auto self = Engine::Handle<AnalyticsManagerBase>(this);
    // A delay of zero hands the AppsFlyer start to the tween manager instead of running it inside
    // Start(). The closure holds a handle and not this, so a manager that is gone by then is
    // skipped.
    m_InitAppsFlyerCall = Engine::TweenManager::Default()
                              .DelayedCall(
                                  0.0f,
                                  [self]
                                  {
                                      if (AnalyticsManagerBase* manager = self.Get())
                                          manager->InitAppsFlyer();
                                  },
                                  true)
                              .SetId(TweenIDsBase::NoKillOnReset);
    // With Firebase on, the subscription made in InitAnalyticServices() schedules the launch event
    // instead.
    if (!IsFirebaseAnalyticsEnabled())
        logAppLaunchEventDelayed();
}

void AnalyticsManagerBase::logAppLaunchEventDelayed()
{
    auto self = Engine::Handle<AnalyticsManagerBase>(this);
    // Ends a call that is still waiting, so two triggers in quick succession restart the delay and
    // give one launch event, not two.
    m_LaunchEventCall.Kill();
    // The delay also gives InitAppsFlyer(), scheduled with none, time to raise the flag that
    // LogAppLaunchEvent() checks before its AppsFlyer part.
    m_LaunchEventCall = Engine::TweenManager::Default()
                            .DelayedCall(
                                k_LaunchEventDelaySeconds,
                                [self]
                                {
                                    if (AnalyticsManagerBase* manager = self.Get())
                                        manager->LogAppLaunchEvent();
                                },
                                true)
                            .SetId(TweenIDsBase::NoKillOnReset);
}

void AnalyticsManagerBase::InitAppsFlyer()
{
    if (Engine::AppsFlyerSdk* appsFlyer = AppsFlyerService())
    {
        // Missing settings give empty ids, and the SDK is still initialised and started with them.
        const GameSettings* settings = Settings();
        appsFlyer->SetIsDebug(false);
        // This build never runs on the platform that would take the other store's id.
        appsFlyer->InitSdk(settings ? std::string_view(settings->General.AppsFlyerId) : std::string_view(),
                           settings ? std::string_view(settings->General.GooglePlayId) : std::string_view());
        appsFlyer->StartSdk();
    }
    // Raised even when no service is bound. It tells that this step has run, so senders still have
    // to check the service pointer.
    m_IsAppsFlyerInitialized = true;
}

void AnalyticsManagerBase::LogAppLaunchEvent()
{
    if (!SendGameLaunchEvent)
        return;
    const StorageManager* storage = Storage();
    const int launches = storage ? storage->GameLaunchCount() : 0;
    std::string_view facebookIds;
    // Declared outside the block because facebookIds may view it; inside, the view would dangle
    // once the parameters are filled.
    std::string joinedIds;
    if (Engine::FacebookSdk* facebook = FacebookService())
    {
        const std::vector<std::string>& ids = facebook->AppIds();
        // One id is viewed in place; with two or more, the first two are joined by a space and the
        // rest are left out. With none the text stays empty.
        if (ids.size() == 1)
            facebookIds = ids[0];
        else if (ids.size() >= 2)
            facebookIds = joinedIds = ids[0] + " " + ids[1];
    }
    // Slots 0 to 4 are filled here and the span passed below covers five, so an added parameter
    // needs a new slot and a higher count.
    EventParam(0, "GameLaunchCount").SetValueLong(launches);
    EventParam(1, "HighScoreLevel").SetValueLong(storage ? storage->HighScoreLevel() : 0);
    EventParam(2, "TotalAttempts").SetValueLong(storage ? storage->TotalAttempts() : 0);
    EventParam(3, "TotalVideosWatched").SetValueLong(storage ? storage->TotalVideosWatched() : 0);
    EventParam(4, "FacebookAppIds").SetValueString(facebookIds);
    std::array<char, 24> count;
    // LogEvent recognises this category and builds its own action, label and value for it.
    LogEvent("LogAppLaunchEvent", Decimal(launches, count), k_None, 0,
             std::span<const kv>(m_EventParams.data(), 5));
    // AppsFlyer has its own switch and needs InitAppsFlyer() to have run; otherwise this half is
    // left out while the design event above is unaffected.
    if (SendGameLaunchEventAppsFlyer && m_IsAppsFlyerInitialized)
        SendAppsFlyer("app_launch", {{"GameLaunchCount", Decimal(launches, count)}});
}

// ---- general operations -------------------------------------------------------------------------

void AnalyticsManagerBase::LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                    std::string_view i_EventLabel, std::int64_t i_Value,
                                    std::span<const kv> i_FirebaseEventTypes)
{
    // "Not in the editor": this game never runs inside one.
    if (!IsGameAnalyticsOnAndStarted())
        return;
    // The launch event is reshaped: the launch count becomes the label and the total attempts the
    // value. After 12 launches and 40 attempts the design event is
    // "LogAppLaunchEvent:GameLaunchCount:12" with value 40.
    if (i_EventCategory == "LogAppLaunchEvent")
    {
        const StorageManager* storage = Storage();
        std::array<char, 24> launches;
        LogGameAnalyticsEvent(i_EventCategory, "GameLaunchCount",
                              Decimal(storage ? storage->GameLaunchCount() : 0, launches),
                              static_cast<float>(storage ? storage->TotalAttempts() : 0));
        return;
    }
    // The value is narrowed to float, which is exact for whole numbers up to 16777216.
    LogGameAnalyticsEvent(i_EventCategory, i_EventAction, i_EventLabel, static_cast<float>(i_Value),
                          i_FirebaseEventTypes);
}

void AnalyticsManagerBase::LogGameAnalyticsEvent(std::string_view i_EventCategory,
                                                 std::string_view i_EventAction,
                                                 std::string_view i_EventLabel, float i_Value,
                                                 std::span<const kv>)
{
    if (!IsGameAnalyticsOnAndStarted())
        return;
    // Joins the parts with colons in a member string that keeps its capacity: "ad_show", "banner"
    // and "true" give "ad_show:banner:true". The arguments must not be views into that string,
    // since assign overwrites it first.
    m_DesignEventName.assign(i_EventCategory);
    // A label is added only after an action, so an empty action ends the name at the category. The
    // text "None" is not empty and does become a part, as in "OpenUrlAppPage:None:None".
    if (!i_EventAction.empty())
    {
        m_DesignEventName.append(1, ':').append(i_EventAction);
        if (!i_EventLabel.empty())
            m_DesignEventName.append(1, ':').append(i_EventLabel);
    }
    if (Engine::GameAnalyticsSdk* gameAnalytics = GameAnalyticsService())
        gameAnalytics->NewDesignEvent(m_DesignEventName, i_Value);
}

void AnalyticsManagerBase::LogGAException(std::string_view i_FuctionName, std::string_view i_ExMessage,
                                          std::string_view i_StackTrace)
{
    // Needs GameAnalytics to be enabled, but unlike LogEvent does not ask whether it has started.
    if (!IsGameAnalyticsEnabled())
        return;
    Engine::GameAnalyticsSdk* gameAnalytics = GameAnalyticsService();
    if (!gameAnalytics)
        return;
    // Raises the limit by 5 before each report, so earlier errors do not use up the room for this
    // one. After three calls it stands 15 above its starting value.
    m_MaxErrorReports += 5;
    gameAnalytics->SetMaxErrorReports(m_MaxErrorReports);
    std::string text;
    // The 8 is the length of " Error: ", so the text is built in one allocation.
    text.reserve(i_FuctionName.size() + i_ExMessage.size() + 8);
    text.append(i_FuctionName).append(" Error: ").append(i_ExMessage);
    gameAnalytics->NewErrorEvent(text, i_StackTrace);
}

void AnalyticsManagerBase::InitAppMetricaParamsDic()
{
    // Each AppMetrica event starts from a fresh list whose first entry is the level, which makes
    // "level" a taken key for callers.
    m_AppMetricaParams.clear();
    m_AppMetricaParams.push_back(SdkParam::Of("level", static_cast<std::int64_t>(CurrentLevel())));
}

void AnalyticsManagerBase::ReportAppMetrica(std::string_view i_EventName, std::span<const SdkParam> i_Pairs)
{
    // Must come before the loop: it clears the shared list and puts in the level that the
    // duplicate check compares against.
    InitAppMetricaParamsDic();
    for (const SdkParam& pair : i_Pairs)
    {
        for (const SdkParam& present : m_AppMetricaParams)
        {
            // A repeated key drops the whole event and not just the pair. A caller passing its own
            // "level" runs into this as well, because that key is already in the list.
            if (present.Key == pair.Key)
            {
                spdlog::warn("analytics: AppMetrica event \"{}\" not sent: the key \"{}\" is given twice",
                             i_EventName, pair.Key);
                // The list is emptied on this early way out too, for the same reason as at the end
                // of the method.
                m_AppMetricaParams.clear();
                return;
            }
        }
        m_AppMetricaParams.push_back(pair);
    }
    // Checked only now, so the warning about a repeated key appears even when no AppMetrica
    // service is bound.
    if (Engine::AppMetricaSdk* appMetrica = AppMetricaService())
    {
        appMetrica->ReportEvent(i_EventName, m_AppMetricaParams);
        // Flushes after each event instead of leaving it in the SDK's buffer.
        appMetrica->SendEventsBuffer();
    }
    // Views into the caller's pairs: none may outlive the call.
    m_AppMetricaParams.clear();
}

void AnalyticsManagerBase::LogAppMetricaEvent(std::string_view i_EventName, std::span<const kv> i_Pairs)
{
    // Up to 16 pairs are converted on the stack; a longer list, say 20, is sized into the vector
    // and out is pointed there. Both containers live until ReportAppMetrica returns, which the
    // views need.
    std::array<SdkParam, k_MaxAppMetricaParams> views;
    std::vector<SdkParam> moreViews;
    SdkParam* out = views.data();
    if (i_Pairs.size() > views.size())
    {
        moreViews.resize(i_Pairs.size());
        out = moreViews.data();
    }
    for (size_t i = 0; i < i_Pairs.size(); ++i)
    {
        const kv& pair = i_Pairs[i];
        // The long flag is tested before the double flag, and a pair with neither is sent as text.
        // The text is a view into the caller's pair, not a copy.
        if (pair.IsLong)
            out[i] = SdkParam::Of(pair.key, pair.valueLong);
        else if (pair.IsDouble)
            out[i] = SdkParam::Of(pair.key, pair.valueDouble);
        else
            out[i] = SdkParam::Of(pair.key, std::string_view(pair.valueString));
    }
    ReportAppMetrica(i_EventName, std::span<const SdkParam>(out, i_Pairs.size()));
}

void AnalyticsManagerBase::LogAppsFlyerEvent(std::string_view i_EventName, std::span<const Entry> i_Values)
{
    // Events that come before InitAppsFlyer() has run are dropped, not queued.
    if (!m_IsAppsFlyerInitialized)
        return;
    if (Engine::AppsFlyerSdk* appsFlyer = AppsFlyerService())
        appsFlyer->SendEvent(i_EventName, i_Values);
}

void AnalyticsManagerBase::LogLevelProgress(std::span<const kv> i_Parameters)
{
    // The label is a view into m_LevelText, which stays unchanged until the next level label is
    // written.
    LogEvent("LogLevelProgress", "LevelId", LevelLabel(CurrentLevel(), m_LevelText), 0, i_Parameters);
}

void AnalyticsManagerBase::LogOpenFromNotification(std::string_view i_Name)
{
    LogEvent("LogOpenFromNotification", i_Name, k_None, 0);
}

void AnalyticsManagerBase::LogOpenUrlEvent()
{
    LogEvent("OpenUrlAppPage", k_None, k_None, 0);
}

// ---- level hooks ----------------------------------------------------------------------------------

kv& AnalyticsManagerBase::EventParam(size_t i_Index, std::string_view i_Key)
{
    // Slots are reused from event to event, so a caller has to set both key and value. i_Index is
    // used as given and must lie inside m_EventParams.
    kv& param = m_EventParams[i_Index];
    param.key.assign(i_Key);
    return param;
}

std::span<const kv> AnalyticsManagerBase::FillLevelParams(eLevelParams i_Params)
{
    // Fills the shared slots and returns a view of them, so the result has to be used before
    // another event fills them again. Without storage the scores and attempts are 0, while the two
    // levels still follow IsCurrentLevelZeroBased.
    const StorageManager* storage = Storage();
    EventParam(0, "CurrentScore").SetValueLong(storage ? storage->CurrentScore() : 0);
    EventParam(1, "HighScore").SetValueLong(storage ? storage->HighScore() : 0);
    EventParam(2, "CurrentLevel").SetValueLong(CurrentLevel());
    EventParam(3, "HighScoreLevel").SetValueLong(HighScoreLevel());
    switch (i_Params)
    {
    case eLevelParams::Started:
        EventParam(4, "CurrentLevelAttempts").SetValueLong(storage ? storage->CurrentLevelAttempts() : 0);
        // The count must match the last slot filled plus one; a larger one would expose values
        // left from an earlier event.
        return {m_EventParams.data(), 5};
    case eLevelParams::Failed:
        EventParam(4, "GameOverSessionAttempts")
            .SetValueLong(storage ? storage->GameOverSessionAttempts() : 0);
        EventParam(5, "TotalAttempts").SetValueLong(storage ? storage->TotalAttempts() : 0);
        EventParam(6, "CurrentLevelAttempts").SetValueLong(storage ? storage->CurrentLevelAttempts() : 0);
        return {m_EventParams.data(), 7};
    case eLevelParams::Continued:
    {
        const RemoteSettingsManager* remote = RemoteSettingsManager::FindInstance();
        const GameManager* game = GameManager::FindInstance();
        // Without a remote settings manager the limit comes from a default-built
        // FirebaseRemoteConfig, so the event carries the built-in value instead of 0.
        EventParam(4, "MaxContinueAmount")
            .SetValueLong(remote ? remote->FirebaseRemoteConfig.MaxContinueAmount.Value()
                                 : FirebaseRemoteConfig().MaxContinueAmount.Value());
        EventParam(5, "CurrContinueAmount").SetValueLong(game ? game->CurrContinueAmount : 0);
        return {m_EventParams.data(), 6};
    }
    }
    // A value without a case above gives an empty span, although slots 0 to 3 have been written by
    // then.
    return {};
}

void AnalyticsManagerBase::LogLevelStep(std::string_view i_Category, eLevelParams i_Params,
                                        std::optional<eProgression> i_Progression,
                                        std::string_view i_AppMetricaEvent,
                                        std::span<const SdkParam> i_AppMetricaPairs)
{
    // The label is used twice, for the design event and the progression event, so both name the
    // level alike: level 7 is "07" in each.
    const std::string_view label = LevelLabel(CurrentLevel(), m_LevelText);
    LogEvent(i_Category, "LevelId", label, 0, FillLevelParams(i_Params));
    // The progression event needs both a status from the caller and a running GameAnalytics.
    if (i_Progression && IsGameAnalyticsOnAndStarted())
        if (Engine::GameAnalyticsSdk* gameAnalytics = GameAnalyticsService())
            gameAnalytics->NewProgressionEvent(*i_Progression, label);
    // Does not depend on GameAnalytics: with that service off, the AppMetrica event is still
    // reported. An empty name means the step has none.
    if (!i_AppMetricaEvent.empty())
        ReportAppMetrica(i_AppMetricaEvent, i_AppMetricaPairs);
}

void AnalyticsManagerBase::LevelLoaded()
{
    TryShowRateUs(ePopupMode::LevelLoad);
}

void AnalyticsManagerBase::LevelStarted()
{
    // AppMetrica gets no pairs of its own here, so "level_start" carries just the level that
    // ReportAppMetrica adds.
    LogLevelStep("LevelStarted", eLevelParams::Started, eProgression::Start, "level_start", {});
}

void AnalyticsManagerBase::LevelCompleted()
{
    const SdkParam result[] = {SdkParam::Of("result", std::string_view("win"))};
    // A win reuses the Started parameter set, which carries the attempts on the current level. Win
    // and loss share the name "level_finish" and differ in the "result" pair.
    LogLevelStep("LevelCompleted", eLevelParams::Started, eProgression::Complete, "level_finish", result);
    // Asked last, so the level's events are out before the popup can appear.
    TryShowRateUs(ePopupMode::LevelComplete);
}

void AnalyticsManagerBase::LevelFailed()
{
    // The array has to be a named local because LogLevelStep takes a span that does not own its
    // pairs.
    const SdkParam result[] = {SdkParam::Of("result", std::string_view("lose"))};
    LogLevelStep("LevelFailed", eLevelParams::Failed, eProgression::Fail, "level_finish", result);
}

void AnalyticsManagerBase::LevelContinued()
{
    // Continuing neither starts nor ends a level, so there is no progression status, and the empty
    // name leaves AppMetrica out.
    LogLevelStep("LevelContinued", eLevelParams::Continued, std::nullopt, {}, {});
}

void AnalyticsManagerBase::TryShowRateUs(ePopupMode i_Mode)
{
    // Walks from the registry to the interaction manager to the popup, and a null at any step ends
    // it quietly. The popup receives the level as reported, counted from 1 when the stored one
    // starts at 0.
    const Managers* registry = Managers::FindInstance();
    const InteractionManager* interaction = registry ? registry->InteractionManager : nullptr;
    if (RateUsPopUp* popup = interaction ? interaction->RateUsPopup : nullptr)
        popup->TryShowRateUsOnSpecificLevel(CurrentLevel(), i_Mode);
}

// ---- rate-us, pause, remote update --------------------------------------------------------------

void AnalyticsManagerBase::LogRateUsEvent(std::string_view i_RateUsResult, int i_NumberOfStars)
{
    LogEvent("RateUs", i_RateUsResult, k_None, 0);
    // Stars are sent as a number under "rate_result"; the overload below sends the result text
    // under the same key.
    const SdkParam result[] = {SdkParam::Of("rate_result", static_cast<std::int64_t>(i_NumberOfStars))};
    ReportAppMetrica("rate_us", result);
}

void AnalyticsManagerBase::LogRateUsEvent(std::string_view i_RateUsResult)
{
    LogEvent("RateUs", i_RateUsResult, k_None, 0);
    const SdkParam result[] = {SdkParam::Of("rate_result", i_RateUsResult)};
    ReportAppMetrica("rate_us", result);
}

void AnalyticsManagerBase::OnApplicationPause(bool i_Paused)
{
    Singleton<AnalyticsManager>::OnApplicationPause(i_Paused);
    // Sent on both pausing and resuming, told apart by "True" and "False" in the action part of
    // the name.
    LogEvent("OnApplicationPause", i_Paused ? "True" : "False", k_None, 0);
    // Only a return to the foreground activates Facebook, and only after its initialisation, so a
    // resume during start-up leaves that to FacebookInit.
    if (!i_Paused)
        if (Engine::FacebookSdk* facebook = FacebookService(); facebook && facebook->IsInitialized())
            facebook->ActivateApp();
}

void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool)
{
    // The update result is not looked at: a failed update is reported as well, with whatever
    // version the configuration holds then.
    if (!IsGameAnalyticsOnAndStarted())
        return;
    const RemoteSettingsManager* remote = RemoteSettingsManager::FindInstance();
    const std::string version =
        "ConfigVersion_" + (remote ? remote->FirebaseRemoteConfig.ConfigVersion.Value()
                                   : FirebaseRemoteConfig().ConfigVersion.Value());
    if (Engine::GameAnalyticsSdk* gameAnalytics = GameAnalyticsService())
    {
        // The dimension is set before the event is sent, so the event already belongs to this
        // version.
        gameAnalytics->SetCustomDimension01(version);
        gameAnalytics->NewDesignEvent(version);
    }
}

// ---- ad listeners ---------------------------------------------------------------------------------

void AnalyticsManagerBase::LogDirectAdDesignEvent(std::string_view i_Kind, const std::string& i_Placement)
{
    // Checks only that the service is bound, not the started state that LogEvent asks for. The
    // name carries the placement, which LogEvent's names for ads do not: "ad_show:interstitial:"
    // and then the placement.
    Engine::GameAnalyticsSdk* gameAnalytics = GameAnalyticsService();
    if (!gameAnalytics)
        return;
    m_DesignEventName.assign("ad_show:").append(i_Kind).append(1, ':').append(i_Placement);
    gameAnalytics->NewDesignEvent(m_DesignEventName);
}

void AnalyticsManagerBase::LogAdShownFailedAppsFlyer(std::string_view i_Type, const std::string& i_Placement,
                                                     const IAdNetworkError& i_Error)
{
    if (!SendsAdsToAppsFlyer())
        return;
    std::array<char, 24> code;
    // errCode is a view into the local buffer, which therefore has to stay alive until the sends
    // below are done.
    const std::string_view errCode = Decimal(i_Error.getErrorCode(), code);
    // An empty type leaves the type entry out entirely instead of sending it blank. The
    // interstitial handler uses this, and its success event has no type entry either.
    if (i_Type.empty())
        SendAppsFlyer("ad_show", {{"Network", k_AppsFlyerAdNetwork},
                                  {k_Placement, i_Placement},
                                  {k_Success, "false"},
                                  {"ErrCode", errCode},
                                  {"ErrDesc", i_Error.getDescription()}});
    else
        SendAppsFlyer("ad_show", {{"Network", k_AppsFlyerAdNetwork},
                                  {k_Type, i_Type},
                                  {k_Placement, i_Placement},
                                  {k_Success, "false"},
                                  {"ErrCode", errCode},
                                  {"ErrDesc", i_Error.getDescription()}});
}

void AnalyticsManagerBase::LogVideoAdsWatch(std::string_view i_AdType, const std::string& i_Placement,
                                            std::string_view i_Result)
{
    const SdkParam pairs[] = {SdkParam::Of("ad_type", i_AdType),
                              SdkParam::Of("placement", std::string_view(i_Placement)),
                              SdkParam::Of("result", i_Result)};
    // With the level added in front, the event has four parameters: level, ad_type, placement and
    // result.
    ReportAppMetrica("video_ads_watch", pairs);
}

std::span<const kv> AnalyticsManagerBase::FillAdParams(std::string_view i_Type,
                                                       const std::string& i_Placement,
                                                       std::string_view i_Success,
                                                       const IAdNetworkError* i_Error)
{
    EventParam(0, k_Type).SetValueString(i_Type);
    EventParam(1, k_Placement).SetValueString(i_Placement);
    EventParam(2, k_Success).SetValueString(i_Success);
    // Without an error the span stops after three slots, so an error code left in slot 3 by an
    // earlier failure is not passed on.
    if (!i_Error)
        return {m_EventParams.data(), 3};
    EventParam(3, "ErrCode").SetValueLong(i_Error->getErrorCode());
    EventParam(4, "ErrDesc").SetValueString(i_Error->getDescription());
    return {m_EventParams.data(), 5};
}

void AnalyticsManagerBase::LogBannerShownSuccess(const std::string& i_Placement)
{
    LogEvent("ad_show", "banner", "true", 0, FillAdParams("banner", i_Placement, "true", nullptr));
    // The design event above is independent of this check, which covers just the two AppsFlyer
    // events.
    if (!SendsAdsToAppsFlyer())
        return;
    // A shown banner gives AppsFlyer two events: one named for the ad kind and the common
    // "ad_show" that failures use too.
    SendAppsFlyer("ad_banner", {{"Network", k_AppsFlyerAdNetwork}, {k_Placement, i_Placement}});
    SendAppsFlyer("ad_show", {{"Network", k_AppsFlyerAdNetwork},
                              {k_Type, "banner"},
                              {k_Placement, i_Placement},
                              {k_Success, "true"}});
}

void AnalyticsManagerBase::LogBannerShownFailed(const std::string& i_Placement,
                                                const IAdNetworkError& i_Error)
{
    LogEvent("ad_show", "banner", "false", 0, FillAdParams("banner", i_Placement, "false", &i_Error));
    LogAdShownFailedAppsFlyer("banner", i_Placement, i_Error);
}

void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string& i_Placement)
{
    LogEvent("ad_show", "interstitial", "true", 0,
             FillAdParams("interstitial", i_Placement, "true", nullptr));
    // A shown interstitial therefore gives two design events, one ending in the outcome and one in
    // the placement.
    LogDirectAdDesignEvent("interstitial", i_Placement);
    if (SendsAdsToAppsFlyer())
    {
        SendAppsFlyer("ad_intersititial", {{"Network", k_AppsFlyerAdNetwork}, {k_Placement, i_Placement}});
        SendAppsFlyer("ad_show",
                      {{"Network", k_AppsFlyerAdNetwork}, {k_Placement, i_Placement}, {k_Success, "true"}});
    }
    LogVideoAdsWatch("interstitial", i_Placement, "watched");
}

void AnalyticsManagerBase::LogInterstitialShownFailed(const std::string& i_Placement,
                                                      const IAdNetworkError& i_Error)
{
    LogEvent("ad_show", "interstitial", "false", 0,
             FillAdParams("interstitial", i_Placement, "false", nullptr));
    // The empty braces are the empty type that makes the helper leave out the type entry.
    LogAdShownFailedAppsFlyer({}, i_Placement, i_Error);
    LogVideoAdsWatch("interstitial", i_Placement, "failed");
}

void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string& i_Placement)
{
    // The names differ by destination: "rewardVideo" in design events, "reward" in parameters and
    // AppsFlyer, "rewarded" in AppMetrica. The capital in "True" also differs from the other ad
    // kinds, and reports that group by these texts depend on the exact spelling.
    LogEvent("ad_show", "rewardVideo", "True", 0, FillAdParams("reward", i_Placement, "True", nullptr));
    LogDirectAdDesignEvent("rewardVideo", i_Placement);
    if (SendsAdsToAppsFlyer())
    {
        SendAppsFlyer("ad_reward", {{"Network", k_AppsFlyerAdNetwork}, {k_Placement, i_Placement}});
        SendAppsFlyer("ad_show", {{"Network", k_AppsFlyerAdNetwork},
                                  {k_Type, "reward"},
                                  {k_Placement, i_Placement},
                                  {k_Success, "true"}});
    }
    LogVideoAdsWatch("rewarded", i_Placement, "watched");
}

void AnalyticsManagerBase::LogRewardVideoShownFailed(const std::string& i_Placement,
                                                     const IAdNetworkError& i_Error)
{
    LogEvent("ad_show", "rewardVideo", "False", 0, FillAdParams("reward", i_Placement, "False", &i_Error));
    LogAdShownFailedAppsFlyer("reward", i_Placement, i_Error);
    // AppMetrica hears of failures as well, under the same event name, with "failed" in place of
    // "watched".
    LogVideoAdsWatch("rewarded", i_Placement, "failed");
}

// ---- attribution listener -----------------------------------------------------------------------

std::map<std::string, std::string> AnalyticsManagerBase::ParseConversionData(std::string_view i_Text)
{
    std::map<std::string, std::string> values;
    // The false turns exceptions off: malformed text gives a discarded value, which is not an
    // object and so ends in an empty map. A valid array or a bare number ends the same way.
    const nlohmann::json document = nlohmann::json::parse(i_Text, nullptr, false);
    if (!document.is_object())
        return values;
    // Strings are stored without their quotes and other values as their JSON text, so true becomes
    // "true", 5 becomes "5" and a nested object stays one string.
    for (const auto& [key, value] : document.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

void AnalyticsManagerBase::onConversionDataSuccess(std::string_view i_ConversionData)
{
    // The raw text is logged before parsing, so even malformed data leaves a trace in the log.
    WriteAttributionLog("didReceiveConversionData", i_ConversionData);
    ParseConversionData(i_ConversionData);
}

void AnalyticsManagerBase::onConversionDataFail(std::string_view i_Error)
{
    WriteAttributionLog("didReceiveConversionDataWithError", i_Error);
}

void AnalyticsManagerBase::onAppOpenAttribution(std::string_view i_AttributionData)
{
    WriteAttributionLog("onAppOpenAttribution", i_AttributionData);
    ParseConversionData(i_AttributionData);
}

void AnalyticsManagerBase::onAppOpenAttributionFailure(std::string_view i_Error)
{
    WriteAttributionLog("onAppOpenAttributionFailure", i_Error);
}
} // namespace KestruneSDKSlim
