// The program played by the human model: fair enough that a person wins the first level at the
// first attempt, seed after seed.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace std::chrono_literals;

// Eight seeds are played in two batches, 1 to 4 and 5 to 8, so that at most four programs run at
// once. The bar of 7 leaves room for a single loss.
TEST(HumanAutoplayProgram, WinsTheFirstLevelAtTheFirstAttemptForMostSeeds)
{
    constexpr uint64_t k_Seeds = 8;
    constexpr int k_Bar = 7;
    constexpr uint64_t k_AtOnce = 4;
    int wins = 0;
    std::string results;
    for (uint64_t first = 1; first <= k_Seeds; first += k_AtOnce)
    {
        // The folders are declared before the programs, so they are destroyed after them and no
        // program outlives its data folder.
        std::vector<std::unique_ptr<TempFolder>> data;
        std::vector<std::unique_ptr<RunningProgram>> runs;
        for (uint64_t seed = first; seed < first + k_AtOnce && seed <= k_Seeds; ++seed)
        {
            data.push_back(std::make_unique<TempFolder>("data-" + std::to_string(seed)));
            runs.push_back(std::make_unique<RunningProgram>(
                std::vector<std::string>{"--headless", "--autoplay", "human", "--levels", "1", "--seed",
                                         std::to_string(seed), "--data-dir", data.back()->Path().string()}));
        }
        // Waiting in starting order keeps the index tied to the seed: in the second batch first is
        // 5, so i = 2 is seed 7.
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const uint64_t seed = first + i;
            const ProgramResult run = runs[i]->Wait(2min);
            ASSERT_EQ(run.ExitCode, 0) << "seed " << seed << ": " << run.Stderr;
            std::istringstream out(run.Stdout);
            std::string level, summary;
            std::getline(out, level);
            std::getline(out, summary);
            // The level line must come first and the summary second, since just these two lines
            // are read.
            ASSERT_EQ(level.rfind("level 1 grid ", 0), 0u) << run.Stdout;
            EXPECT_TRUE(summary.starts_with("summary levels 1 ") && summary.ends_with(" autoplay human"))
                << summary;
            const bool won = level.find(" result win ") != std::string::npos;
            wins += won ? 1 : 0;
            results += " " + std::to_string(seed) + (won ? ":win" : ":lose");
        }
    }
    // On failure the text lists each seed's outcome, such as " 1:win 2:lose", which tells which
    // seeds to replay.
    EXPECT_GE(wins, k_Bar) << results;
}
