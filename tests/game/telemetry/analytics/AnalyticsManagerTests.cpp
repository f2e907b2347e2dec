/*
 * Wakes an AnalyticsManager in a small scene and compares the text rows its services log with the
 * rows a case expects. A case goes through ManagerWorld, which lets the test set the flags before
 * the manager wakes, then moves game time on or calls the manager. Taking rows from the log also
 * empties it, so rows from start-up are taken and dropped before the action under test. The last
 * test needs no scene and checks the parameter record alone.
 */
#include "AnalyticsLog.h"
#include "GameWorld.h"
#include "LogCapture.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsManagerBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
constexpr const char* k_AnalyticsScene = "AnalyticsOnly";

// Storage, remote settings and an analytics manager set up by the test before they wake, with
// the services logging from the start.
struct ManagerWorld
{
    explicit ManagerWorld(std::function<void(AnalyticsManager&)> i_Setup)
    {
        // The scene is described by a callback, and i_Setup runs inside it on the component just
        // added. Flags set there are in place when the manager wakes; set after LoadScene they
        // would come too late for anything decided at the wake.
        World.Scenes->RegisterScene(
            k_AnalyticsScene,
            [setup = std::move(i_Setup)](Engine::Scene& i_Scene)
            {
                Engine::GameObject& root = i_Scene.CreateObject("Managers");
                i_Scene.CreateObject("StorageManager", &root).AddComponent<StorageManager>();
                i_Scene.CreateObject("RemoteSettingsManager", &root).AddComponent<RemoteSettingsManager>();
                setup(i_Scene.CreateObject("AnalyticsManager", &root).AddComponent<AnalyticsManager>());
            });
        // World and Log are members, so both exist before this body runs and rows logged during
        // the load are caught.
        World.Scenes->LoadScene(k_AnalyticsScene);
        Analytics = AnalyticsManager::FindInstance();
    }
    GameWorld World{false};
    ::Testing::AnalyticsLog Log;
    // Not owned: it points into the scene held by World and is valid as long as that scene is
    // loaded.
    AnalyticsManager* Analytics = nullptr;
};

// Keeps the rows that begin with i_Start, in logged order. An empty result means no such row was
// logged, so comparing with an empty list is a check for silence.
std::vector<std::string> Matching(const std::vector<std::string>& i_Rows, const std::string& i_Start)
{
    std::vector<std::string> found;
    std::copy_if(i_Rows.begin(), i_Rows.end(), std::back_inserter(found),
                 [&](const std::string& i_Row) { return i_Row.starts_with(i_Start); });
    return found;
}

// Both launch rows carry count 1, so the cases rely on a store in which no earlier launch was
// counted.
const char* const k_LaunchDesign = "design LogAppLaunchEvent:GameLaunchCount:1 0.0";
const char* const k_LaunchAttribution = R"(event app_launch {"GameLaunchCount":"1"})";
} // namespace

// The launch is logged two seconds after start, unless the remote-configuration flag holds it back
// for its ready signal; the design event needs the design service, the attribution one its own flag.
TEST(AnalyticsLaunch, TheFlagsDecideWhetherAndWhereTheLaunchIsLogged)
{
    struct Case
    {
        const char* Name;
        eAnalyticsServices Services;
        bool SendLaunch;
        bool SendLaunchAttribution;
        bool RaiseFirebaseReady; // right after start
        // The exact launch rows wanted from each service; an empty list means none may appear.
        std::vector<std::string> Design, Attribution;
    };
    const auto gameAnalytics = eAnalyticsServices::GameAnalytics;
    // The last case shows that SendLaunch rules both services: with it off, the attribution launch
    // stays silent although its own flag is on.
    const Case cases[] = {
        {"all services: waits for a signal nothing raises",
         eAnalyticsServices::ALL,
         true,
         true,
         false,
         {},
         {}},
        {"all services, the signal raised",
         eAnalyticsServices::ALL,
         true,
         true,
         true,
         {k_LaunchDesign},
         {k_LaunchAttribution}},
        {"design service only", gameAnalytics, true, true, false, {k_LaunchDesign}, {k_LaunchAttribution}},
        {"design service, no attribution launch", gameAnalytics, true, false, false, {k_LaunchDesign}, {}},
        {"app activation only: no design event, attribution still",
         eAnalyticsServices::Facebook,
         true,
         true,
         false,
         {},
         {k_LaunchAttribution}},
        {"launch event off", gameAnalytics, false, true, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The callback captures c by reference, which holds because w is destroyed at the end of
        // each pass, before the table.
        ManagerWorld w(
            [&](AnalyticsManager& i_Manager)
            {
                i_Manager.AnalyticsServices = c.Services;
                i_Manager.SendGameLaunchEvent = c.SendLaunch;
                i_Manager.SendGameLaunchEventAppsFlyer = c.SendLaunchAttribution;
            });
        // One frame passes first, so the signal below comes after the start and not during the
        // load.
        w.World.Frames(1);
        if (c.RaiseFirebaseReady)
            w.Analytics->OnFirebaseInitialized();
        // 1.9 seconds stops just short of the two-second delay. The 3.0 seconds below bring the
        // total to 4.9, past the launch and long enough for the remote settings to answer.
        w.World.Seconds(1.9f);
        EXPECT_TRUE(Matching(w.Log.Take("gameanalytics"), "design LogAppLaunchEvent").empty()) << "not yet";
        w.Log.Take("appsflyer");
        w.World.Seconds(3.0f);
        // Kept in a variable because two checks read these rows; a second take would find them
        // gone.
        const std::vector<std::string> design = w.Log.Take("gameanalytics");
        EXPECT_EQ(Matching(design, "design LogAppLaunchEvent"), c.Design);
        // Once ready, the remote settings answer within their time-out and the version is relayed.
        EXPECT_EQ(Matching(design, "custom_dimension_01"),
                  c.RaiseFirebaseReady ? std::vector<std::string>{"custom_dimension_01 ConfigVersion_0.1"}
                                       : std::vector<std::string>{});
        EXPECT_EQ(Matching(w.Log.Take("appsflyer"), "event app_launch"), c.Attribution);
    }
}

// The design service's paths are silent while it is off, except the ad design events that name the
// placement; banners are heard only when asked for.
TEST(AnalyticsFlags, TheServiceFlagsGateTheirCalls)
{
    struct Case
    {
        const char* Name;
        eAnalyticsServices Services;
        bool Banners;
        // The action to test. Some cases ignore the manager and raise the static ad events
        // instead, which reach it although ManagerWorld creates no ads manager.
        std::function<void(AnalyticsManager&)> Do;
        ::Testing::AnalyticsLog::Rows Expected; // services left out log nothing
    };
    // Rows show level 2 because the test stores level 1 and the manager, left at its default,
    // counts from zero and adds one.
    const Case cases[] = {
        {"interstitial with the design service off: its placement event still",
         eAnalyticsServices::Facebook,
         true,
         [](AnalyticsManager&) { AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Raise("None"); },
         {{"gameanalytics", {"design ad_show:interstitial:None"}},
          {"appmetrica",
           {R"(event video_ads_watch {"level":2,"ad_type":"interstitial","placement":"None","result":"watched"})",
            "send_events_buffer"}}}},
        {"reward video with the design service off",
         eAnalyticsServices::Facebook,
         true,
         [](AnalyticsManager&) { AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Raise("None"); },
         {{"gameanalytics", {"design ad_show:rewardVideo:None"}},
          {"appmetrica",
           {R"(event video_ads_watch {"level":2,"ad_type":"rewarded","placement":"None","result":"watched"})",
            "send_events_buffer"}}}},
        {"banner events not asked for: nothing anywhere",
         eAnalyticsServices::GameAnalytics,
         false,
         [](AnalyticsManager&)
         {
             // The design service is on here, so the banner flag alone must keep both events
             // silent.
             AdsManagerBase::BannerEventsGlobal.ShownEvent.Raise("None");
             AdsManagerBase::BannerEventsGlobal.FailedEvent.Raise("None", IAdNetworkError(1, "x"));
         },
         {}},
        {"design service off: level steps go to the named-event service only",
         eAnalyticsServices::Facebook,
         true,
         [](AnalyticsManager& i_Manager) { i_Manager.LevelStarted(); },
         {{"appmetrica", {R"(event level_start {"level":2})", "send_events_buffer"}}}},
        {"design service off: no exception, no version",
         eAnalyticsServices::Facebook,
         true,
         [](AnalyticsManager& i_Manager)
         {
             i_Manager.LogGAException("f", "m", "s");
             i_Manager.OnFirebaseRemotConfigUpdated(true);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ManagerWorld w(
            [&](AnalyticsManager& i_Manager)
            {
                i_Manager.AnalyticsServices = c.Services;
                i_Manager.SendAdsBannersEvents = c.Banners;
                i_Manager.SendAdsEventsAppsFlyer = true;
                // Off, so no launch row can get into the comparison of the whole log.
                i_Manager.SendGameLaunchEvent = false;
            });
        w.World.Frames(1);
        // Done before the log is emptied, so nothing that setting the level may log counts as a
        // result of the action.
        StorageManager::FindInstance()->SetCurrentLevel(1);
        w.Log.Take();
        c.Do(*w.Analytics);
        ::Testing::AnalyticsLog::Rows expected = c.Expected;
        // Indexing adds an empty list for a service the case does not name, so the comparison
        // demands silence from it. The level-step case names appmetrica alone, and a design row
        // there would fail it.
        for (const char* service : ::Testing::AnalyticsLog::k_Services)
            expected[service];
        ::Testing::AnalyticsLog::Rows logged = w.Log.Take();
        // The attribution service is on whatever the flags; its ad events are another table's.
        logged.erase("appsflyer");
        // Removed from both sides, since a key left in one map alone would make them differ.
        expected.erase("appsflyer");
        EXPECT_EQ(logged, expected);
    }
}

// Reported levels: the storage's number, plus one when counted from zero, labelled with at least two
// digits.
TEST(AnalyticsLevels, ReportedLevelsAndTheirLabels)
{
    struct Case
    {
        bool ZeroBased;
        int Stored;
        const char* Design;
        const char* Named;
    };
    // Stored 4 counted from zero is reported as 5: the design label pads it to 05, while the named
    // event carries the plain number. Two digits is a minimum, not a width, so 122 gives 123
    // uncut.
    const Case cases[] = {
        {true, 4, "design LevelStarted:LevelId:05 0.0", R"(event level_start {"level":5})"},
        {false, 4, "design LevelStarted:LevelId:04 0.0", R"(event level_start {"level":4})"},
        {false, 12, "design LevelStarted:LevelId:12 0.0", R"(event level_start {"level":12})"},
        {true, 122, "design LevelStarted:LevelId:123 0.0", R"(event level_start {"level":123})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Design);
        ManagerWorld w(
            [&](AnalyticsManager& i_Manager)
            {
                i_Manager.AnalyticsServices = eAnalyticsServices::GameAnalytics;
                i_Manager.IsCurrentLevelZeroBased = c.ZeroBased;
                // The launch also logs a design row, which the filter on "design" below would pick
                // up.
                i_Manager.SendGameLaunchEvent = false;
            });
        w.World.Frames(1);
        StorageManager::FindInstance()->SetCurrentLevel(c.Stored);
        w.Log.Take();
        w.Analytics->LevelStarted();
        EXPECT_EQ(Matching(w.Log.Take("gameanalytics"), "design"), std::vector<std::string>{c.Design});
        // The filter leaves out the "send_events_buffer" row that follows a named event.
        EXPECT_EQ(Matching(w.Log.Take("appmetrica"), "event"), std::vector<std::string>{c.Named});
    }
    // The three calls share one buffer, so each label is compared before the next call. For -3 the
    // sign counts towards the two characters, giving "-3" and not "-03".
    std::array<char, 16> buffer;
    EXPECT_EQ(AnalyticsManager::LevelLabel(0, buffer), "00");
    EXPECT_EQ(AnalyticsManager::LevelLabel(9, buffer), "09");
    EXPECT_EQ(AnalyticsManager::LevelLabel(-3, buffer), "-3");
}

// A caller's duplicate key is its own error: the event is not sent, and the log says which.
TEST(AnalyticsFlags, ADuplicateNamedEventKeyIsLogged)
{
    ManagerWorld w([](AnalyticsManager& i_Manager) { i_Manager.SendGameLaunchEvent = false; });
    ::Testing::LogCapture capture;
    // One "level" is enough to clash, because the manager puts its own "level" into the named
    // events.
    const kv pairs[] = {kv("level", 7)};
    w.Analytics->LogAppMetricaEvent("shop_open", pairs);
    EXPECT_TRUE(Matching(w.Log.Take("appmetrica"), "event").empty());
    const std::vector<std::string> lines = capture.Lines();
    // The capture begins after the world is built, so start-up messages are not counted and the
    // refusal has to be reported exactly once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              R"(warning analytics: AppMetrica event "shop_open" not sent: the key "level" is given twice)");
}

// The parameter record: built from an int it is a long, from a float a double, from a bool the text
// True or False, from a literal a text; setting one value clears the others.
TEST(AnalyticsParameters, OneValueOfOneKind)
{
    // In C++ a literal converts to bool more readily than to std::string, so this also pins down
    // that a literal is not taken for a truth value.
    const kv text("k", "abc");
    EXPECT_TRUE(text.IsString && !text.IsLong && !text.IsDouble);
    EXPECT_EQ(text.valueString, "abc");
    const kv yes("k", true);
    EXPECT_TRUE(yes.IsString);
    EXPECT_EQ(yes.valueString, "True");
    EXPECT_EQ(kv("k", false).valueString, "False");
    kv number("k", 3);
    EXPECT_TRUE(number.IsLong && !number.IsString);
    // Changing the kind has to reset the old one too: the flag goes off and valueLong falls from 3
    // back to 0.
    number.SetValueDouble(0.25);
    EXPECT_TRUE(number.IsDouble && !number.IsLong);
    EXPECT_EQ(number.valueLong, 0);
    EXPECT_DOUBLE_EQ(kv("k", 1.5f).valueDouble, 1.5);
}
