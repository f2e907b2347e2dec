/*
 * Runs calls against a fresh Engine::AnalyticsSdks in a temporary folder and compares the JSON
 * lines left on disk with exact text. The table from CallCases gives each call, the log it belongs
 * to and the tail of each line; the table test adds the prefix that follows from the fixed clock
 * and from the launch count in SettingsIn. The other tests cover service state, a launch count
 * changed midway and the global binding. Logs are read after the services are destroyed, so the
 * files are complete by then.
 */
#include "AnalyticsTestSupport.h"

#include "engine/analytics/AnalyticsSdks.h"

#include <array>
#include <functional>

#include <gtest/gtest.h>

using AnalyticsTest::ReadLines;
using Testing::TempFolder;

namespace
{
// Passed to InitSdk and later searched for in the raw log bytes, so it must be text that no
// expected line contains.
constexpr const char* k_DevKey = "dev-key-4f1c9a";
// File names, without extension, of the logs checked after each case. A log missing from this list
// could receive stray lines unnoticed.
constexpr std::array<const char*, 4> k_Stems = {"gameanalytics", "appsflyer", "appmetrica", "facebook"};

struct CallCase
{
    const char* Name;
    // Runs on services built for this row alone, so a row can't rely on calls made by an earlier
    // one.
    std::function<void(Engine::AnalyticsSdks&)> Call;
    const char* Stem;
    // The exact lines, after the shared prefix {"t":0.250,"launch":7,
    std::vector<std::string> Lines;
};

// Expected lines are raw strings holding the file's own characters. In the error row the call
// passes a real newline while the expected text has a backslash and an n, so the record must stay
// on one physical line.
std::vector<CallCase> CallCases()
{
    using Status = Engine::GameAnalyticsSdk::eProgressionStatus;
    using Engine::AnalyticsParam;
    using Entry = Engine::AppsFlyerSdk::Entry;
    // Captured by copy in the rows that use it, because the lambdas outlive this local.
    const std::vector<std::string> dimensions = {"Red", "Blue"};
    return {
        {"dimensions 01",
         [=](auto& s) { s.GameAnalytics().ConfigureAvailableCustomDimensions01(dimensions); },
         "gameanalytics",
         {R"("call":"configure_dimensions_01","values":["Red","Blue"]})"}},
        {"dimensions 02 empty",
         [](auto& s) { s.GameAnalytics().ConfigureAvailableCustomDimensions02({}); },
         "gameanalytics",
         {R"("call":"configure_dimensions_02","values":[]})"}},
        {"dimensions 03",
         [=](auto& s) { s.GameAnalytics().ConfigureAvailableCustomDimensions03(dimensions); },
         "gameanalytics",
         {R"("call":"configure_dimensions_03","values":["Red","Blue"]})"}},
        {"initialize",
         [](auto& s) { s.GameAnalytics().Initialize(); },
         "gameanalytics",
         {R"("call":"initialize"})"}},
        {"max error reports",
         [](auto& s) { s.GameAnalytics().SetMaxErrorReports(105); },
         "gameanalytics",
         {R"("call":"set_max_error_reports","count":105})"}},
        {"design without value",
         [](auto& s) { s.GameAnalytics().NewDesignEvent("LevelStarted:LevelId:01"); },
         "gameanalytics",
         {R"("call":"design","event":"LevelStarted:LevelId:01"})"}},
        {"design with values",
         [](auto& s)
         {
             // 0.1f widened to double would print as 0.10000000149..., so the expected 0.1
             // requires formatting at float precision.
             s.GameAnalytics().NewDesignEvent("ad_show:interstitial:None", 0.1f);
             // A whole number must keep its decimal point: 4.0, not 4.
             s.GameAnalytics().NewDesignEvent("LogAppLaunchEvent:GameLaunchCount:3", 4.0f);
         },
         "gameanalytics",
         {R"("call":"design","event":"ad_show:interstitial:None","value":0.1})",
          R"("call":"design","event":"LogAppLaunchEvent:GameLaunchCount:3","value":4.0})"}},
        {"progression statuses",
         [](auto& s)
         {
             s.GameAnalytics().NewProgressionEvent(Status::Start, "Level_05");
             s.GameAnalytics().NewProgressionEvent(Status::Complete, "Level_05");
             s.GameAnalytics().NewProgressionEvent(Status::Fail, "Level_06");
         },
         "gameanalytics",
         {R"("call":"progression","status":"Start","progression":"Level_05"})",
          R"("call":"progression","status":"Complete","progression":"Level_05"})",
          R"("call":"progression","status":"Fail","progression":"Level_06"})"}},
        {"custom dimension",
         [](auto& s) { s.GameAnalytics().SetCustomDimension01("ConfigVersion_3"); },
         "gameanalytics",
         {R"("call":"custom_dimension_01","value":"ConfigVersion_3"})"}},
        {"error",
         [](auto& s) { s.GameAnalytics().NewErrorEvent("Load Error: gone", "at A\nat B"); },
         "gameanalytics",
         {R"("call":"error","message":"Load Error: gone","stack":"at A\nat B"})"}},
        {"set debug",
         [](auto& s) { s.AppsFlyer().SetIsDebug(false); },
         "appsflyer",
         {R"("call":"set_debug","debug":false})"}},
        {"init with a key hides it",
         [](auto& s) { s.AppsFlyer().InitSdk(k_DevKey, "com.kestrune.stillstanding"); },
         "appsflyer",
         {R"("call":"init","dev_key":"<set>","app_id":"com.kestrune.stillstanding"})"}},
        {"init without a key",
         [](auto& s) { s.AppsFlyer().InitSdk("", ""); },
         "appsflyer",
         {R"("call":"init","dev_key":"<empty>","app_id":""})"}},
        {"start", [](auto& s) { s.AppsFlyer().StartSdk(); }, "appsflyer", {R"("call":"start"})"}},
        {"event before start, keys in the order sent",
         [](auto& s)
         {
             // This order is the reverse of the byte-wise sorted one (Success, ad_type,
             // placement), so a writer that sorts its keys fails the row.
             const Entry entries[] = {
                 {"placement", "None"}, {"ad_type", "interstitial"}, {"Success", "true"}};
             // StartSdk has not been called on these services; the event must be logged all the
             // same.
             s.AppsFlyer().SendEvent("af_ad_view", entries);
         },
         "appsflyer",
         {R"("call":"event","name":"af_ad_view","params":{"placement":"None","ad_type":"interstitial","Success":"true"}})"}},
        {"event without entries",
         [](auto& s) { s.AppsFlyer().SendEvent("app_launch", {}); },
         "appsflyer",
         {R"("call":"event","name":"app_launch","params":{}})"}},
        {"log",
         [](auto& s) { s.AppsFlyer().AfLog("didReceiveConversionData", R"({"af_status":"Organic"})"); },
         "appsflyer",
         {R"("call":"log","tag":"didReceiveConversionData","text":"{\"af_status\":\"Organic\"}"})"}},
        {"typed params in order",
         [](auto& s)
         {
             // The explicit argument types decide how each value is written: integers without a
             // decimal point, text in quotes, the double as 12.5.
             const AnalyticsParam params[] = {AnalyticsParam::Of("level", std::int64_t{5}),
                                              AnalyticsParam::Of("result", std::string_view("win")),
                                              AnalyticsParam::Of("time", 12.5),
                                              AnalyticsParam::Of("coins", std::int64_t{-40})};
             s.AppMetrica().ReportEvent("level_finish", params);
             // Sending the buffer is logged as a call of its own, after the event.
             s.AppMetrica().SendEventsBuffer();
         },
         "appmetrica",
         {R"("call":"event","name":"level_finish","params":{"level":5,"result":"win","time":12.5,"coins":-40}})",
          R"("call":"send_events_buffer"})"}},
        {"init and activate",
         [](auto& s)
         {
             s.Facebook().Init({});
             s.Facebook().ActivateApp();
         },
         "facebook",
         {R"("call":"init"})", R"("call":"activate"})"}},
    };
}
} // namespace

class AnalyticsSdksTest : public AnalyticsTest::ClockTest
{
protected:
    // Returns a copy that a test may still change before it constructs the services. The folder
    // has to outlive them, since they write below it.
    Engine::AnalyticsSdksSettings SettingsIn(const TempFolder& i_Dir)
    {
        Engine::AnalyticsSdksSettings settings;
        settings.DataFolder = i_Dir.Path();
        // Must agree with "launch":7 in the expected prefix and in the launch count test.
        settings.LaunchCount = 7;
        return settings;
    }
};

// Each call writes exactly its lines, key order included, to its own service's log and nowhere else.
TEST_F(AnalyticsSdksTest, EveryCallWritesItsLine)
{
    for (const CallCase& c : CallCases())
    {
        SCOPED_TRACE(c.Name);
        // SetUp runs once for the whole table, so without this reset each row would start at a
        // later time than the 0.250 in the prefix.
        Engine::Time::Reset();
        Engine::Time::BeginFrame(0.25f);
        // A new folder for each row; logs left by earlier rows would break the check that the
        // other services wrote nothing.
        TempFolder dir;
        {
            Engine::AnalyticsSdks sdks(SettingsIn(dir));
            c.Call(sdks);
            // Flushed before the counters are read, so that they cover the lines of this row.
            sdks.Flush();
            EXPECT_EQ(sdks.DroppedLines(), 0u);
            EXPECT_EQ(sdks.FailedLines(), 0u);
        }
        // For the start row this gives {"t":0.250,"launch":7,"call":"start"}.
        std::vector<std::string> expected;
        for (const std::string& line : c.Lines)
            expected.push_back(R"({"t":0.250,"launch":7,)" + line);
        const std::filesystem::path folder = dir.Path() / "analytics";
        const std::vector<std::string> lines = ReadLines(folder / (std::string(c.Stem) + ".jsonl"));
        EXPECT_EQ(lines, expected);
        // Called for its own expectations only; the parsed values are not needed.
        AnalyticsTest::ParseLines(lines);
        for (const char* stem : k_Stems)
        {
            const std::filesystem::path log = folder / (std::string(stem) + ".jsonl");
            // Compared as string_view because == on two const char* would compare addresses.
            if (stem != std::string_view(c.Stem))
                EXPECT_FALSE(std::filesystem::exists(log)) << log;
            else
                EXPECT_EQ(AnalyticsTest::ReadBytes(log).find(k_DevKey), std::string::npos);
        }
    }
}

TEST_F(AnalyticsSdksTest, ServicesReportTheirStateAndFacebookCompletesInsideInit)
{
    TempFolder dir;
    Engine::AnalyticsSdksSettings settings = SettingsIn(dir);
    settings.FacebookAppIds = {"1234", "5678"};
    Engine::AnalyticsSdks sdks(settings);
    EXPECT_FALSE(sdks.AppsFlyer().IsStarted());
    sdks.AppsFlyer().StartSdk();
    EXPECT_TRUE(sdks.AppsFlyer().IsStarted());

    EXPECT_FALSE(sdks.Facebook().IsInitialized());
    bool completedInside = false;
    // The flag is checked straight after Init, with no flush or frame between, so a deferred
    // callback would fail.
    sdks.Facebook().Init([&] { completedInside = true; });
    EXPECT_TRUE(completedInside);
    EXPECT_TRUE(sdks.Facebook().IsInitialized());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(sdks.Facebook().AppIds(), (std::vector<std::string>{"1234", "5678"}));
}

TEST_F(AnalyticsSdksTest, LaunchCountSetAfterOpeningReachesLaterLines)
{
    TempFolder dir;
    {
        Engine::AnalyticsSdks sdks(SettingsIn(dir));
        sdks.GameAnalytics().Initialize();
        // No flush comes before this, yet the first line must still carry 7: the count is fixed
        // when a call is made, not when its line reaches the disk.
        sdks.SetLaunchCount(8);
        sdks.GameAnalytics().Initialize();
    }
    const auto lines = AnalyticsTest::ParseLines(ReadLines(dir.Path() / "analytics" / "gameanalytics.jsonl"));
    // Stops the test here on a wrong count, as the indexing below needs both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["launch"], 7);
    EXPECT_EQ(lines[1]["launch"], 8);
}

TEST_F(AnalyticsSdksTest, DestroyingBoundServicesUnbindsThem)
{
    TempFolder dir;
    {
        Engine::AnalyticsSdks sdks(SettingsIn(dir));
        // Nothing unbinds explicitly; the destructor at the end of the scope has to clear the
        // pointer, or it would dangle.
        Engine::BindAnalyticsSdks(&sdks);
        EXPECT_EQ(Engine::BoundAnalyticsSdks(), &sdks);
    }
    EXPECT_EQ(Engine::BoundAnalyticsSdks(), nullptr);
}
