#include "GameWorld.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/ui/hud/HUDManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

using namespace KestruneSDKSlim;

namespace
{
// The real game scene resumed from a store holding extreme values: one level is loaded, played,
// won and the next one loaded. Under the sanitizers any overflow on the way aborts the run.
TEST(StoredExtremes, ALevelLoadsPlaysAndFinishesFromAnyStoredValue)
{
    constexpr int k_MaxLevel = StorageManager::k_MaxPlayableLevel;
    constexpr int k_MaxCount = StorageManager::k_MaxStoredCount;
    struct Case
    {
        int Stored;
        int Level;     // the level played
        int NextLevel; // the level loaded after the win
        int Count;     // what the counters read as before the level
    };
    const Case cases[] = {
        {std::numeric_limits<int>::max(), k_MaxLevel, k_MaxLevel, k_MaxCount},
        {std::numeric_limits<int>::min(), 1, 2, 0},
        {0, 1, 2, 0},
        {-1, 1, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("stored " + std::to_string(c.Stored));
        GameWorld world(false);
        Engine::Prefs::SetInt("HighScoreLevel", c.Stored);
        Engine::Prefs::SetInt("IsTutorialShown", 1);
        for (const char* key : {"GameLaunchCount", "TotalAttempts", "TotalGameWins", "HighScore"})
            Engine::Prefs::SetInt(key, c.Stored);
        world.Physics = std::make_unique<Engine::PhysicsWorld>(*world.Scenes);
        world.Physics->Attach(*world.Loop);
        world.Scenes->LoadScene(StillStanding::k_GameSceneName);
        world.Frames(1);

        StorageManager& storage = *StorageManager::Instance();
        GameManager& game = *GameManager::Instance();
        EXPECT_EQ(storage.CurrentLevel(), c.Level);
        EXPECT_EQ(storage.TotalGameWins(), c.Count);
        EXPECT_EQ(storage.HighScore(), c.Count);
        const LevelManager& level = *LevelManager::Instance();
        EXPECT_GT(level.RowNumber(), 0);
        EXPECT_GT(level.ColumnNumber(), 0);

        game.StartGame();
        world.Seconds(1.0f);
        ASSERT_EQ(game.GameState, eGameState::Playing);
        game.LevelCompleted();
        EXPECT_EQ(storage.TotalGameWins(), std::min(c.Count + 1, k_MaxCount));
        game.ResetGame();
        world.Frames(2);
        EXPECT_EQ(storage.CurrentLevel(), c.NextLevel);
        EXPECT_EQ(storage.HighScoreLevel(), c.NextLevel);
        const Engine::Text* title = HUDManager::Instance()->LevelText();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetText(), "LEVEL " + std::to_string(c.NextLevel));
    }
}
} // namespace
