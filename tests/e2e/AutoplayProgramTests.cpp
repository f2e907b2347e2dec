/*
 * Plays one self-playing level twice with the same seed, each run in its own empty data folder,
 * and expects the same level line from both. The win or loss is then read out of the first run's
 * report and used to work out what that run's store should hold, so the printed result and the
 * saved counters have to agree.
 */
#include "ProgramRunner.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// rfind with position 0 can match only at the very start, so a prefix further along a line doesn't
// count.
std::vector<std::string> LinesStartingWith(const std::string& i_Text, const std::string& i_Prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(i_Text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(i_Prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}
} // namespace

TEST(AutoplayProgram, SameSeedSameLevelsAndTheStoreAgreesWithTheReport)
{
    TempFolder first("first"), second("second");
    const auto run = [](const TempFolder& i_Data) {
        return RunProgram({"--headless", "--autoplay", "--levels", "1", "--seed", "1", "--data-dir",
                           i_Data.Path().string()});
    };
    const ProgramResult a = run(first);
    const ProgramResult b = run(second);
    ASSERT_EQ(a.ExitCode, 0) << a.Stderr;
    ASSERT_EQ(b.ExitCode, 0) << b.Stderr;
    const auto levels = LinesStartingWith(a.Stdout, "level ");
    ASSERT_EQ(levels.size(), 1u) << a.Stdout;
    EXPECT_EQ(levels, LinesStartingWith(b.Stdout, "level ")) << "the same seed plays the same game";
    ASSERT_EQ(LinesStartingWith(a.Stdout, "summary ").size(), 1u) << a.Stdout;
    EXPECT_TRUE(LinesStartingWith(a.Stdout, "shop ").empty()) << "no coins, no shop visit";
    EXPECT_NE(levels[0].find("level 1 grid 3x3"), std::string::npos) << levels[0];

    int wins = 0;
    for (const auto& line : levels)
        wins += line.find("result win") != std::string::npos ? 1 : 0;
    Engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(first.Path())) << store.LastError();
    // A win gives wins = 1: one win, no failed attempt, highest level 2. A loss gives 0, 1 and 1,
    // and the defaults cover counters that were not written.
    EXPECT_EQ(store.GetInt("TotalGameWins", 0), wins);
    EXPECT_EQ(store.GetInt("TotalAttempts", 0), 1 - wins);
    EXPECT_EQ(store.GetInt("HighScoreLevel", 1), 1 + wins);
    EXPECT_EQ(store.GetInt("GameLaunchCount", 0), 1);
}
