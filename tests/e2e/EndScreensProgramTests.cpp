// Self-playing runs through the level-end screens: every level is answered, the coins the screens
// paid add up to the balance in the report and in the store, the analytics logs hold one watched
// reward video per video answer, and the same seed answers the same way.
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "app/headless/HeadlessSetup.h"
#include "app/headless/LevelDriver.h"
#include "engine/store/KeyValueStore.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace
{
struct EndLine
{
    std::string Choice;
    int Coins = 0;
};

struct EndRun
{
    ProgramResult Result;
    std::vector<std::string> LevelLines;
    std::vector<EndLine> Ends;
    int SummaryCoins = -1;
    int ShopCosts = 0;
    int ShopVideos = 0;
};

std::vector<std::string> PlayArgs(uint64_t i_Seed, const TempFolder& i_Data, int i_Levels)
{
    return {"--headless", "--autoplay",           "--levels",   std::to_string(i_Levels),
            "--seed",     std::to_string(i_Seed), "--data-dir", i_Data.Path().string()};
}

EndRun Parse(ProgramResult i_Result)
{
    EndRun run;
    run.Result = std::move(i_Result);
    static const std::regex k_Level(R"(^level \d+ .* end (\S+) coins (\d+)$)");
    static const std::regex k_Summary(R"(^summary .* coins (\d+) skins \d+ autoplay sharp$)");
    static const std::regex k_Shop(R"(^shop .* route (coins|video) cost (\d+)$)");
    std::istringstream out(run.Result.Stdout);
    for (std::string line; std::getline(out, line);)
    {
        std::smatch match;
        if (std::regex_match(line, match, k_Level))
        {
            run.LevelLines.push_back(line);
            run.Ends.push_back({match[1], std::stoi(match[2])});
        }
        else if (std::regex_match(line, match, k_Summary))
            run.SummaryCoins = std::stoi(match[1]);
        else if (std::regex_match(line, match, k_Shop))
        {
            run.ShopCosts += std::stoi(match[2]);
            run.ShopVideos += match[1] == "video" ? 1 : 0;
        }
    }
    return run;
}

// Watched reward videos per placement, from the game analytics log.
std::map<std::string, int> WatchedVideos(const std::filesystem::path& i_Data)
{
    std::map<std::string, int> watched;
    std::ifstream in(i_Data / "analytics" / "gameanalytics.jsonl");
    for (std::string line; std::getline(in, line);)
    {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || event.value("call", "") != "design")
            continue;
        // A watched video logs its outcome and then its placement.
        const std::string name = event.value("event", "");
        static const std::string k_Prefix = "ad_show:rewardVideo:";
        if (!name.starts_with(k_Prefix))
            continue;
        const std::string placement = name.substr(k_Prefix.size());
        if (placement != "True" && placement != "False")
            ++watched[placement];
    }
    return watched;
}

// The shipped HUD setting that says which key holds the coin balance.
bool UsesCollectables()
{
    std::ifstream in(std::filesystem::path(KS_ASSETS_DIR) / "config" / "GameConfig.json");
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    return config.is_discarded() || config["HUD"].value("IsUseCollectables", true);
}

int Count(const std::vector<EndLine>& i_Ends, const std::function<bool(const std::string&)>& i_Token)
{
    int count = 0;
    for (const EndLine& end : i_Ends)
    {
        std::istringstream tokens(end.Choice);
        for (std::string token; std::getline(tokens, token, '+');)
            count += i_Token(token) ? 1 : 0;
    }
    return count;
}
} // namespace

TEST(EndScreensProgram, EveryLevelIsAnsweredAndTheCoinsPaidAddUpToTheBalance)
{
    // The runs go side by side: each is long. Twelve levels of seeds 4 and 5 reach every answer of
    // play (a lost level included); longer runs are for soak runs, not the suite.
    constexpr int k_Levels = 12;
    constexpr int k_Repeated = 6;
    TempFolder first("data-1"), second("data-2"), again("again");
    RunningProgram runs[] = {RunningProgram(PlayArgs(4, first, k_Levels)),
                             RunningProgram(PlayArgs(5, second, k_Levels)),
                             RunningProgram(PlayArgs(4, again, k_Repeated))};
    std::vector<EndRun> results;
    for (RunningProgram& program : runs)
        results.push_back(Parse(program.Wait(std::chrono::minutes(15))));

    std::set<std::string> seen;
    for (size_t r = 0; r < 2; ++r)
    {
        const EndRun& run = results[r];
        const TempFolder& data = r == 0 ? first : second;
        SCOPED_TRACE("seed " + std::to_string(r + 4));
        ASSERT_EQ(run.Result.ExitCode, 0) << run.Result.Stderr;
        ASSERT_EQ(run.Ends.size(), static_cast<size_t>(k_Levels)) << run.Result.Stdout;

        static const std::regex k_Choice(
            R"(^((revive|give-up|timeout)\+)*(claim-x[2-5]|no-thanks|get-skin|lose-skin|restart|give-up|timeout)$)");
        int paid = 0;
        for (size_t i = 0; i < run.Ends.size(); ++i)
        {
            const EndLine& end = run.Ends[i];
            EXPECT_TRUE(std::regex_match(end.Choice, k_Choice)) << run.LevelLines[i];
            // What each answer pays: the base coins, times the needle's multiplier with the video,
            // twice the base with the skin, nothing for losing the skin or the level.
            int expected = 0;
            if (end.Choice.ends_with("no-thanks"))
                expected = 90;
            else if (end.Choice.ends_with("get-skin"))
                expected = 180;
            else if (const size_t x = end.Choice.find("claim-x"); x != std::string::npos)
                expected = 90 * std::stoi(end.Choice.substr(x + 7));
            EXPECT_EQ(end.Coins, expected) << run.LevelLines[i];
            paid += end.Coins;
            std::istringstream tokens(end.Choice);
            for (std::string token; std::getline(tokens, token, '+');)
                seen.insert(token.starts_with("claim-x") ? "claim" : token);
        }
        EXPECT_EQ(run.SummaryCoins, paid - run.ShopCosts);
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
        const bool collectables = UsesCollectables();
        EXPECT_EQ(store.GetInt(collectables ? "Coin" : "CoinsAmount", 0), paid - run.ShopCosts);
        store.Close();

        const std::map<std::string, int> watched = WatchedVideos(data.Path());
        // The shop's videos name no placement of their own, so they are logged under the last one
        // named: the level-completed screen's, since play never offers a revive.
        const int claimVideos =
            Count(run.Ends, [](const std::string& t) { return t.starts_with("claim-x") || t == "get-skin"; }) +
            run.ShopVideos;
        const int reviveVideos = Count(run.Ends, [](const std::string& t) { return t == "revive"; });
        EXPECT_EQ(watched.count("LevelCompleted_ClaimRV") ? watched.at("LevelCompleted_ClaimRV") : 0,
                  claimVideos);
        EXPECT_EQ(watched.count("LevelFailedRevive_ReviveRV") ? watched.at("LevelFailedRevive_ReviveRV") : 0,
                  reviveVideos);
    }
    // Play never offers a revive (a final death or fall ends the level for good), so the revive
    // answers are tested in-process below.
    for (const char* answer : {"claim", "no-thanks", "get-skin", "lose-skin", "restart"})
        EXPECT_TRUE(seen.count(answer)) << answer << " never chosen";

    const EndRun& repeat = results[2];
    ASSERT_EQ(repeat.Result.ExitCode, 0) << repeat.Result.Stderr;
    ASSERT_EQ(repeat.LevelLines.size(), static_cast<size_t>(k_Repeated));
    EXPECT_EQ(repeat.LevelLines,
              std::vector<std::string>(results[0].LevelLines.begin(), results[0].LevelLines.begin() + k_Repeated))
        << "the same seed answers the same way";
}

// The revive offer, opened on purpose in the middle of levels (play itself never offers it), is
// answered all three ways across levels: watched (the level goes on to another end), declined or
// left to run out (the level is lost and, with the shipped settings, the game resets at once).
TEST(EndScreensProgram, TheReviveOfferIsWatchedDeclinedOrLeftToRunOut)
{
    TempFolder data("revive");
    StillStanding::LaunchOptions options;
    options.Headless = true;
    options.Autoplay = true;
    options.Seed = 3;
    options.DataDir = data.Path();
    StillStanding::Runtime runtime;
    ASSERT_EQ(runtime.Start(options), 0);
    runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
    StillStanding::LevelDriver& driver =
        runtime.Scenes().ActiveScene().CreateObject("Driver").AddComponent<StillStanding::LevelDriver>();
    std::vector<StillStanding::LevelReport> reports;
    driver.OnLevelFinished = [&reports](const StillStanding::LevelReport& i_Report)
    { reports.push_back(i_Report); };
    driver.Seed = options.Seed;
    StillStanding::AddEndScreenPlayer(driver);
    StillStanding::AddAutoplay(runtime.Scenes());

    using KestruneSDKSlim::GameManager;
    int offeredAt = -1;
    int playingFrames = 0;
    for (int frame = 0; frame < 60 * 60 * 20 && reports.size() < 8; ++frame)
    {
        runtime.Frame(1.0f / 60.0f, true);
        GameManager* game = GameManager::FindInstance();
        playingFrames =
            game && game->GameState == KestruneSDKSlim::eGameState::Playing ? playingFrames + 1 : 0;
        // Once per level, two seconds into it.
        if (playingFrames == 120 && offeredAt != static_cast<int>(reports.size()))
        {
            offeredAt = static_cast<int>(reports.size());
            game->SimulateLevelFailedWithRevive();
        }
    }
    ASSERT_EQ(reports.size(), 8u);
    std::set<std::string> first;
    for (const StillStanding::LevelReport& report : reports)
    {
        const std::string choice = report.EndChoice;
        const std::string head = choice.substr(0, choice.find('+'));
        first.insert(head);
        SCOPED_TRACE(choice);
        if (head == "revive")
        {
            EXPECT_NE(choice.find('+'), std::string::npos) << "the resumed level ends again";
            if (!report.Won)
            {
                EXPECT_EQ(report.CoinsPaid, 0);
            }
        }
        else
        {
            EXPECT_TRUE(head == "give-up" || head == "timeout");
            EXPECT_EQ(choice, head) << "the shipped settings reset at once, without the failed screen";
            EXPECT_FALSE(report.Won);
            EXPECT_EQ(report.CoinsPaid, 0);
        }
    }
    EXPECT_EQ(first, (std::set<std::string>{"revive", "give-up", "timeout"}));
}
