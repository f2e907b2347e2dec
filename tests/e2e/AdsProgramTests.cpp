// The program's ads and analytics as a designer checks them: what a headless run stores and logs
// with the shipped defaults, and with interstitials switched on remotely.
#include "ProgramRunner.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace
{
struct LoggedRun
{
    ProgramResult Result;
    std::vector<bool> LevelWon;       // from the report's level lines
    std::vector<bool> LevelVideo;     // a reward video answered one of the level's end screens
    std::vector<nlohmann::json> Game; // gameanalytics.jsonl, in order
    std::string Calls;                // every service's lines without "t", for comparing runs
};

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& i_File, std::string* o_Text)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(i_File);
    std::string line;
    while (std::getline(in, line))
    {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << i_File << ": " << line;
        if (parsed.is_discarded())
            continue;
        parsed.erase("t");
        if (o_Text)
            *o_Text += i_File.filename().string() + " " + parsed.dump() + "\n";
        lines.push_back(std::move(parsed));
    }
    return lines;
}

// Every stored key with its type and value, one per line, in key order.
std::string DumpStore(const std::filesystem::path& i_Data)
{
    sqlite3* db = nullptr;
    std::string dump;
    if (sqlite3_open_v2((i_Data / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        dump = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return dump;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &statement, nullptr) == SQLITE_OK)
    {
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int column = 0; column < 3; ++column)
            {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                dump += std::string(text ? text : "") + (column < 2 ? " " : "\n");
            }
    }
    else
        dump = std::string("cannot read: ") + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return dump;
}

LoggedRun PlayTenLevels(const std::filesystem::path& i_Data)
{
    LoggedRun run;
    run.Result = RunProgram(
        {"--headless", "--autoplay", "--levels", "10", "--seed", "1", "--data-dir", i_Data.string()});
    std::istringstream out(run.Result.Stdout);
    std::string line;
    // A video bought in the shop before a level's start is watched on that level.
    bool shopVideo = false;
    while (std::getline(out, line))
        if (line.starts_with("shop ") && line.find(" route video ") != std::string::npos)
            shopVideo = true;
        else if (line.starts_with("level "))
        {
            run.LevelWon.push_back(line.find(" result win ") != std::string::npos);
            const std::string end = line.substr(line.find(" end "));
            run.LevelVideo.push_back(shopVideo || end.find("claim-x") != std::string::npos ||
                                     end.find("get-skin") != std::string::npos ||
                                     end.find("revive") != std::string::npos);
            shopVideo = false;
        }
    for (const char* service : {"gameanalytics", "appsflyer", "appmetrica", "facebook"})
    {
        const std::filesystem::path file = i_Data / "analytics" / (std::string(service) + ".jsonl");
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        std::vector<nlohmann::json> lines = ReadLines(file, &run.Calls);
        if (std::string(service) == "gameanalytics")
            run.Game = std::move(lines);
    }
    return run;
}

// The outcome of each level as the progression events tell it, with the interstitials logged
// between one level's end and the next one's start.
struct Progress
{
    std::vector<std::string> Ends; // "Complete" or "Fail"
    std::vector<int> InterstitialsAfter;
    int Starts = 0;
};

Progress ReadProgress(const std::vector<nlohmann::json>& i_Game)
{
    Progress p;
    for (const nlohmann::json& line : i_Game)
    {
        const std::string call = line.value("call", "");
        if (call == "progression")
        {
            const std::string status = line.value("status", "");
            if (status == "Start")
                ++p.Starts;
            else
            {
                p.Ends.push_back(status);
                p.InterstitialsAfter.push_back(0);
            }
        }
        else if (call == "design" && line.value("event", "") == "ad_show:interstitial:None" && !p.Ends.empty())
            ++p.InterstitialsAfter.back();
    }
    return p;
}
} // namespace

TEST(AdsProgram, ShippedDefaultsShowNoInterstitialAndLogEveryLevel)
{
    TempFolder data("data");
    const LoggedRun run = PlayTenLevels(data.Path());
    ASSERT_EQ(run.Result.ExitCode, 0) << run.Result.Stderr;
    ASSERT_EQ(run.LevelWon.size(), 10u) << run.Result.Stdout;
    const Progress progress = ReadProgress(run.Game);
    EXPECT_EQ(progress.Starts, 10);
    ASSERT_EQ(progress.Ends.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(progress.Ends[i], run.LevelWon[i] ? "Complete" : "Fail") << "level " << i + 1;
        EXPECT_EQ(progress.InterstitialsAfter[i], 0) << "level " << i + 1;
    }
    int levelStarted = 0;
    for (const nlohmann::json& line : run.Game)
        levelStarted += line.value("event", "").starts_with("LevelStarted:LevelId:") ? 1 : 0;
    EXPECT_EQ(levelStarted, 10);
    Engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
    EXPECT_EQ(store.GetInt("TotalInterstitialsWatched", 0), 0);
}

TEST(AdsProgram, EverySecondWonLevelHandsOverAnInterstitialAndTheSameSeedRepeats)
{
    std::string calls[2];
    std::string stores[2];
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        TempFolder data("data");
        {
            Engine::KeyValueStore store;
            ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
            ASSERT_TRUE(store.SetInt("IsInterstitialEnabled", 1));
            ASSERT_TRUE(store.SetInt("InterstitialLevelCompleteCounter", 2));
            ASSERT_TRUE(store.SetString("FlushDeviceConfig", "1"));
        }
        const LoggedRun run = PlayTenLevels(data.Path());
        ASSERT_EQ(run.Result.ExitCode, 0) << run.Result.Stderr;
        ASSERT_EQ(run.LevelWon.size(), 10u) << run.Result.Stdout;
        const Progress progress = ReadProgress(run.Game);
        ASSERT_EQ(progress.Ends.size(), 10u);
        // A level end is handed to pacing when the next level loads, unless a reward video was
        // watched on it. The run stops right after the tenth level's load, before an interstitial
        // it starts has shown.
        int wins = 0;
        int expected = 0;
        int logged = 0;
        for (size_t i = 0; i < 10; ++i)
        {
            const bool handedOver = !run.LevelVideo[i];
            wins += handedOver && run.LevelWon[i] ? 1 : 0;
            const int want = handedOver && run.LevelWon[i] && wins % 2 == 0 ? 1 : 0;
            if (i < 9)
            {
                EXPECT_EQ(progress.InterstitialsAfter[i], want) << "after level " << i + 1 << ", win " << wins;
            }
            expected += want;
            logged += progress.InterstitialsAfter[i];
        }
        EXPECT_GE(expected, 1) << "the seed must reach a second win";
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
        EXPECT_EQ(store.GetInt("TotalInterstitialsWatched", 0), logged);
        store.Close();
        calls[attempt] = run.Calls;
        stores[attempt] = DumpStore(data.Path());
    }
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ(stores[0], stores[1]);
}
