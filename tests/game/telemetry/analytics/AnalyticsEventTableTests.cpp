/*
 * Plays one long session of the game and compares what each analytics service logged after every
 * step. The steps share a single world and run in table order, so each inherits the level,
 * counters and settings left by those before it; moving or removing one can change the rows
 * expected later. After a step, the log is taken and matched as a whole, which makes an extra line
 * fail just as a missing one does. Checks on opened pages, dropped lines and the launch number
 * close the run.
 */
#include "AnalyticsLog.h"
#include "GameWorld.h"
#include "engine/platform/OpenUrl.h"
#include "game/ads/AdsManagerBase.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/util/StorePage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
// The shipped scene on the headless clock, its analytics services logging to a folder of their own
// from before the managers wake.
struct AnalyticsWorld
{
    // World and Log are members, so both are constructed before this body runs, and the log is
    // ready when LoadScene wakes the managers. Physics is attached before the load as well. Either
    // lookup may come back null, so the test asserts both pointers before using them.
    AnalyticsWorld()
    {
        World.Physics = std::make_unique<Engine::PhysicsWorld>(*World.Scenes);
        World.Physics->Attach(*World.Loop);
        World.Scenes->LoadScene(StillStanding::k_GameSceneName);
        Analytics = AnalyticsManager::FindInstance();
        Game = GameManager::FindInstance();
    }
    GameWorld World{false};
    ::Testing::AnalyticsLog Log;
    AnalyticsManager* Analytics = nullptr;
    GameManager* Game = nullptr;
};

using Row = std::pair<const char*, const char*>; // service, row
// One occasion: a label for failure messages, the action that causes it, and the rows it must add
// to the logs.
struct Step
{
    const char* Name;
    std::function<void(AnalyticsWorld&)> Do;
    // Holds just what this step adds. A service that is not named here must stay silent during the
    // step.
    std::vector<Row> Expected; // in order within each service
};

// Keys into the map of logged rows, so each must equal the matching entry of
// AnalyticsLog::k_Services. A different spelling would create an entry of its own and fail the
// comparison.
const char* const GA = "gameanalytics";
const char* const AF = "appsflyer";
const char* const AM = "appmetrica";
const char* const FB = "facebook";
} // namespace

// Every occasion of the game's analytics, driven the way the game drives it (the game loop, the ads
// manager's global records, the popup's calls, the platform's pause), against what each service
// logged. The order across services is not recorded; within one service it is exact.
TEST(AnalyticsEvents, EveryOccasionLogsItsCallsInOrder)
{
    AnalyticsWorld w;
    ASSERT_NE(w.Analytics, nullptr);
    ASSERT_NE(w.Game, nullptr);
    std::vector<std::string> opened;
    // Stands in for the platform's opener: it records the address and reports success, so nothing
    // is launched and OpenStoreURL can return true.
    Engine::SetUrlOpener(
        [&](const std::string& i_Url)
        {
            opened.push_back(i_Url);
            return true;
        });
    // Shared by the banner and reward video failures, whose lambdas capture it by reference. Its
    // code 204 is expected in the attribution rows as the text "204".
    const IAdNetworkError noFill(204, "No fill");

    // The first action is empty because its rows were logged while the world was being
    // constructed. Later rows depend on the session so far: level 1 is completed early, so the ad
    // and rating rows carry level 2, and the error limit of 100 set at wake becomes 105 at the
    // exception. Levels appear as padded text such as "01" in the design service but as plain
    // numbers in AppMetrica. Where a row spans two literals, the compiler joins them with nothing
    // in between.
    const Step steps[] = {
        {"wake: the design service and app activation start",
         [](AnalyticsWorld&) {},
         {{GA, R"(configure_dimensions_01 ["ConfigVersion_0.1","ConfigVersion_0.2","ConfigVersion_0.3"])"},
          {GA, R"(configure_dimensions_02 ["Joystick","Drag"])"},
          {GA, R"(configure_dimensions_03 ["Phone","Tablet"])"},
          {GA, "initialize"},
          {GA, "set_max_error_reports 100"},
          {FB, "init"},
          {FB, "activate"}}},
        {"first frame: attribution starts at once, the level load logs nothing",
         [](AnalyticsWorld& w) { w.World.Frames(1); },
         {{AF, "set_debug false"}, {AF, "init <set> com.kestrune.stillstanding"}, {AF, "start"}}},
        {"two seconds after start: the launch",
         [](AnalyticsWorld& w) { w.World.Seconds(2.0f); },
         {{GA, "design LogAppLaunchEvent:GameLaunchCount:1 0.0"},
          {AF, R"(event app_launch {"GameLaunchCount":"1"})"}}},
        {"level started",
         [](AnalyticsWorld& w) { w.Game->StartGame(); },
         {{GA, "design LevelStarted:LevelId:01 0.0"},
          {GA, "progression Start 01"},
          {AM, R"(event level_start {"level":1})"},
          {AM, "send_events_buffer"}}},
        {"level completed, reported before the level advances",
         [](AnalyticsWorld& w) { w.Game->LevelCompleted(); },
         {{GA, "design LevelCompleted:LevelId:01 0.0"},
          {GA, "progression Complete 01"},
          {AM, R"(event level_finish {"level":1,"result":"win"})"},
          {AM, "send_events_buffer"}}},
        {"the next level: a revive offered and taken",
         [](AnalyticsWorld& w)
         {
             // The reset leads into level 2, and one continue is allowed so that the revive can be
             // taken. GameOver(false) leaves that offer open and adds no failure row; the failure
             // is logged in the next step, by GameOver(true). AppMetrica gets a row for the start
             // but none for the revive.
             w.Game->ResetGame();
             w.Game->SetMaxContinueAmount(1);
             w.Game->StartGame();
             w.Game->GameOver(false);
             w.Game->LevelContinue();
         },
         {{GA, "design LevelStarted:LevelId:02 0.0"},
          {GA, "progression Start 02"},
          {GA, "design LevelContinued:LevelId:02 0.0"},
          {AM, R"(event level_start {"level":2})"},
          {AM, "send_events_buffer"}}},
        {"level failed for good",
         [](AnalyticsWorld& w) { w.Game->GameOver(true); },
         {{GA, "design LevelFailed:LevelId:02 0.0"},
          {GA, "progression Fail 02"},
          {AM, R"(event level_finish {"level":2,"result":"lose"})"},
          {AM, "send_events_buffer"}}},
        {"banner shown",
         [](AnalyticsWorld&) { AdsManagerBase::BannerEventsGlobal.ShownEvent.Raise("Banner_Bottom"); },
         {{GA, "design ad_show:banner:true 0.0"},
          {AF, R"(event ad_banner {"Network":"ironSource","Placement":"Banner_Bottom"})"},
          {AF,
           R"(event ad_show {"Network":"ironSource","Type":"banner","Placement":"Banner_Bottom","Success":"true"})"}}},
        {"banner failed",
         [&](AnalyticsWorld&)
         { AdsManagerBase::BannerEventsGlobal.FailedEvent.Raise("Banner_Bottom", noFill); },
         {{GA, "design ad_show:banner:false 0.0"},
          {AF, R"(event ad_show {"Network":"ironSource","Type":"banner","Placement":"Banner_Bottom",)"
               R"("Success":"false","ErrCode":"204","ErrDesc":"No fill"})"}}},
        {"interstitial shown",
         [](AnalyticsWorld&) { AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Raise("LevelCompleted"); },
         {{GA, "design ad_show:interstitial:true 0.0"},
          {GA, "design ad_show:interstitial:LevelCompleted"},
          {AF, R"(event ad_intersititial {"Network":"ironSource","Placement":"LevelCompleted"})"},
          {AF, R"(event ad_show {"Network":"ironSource","Placement":"LevelCompleted","Success":"true"})"},
          {AM, R"(event video_ads_watch {"level":2,"ad_type":"interstitial","placement":"LevelCompleted",)"
               R"("result":"watched"})"},
          {AM, "send_events_buffer"}}},
        {"interstitial failed to show",
         [](AnalyticsWorld&)
         {
             // Uses its own error, and the negative code must survive as the text "-5".
             // Interstitial ad_show rows have no Type field, unlike those of banners and reward
             // videos.
             AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent.Raise(
                 "LevelCompleted", IAdNetworkError(-5, "Display failed"));
         },
         {{GA, "design ad_show:interstitial:false 0.0"},
          {AF, R"(event ad_show {"Network":"ironSource","Placement":"LevelCompleted","Success":"false",)"
               R"("ErrCode":"-5","ErrDesc":"Display failed"})"},
          {AM, R"(event video_ads_watch {"level":2,"ad_type":"interstitial","placement":"LevelCompleted",)"
               R"("result":"failed"})"},
          {AM, "send_events_buffer"}}},
        {"reward video earned",
         [](AnalyticsWorld&)
         { AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Raise("LevelCompleted_ClaimRV"); },
         {{GA, "design ad_show:rewardVideo:True 0.0"},
          {GA, "design ad_show:rewardVideo:LevelCompleted_ClaimRV"},
          {AF, R"(event ad_reward {"Network":"ironSource","Placement":"LevelCompleted_ClaimRV"})"},
          {AF,
           R"(event ad_show {"Network":"ironSource","Type":"reward","Placement":"LevelCompleted_ClaimRV",)"
           R"("Success":"true"})"},
          {AM,
           R"(event video_ads_watch {"level":2,"ad_type":"rewarded","placement":"LevelCompleted_ClaimRV",)"
           R"("result":"watched"})"},
          {AM, "send_events_buffer"}}},
        {"reward video failed",
         [&](AnalyticsWorld&)
         { AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Raise("LevelFailedRevive_ReviveRV", noFill); },
         {{GA, "design ad_show:rewardVideo:False 0.0"},
          {AF,
           R"(event ad_show {"Network":"ironSource","Type":"reward","Placement":"LevelFailedRevive_ReviveRV",)"
           R"("Success":"false","ErrCode":"204","ErrDesc":"No fill"})"},
          {AM, R"(event video_ads_watch {"level":2,"ad_type":"rewarded",)"
               R"("placement":"LevelFailedRevive_ReviveRV","result":"failed"})"},
          {AM, "send_events_buffer"}}},
        {"rate-us answers: stars as a number, other answers as text",
         [](AnalyticsWorld& w)
         {
             // With a star count, AppMetrica receives the number 3 while the design service still
             // gets the answer "Yes". Without one, the answer itself becomes rate_result. Each
             // call sends the buffer, so two sends are expected.
             w.Analytics->LogRateUsEvent("Yes", 3);
             w.Analytics->LogRateUsEvent("Later");
         },
         {{GA, "design RateUs:Yes:None 0.0"},
          {GA, "design RateUs:Later:None 0.0"},
          {AM, R"(event rate_us {"level":2,"rate_result":3})"},
          {AM, "send_events_buffer"},
          {AM, R"(event rate_us {"level":2,"rate_result":"Later"})"},
          {AM, "send_events_buffer"}}},
        {"pause and resume; resuming activates the app again",
         [](AnalyticsWorld& w)
         {
             // Both directions log a design event, but only the resume activates the Facebook
             // service, so a single activate row is expected here in addition to the one from
             // wake.
             w.World.Scenes->SendApplicationPause(true);
             w.World.Scenes->SendApplicationPause(false);
         },
         {{GA, "design OnApplicationPause:True:None 0.0"},
          {GA, "design OnApplicationPause:False:None 0.0"},
          {FB, "activate"}}},
        {"store page and app page opened",
         [](AnalyticsWorld& w)
         {
             // Two different paths: the first goes through the URL opener and logs the application
             // id, the second only logs. The address itself is checked after the loop.
             EXPECT_TRUE(StorePage::OpenStoreURL());
             w.Analytics->LogOpenUrlEvent();
         },
         {{GA, "design OpenStoreURL:com.kestrune.stillstanding:None 0.0"},
          {GA, "design OpenUrlAppPage:None:None 0.0"}}},
        {"remote settings updated",
         [](AnalyticsWorld& w) { w.Analytics->OnFirebaseRemotConfigUpdated(false); },
         {{GA, "custom_dimension_01 ConfigVersion_0.1"}, {GA, "design ConfigVersion_0.1"}}},
        {"an exception raises the error budget, then is reported",
         [](AnalyticsWorld& w) { w.Analytics->LogGAException("SaveGame", "disk full", "at SaveGame()"); },
         {{GA, "set_max_error_reports 105"}, {GA, "error SaveGame Error: disk full at SaveGame()"}}},
        {"named events: a key given twice, or the level given again, drops the event",
         [](AnalyticsWorld& w)
         {
             // Two values under one key make the event ambiguous, so neither is logged; the
             // expected rows have no trace of 5 or 6.
             const kv twice[] = {kv("coins", 5), kv("coins", 6)};
             w.Analytics->LogAppMetricaEvent("shop_open", twice);
             // The event already carries the current level as its first field, so a caller's own
             // "level" counts as a duplicate and the 3 never reaches the log.
             const kv level[] = {kv("level", 3)};
             w.Analytics->LogAppMetricaEvent("shop_open", level);
             // One value of each supported kind seen here: text, integer, float and bool. The
             // numbers stay unquoted while true becomes the text "True". This is the only call of
             // the three that logs, which is why one event and one buffer send are expected.
             const kv fine[] = {kv("item", "skin_3"), kv("price", 250), kv("ratio", 0.5f), kv("sale", true)};
             w.Analytics->LogAppMetricaEvent("shop_open", fine);
         },
         {{AM, R"(event shop_open {"level":2,"item":"skin_3","price":250,"ratio":0.5,"sale":"True"})"},
          {AM, "send_events_buffer"}}},
        {"attribution callbacks are written to the attribution log",
         [](AnalyticsWorld& w)
         {
             // The payload is passed on as text after the callback's name. "not json" is logged
             // unchanged, so these callbacks must not depend on the payload being parseable.
             w.Analytics->onConversionDataSuccess(R"({"af_status":"Organic"})");
             w.Analytics->onConversionDataFail("timeout");
             w.Analytics->onAppOpenAttribution("not json");
             w.Analytics->onAppOpenAttributionFailure("no link");
         },
         {{AF, R"(log didReceiveConversionData {"af_status":"Organic"})"},
          {AF, "log didReceiveConversionDataWithError timeout"},
          {AF, "log onAppOpenAttribution not json"},
          {AF, "log onAppOpenAttributionFailure no link"}}},
    };

    for (const Step& step : steps)
    {
        // Adds the step's label to any failure below, since all steps share the same comparison
        // line.
        SCOPED_TRACE(step.Name);
        step.Do(w);
        ::Testing::AnalyticsLog::Rows expected;
        // Indexing creates an empty list for each service, so services left out of the step are
        // compared as silent instead of being absent from the map.
        for (const char* service : ::Testing::AnalyticsLog::k_Services)
            expected[service];
        // Appending keeps the table's order within a service, while splitting by service drops the
        // order between them.
        for (const auto& [service, row] : step.Expected)
            expected[service].push_back(row);
        // Taking the rows also clears the way for the next step, which expects only its own. A
        // mismatch is recorded without stopping, so the remaining steps still run in the state
        // they rely on.
        EXPECT_EQ(w.Log.Take(), expected);
    }
    // Compared as a whole list: across the entire session one page was opened, by the store step,
    // and LogOpenUrlEvent opened none.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.kestrune.stillstanding"}));
    // A lost line could otherwise pass unnoticed, so the log must report that it dropped none.
    EXPECT_EQ(w.Log.Sdks().DroppedLines(), 0u);
    // Every line carries this run's launch, counted by the storage before the services started.
    for (const char* service : ::Testing::AnalyticsLog::k_Services)
        for (const std::string& line : w.Log.RawLines(service))
            EXPECT_NE(line.find(R"("launch":1,)"), std::string::npos) << line;
    // The installed opener refers to a local vector, so it is removed before the test returns and
    // later callers cannot reach it.
    Engine::SetUrlOpener(nullptr);
}
