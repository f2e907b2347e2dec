// The program's headless driver, played on the character tests' fixture: the real scene with the
// real characters.
#include "../game/gameplay/characters/CharacterFixture.h"
#include "../game/gameplay/characters/CharacterFixtureSupport.h"
#include "app/headless/Autoplay.h"
#include "game/framework/config/ConfigLoader.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace CharacterTests
{
using KestruneSDKSlim::GameManagerBase;

class AutoplayLevel : public CharacterFixture
{
protected:
    // Plays the first level of a fresh store with the shipped tuning; true when it is won.
    bool PlayFirstLevel(uint64_t i_Seed)
    {
        const auto error =
            KestruneSDKSlim::LoadAndProvideConfigs(std::filesystem::path(KS_ASSETS_DIR) / "config");
        EXPECT_FALSE(error) << *error;
        Engine::Random::Global().SetSeed(i_Seed);
        LoadScene(60);
        m_World->Frames(1);
        EXPECT_EQ(Storage().CurrentLevel(), 1);
        m_World->Scenes->ActiveScene().CreateObject("Autoplay").AddComponent<StillStanding::Autoplay>();
        EventCount won(GameManagerBase::OnLevelCompleted());
        EventCount lost(GameManagerBase::OnLevelFailedNoContinue());
        Game().StartGame();
        for (int second = 0; second < 180 && won.Count + lost.Count == 0; ++second)
            Seconds(1.0f);
        EXPECT_EQ(won.Count + lost.Count, 1) << "seed " << i_Seed << ": the level did not end";
        return won.Count == 1 && !Player().IsDead();
    }
};

// A player's luck varies with the bots' bumps, so the driver is judged over several seeds: it has
// to win the first level of the shipped game in most of them.
TEST_F(AutoplayLevel, WinsTheFirstLevelInMostRuns)
{
    constexpr uint64_t k_Runs = 5;
    int wins = 0;
    std::string results;
    for (uint64_t seed = 1; seed <= k_Runs; ++seed)
    {
        TearDown();
        SetUp();
        const bool won = PlayFirstLevel(seed);
        wins += won ? 1 : 0;
        results += " " + std::to_string(seed) + (won ? ":win" : ":lose");
    }
    EXPECT_GE(wins, 3) << results;
}
} // namespace CharacterTests
