/*
 * Checks how LevelManager lays out the arena, spawns bots and gives its objects back to the pool.
 * Each test sets the grid and bot count before loading, because the build reads them then;
 * platforms, billboard and player appear on load, bots only on start. The spawn tests reseed the
 * global generator and replay the same draws on a second one to predict the exact position. The
 * reset tests compare the pool's active lists before and after a rebuild.
 */
#include "GameLoopEvents.h"
#include "game/gameplay/level/LevelFixture.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace LevelTests
{
using KestruneSDKSlim::ePoolType;

struct GridCase
{
    int Columns;
    int Rows;
    // Platform centres in build order, in units of D.
    std::vector<Engine::Vector2> Cells;
    // The player's platform is column Columns / 2, row Rows / 2 in integer division. For 4 x 3
    // that is column 2, row 1, whose centre is (2 - 1.5, 1 - 1) = (0.5, 0).
    Engine::Vector2 PlayerCell;
};

class GridPlacement : public LevelFixture, public ::testing::WithParamInterface<GridCase>
{
};

// Platform (i, j) is centred at i - (Columns - 1) / 2 and j - (Rows - 1) / 2 pitches, which puts
// the middle of the grid on the origin for odd and even counts alike.
TEST_P(GridPlacement, CentredColumnMajorWithBillboardAndPlayer)
{
    const GridCase& grid = GetParam();
    SetGrid(grid.Columns, grid.Rows);
    Load();
    const float d = Config().Levels.DistanceBetweenPlatforms;

    ASSERT_EQ(Level().ColumnNumber(), grid.Columns);
    ASSERT_EQ(Level().RowNumber(), grid.Rows);
    const auto& platforms = Level().Platforms();
    // Fatal on a mismatch, since the loop indexes Cells by platform number.
    ASSERT_EQ(platforms.size(), grid.Cells.size());
    for (size_t k = 0; k < platforms.size(); ++k)
    {
        const Engine::Vector3 at = platforms[k]->GetTransform().Position();
        // An absolute tolerance is used because many centres are 0, where a comparison in units of
        // the last place leaves almost no room for rounding.
        EXPECT_NEAR(at.x, grid.Cells[k].x * d, 1e-4f) << "platform " << k;
        EXPECT_FLOAT_EQ(at.y, 0.0f) << "platform " << k;
        EXPECT_NEAR(at.z, grid.Cells[k].y * d, 1e-4f) << "platform " << k;
        EXPECT_FALSE(platforms[k]->IsTarget());
        EXPECT_TRUE(platforms[k]->GetGameObject().ActiveInHierarchy());
    }

    ASSERT_NE(Level().Billboard(), nullptr);
    const Engine::Vector3 board = Level().Billboard()->GetTransform().Position();
    EXPECT_FLOAT_EQ(board.x, 0.0f);
    // Half the rows times the pitch is the grid's far edge, so the offset is measured from there
    // and not from the last row's centre. With 3 rows the edge is at 1.5 pitches, the last centre
    // at 1.
    EXPECT_FLOAT_EQ(board.z, Config().Levels.BillboardOffset + d * static_cast<float>(grid.Rows) / 2.0f);

    ASSERT_EQ(Player().Positions.size(), 1u);
    const Engine::Vector3 player = Player().Positions.front();
    EXPECT_NEAR(player.x, grid.PlayerCell.x * d, 1e-4f);
    EXPECT_FLOAT_EQ(player.y, Config().Levels.CharaceterAppearOffset);
    EXPECT_NEAR(player.z, grid.PlayerCell.y * d, 1e-4f);
    // Loaded but not started: the player is held, no round has been counted and the light is not
    // red.
    EXPECT_TRUE(Player().IsBlockMove);
    EXPECT_EQ(Level().RoundNumber(), 0);
    EXPECT_FALSE(Level().IsRed());
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridPlacement,
    ::testing::Values(
        GridCase{1, 1, {{0, 0}}, {0, 0}},
        GridCase{2, 2, {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}}, {0.5f, 0.5f}},
        GridCase{
            3, 3, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}, {0, 0}},
        // Four columns, three rows: column-major, so platform (i, j) is at i * 3 + j.
        GridCase{4,
                 3,
                 {{-1.5f, -1},
                  {-1.5f, 0},
                  {-1.5f, 1},
                  {-0.5f, -1},
                  {-0.5f, 0},
                  {-0.5f, 1},
                  {0.5f, -1},
                  {0.5f, 0},
                  {0.5f, 1},
                  {1.5f, -1},
                  {1.5f, 0},
                  {1.5f, 1}},
                 {0.5f, 0}}),
    [](const auto& i_Info)
    { return std::to_string(i_Info.param.Columns) + "x" + std::to_string(i_Info.param.Rows); });

TEST_F(LevelFixture, StartSpawnsTheBotsAndUnblocksThePlayer)
{
    SetGrid(3, 3);
    SetBots(5);
    Load();
    // Loading alone must not spawn bots; they belong to the start of the level.
    EXPECT_TRUE(Level().Bots().empty());
    Start();

    EXPECT_FALSE(Player().IsBlockMove);
    ASSERT_EQ(Level().Bots().size(), 5u);
    EXPECT_EQ(Level().KilledBotsNumber(), 0);
    const float d = Config().Levels.DistanceBetweenPlatforms;
    // On 3 x 3 the limit is 0.4 * 3 = 1.2 pitches from the centre, while the grid's extent ends at
    // 1.5, so a bot appears at least 0.3 of a pitch inside the edge.
    for (size_t k = 0; k < Level().Bots().size(); ++k)
    {
        ASSERT_EQ(BotAt(k).Positions.size(), 1u);
        const Engine::Vector3 at = BotAt(k).Positions.front();
        // Inside 0.4 of the grid's extent each way, raised by the appear offset.
        EXPECT_LE(std::abs(at.x), 0.4f * 3.0f * d + 1e-4f);
        EXPECT_LE(std::abs(at.z), 0.4f * 3.0f * d + 1e-4f);
        EXPECT_FLOAT_EQ(at.y, Config().Levels.CharaceterAppearOffset);
    }
}

TEST_F(LevelFixture, ZeroBotsStartsWithAnEmptyList)
{
    SetGrid(3, 3);
    SetBots(0);
    Load();
    Start();
    EXPECT_TRUE(Level().Bots().empty());
    EXPECT_TRUE(Pool().ActiveObjects[ePoolType::Bot].empty());
}

// Every draw of a 1 x 1 grid with a small pitch lands within 2 units of the player, so the spawn
// takes the sixth draw; on a wide grid the first draw is far enough and is taken.
TEST_F(LevelFixture, SpawnTakesTheSixthDrawWhenEveryDrawIsTooClose)
{
    // With a pitch of 2 a draw reaches at most 0.4 * 2 = 0.8 along each axis, about 1.13 units
    // from the centre horizontally.
    Config().Levels.DistanceBetweenPlatforms = 2.0f;
    SetGrid(1, 1);
    SetBots(1);
    Load();

    constexpr uint64_t k_Seed = 99;
    // Seeded after Load() and right before the spawn, so that draws made while loading cannot
    // shift the sequence being replayed.
    Engine::Random::Global().SetSeed(k_Seed);
    Level().StartGameAfterTutorial();

    // A separate generator with the same seed repeats the level's draws without consuming them. It
    // must make the same calls in the same order, x before z, or later values no longer match.
    Engine::Random replay(k_Seed);
    replay.Value(); // the bot-number blend drawn before the spawn
    float u = 0.0f;
    float v = 0.0f;
    // After the loop u and v hold the sixth pair, the one the bot must have received. The
    // assertion inside proves that each pair really was too close.
    for (int draw = 0; draw < 6; ++draw)
    {
        u = replay.Range(-0.4f, 0.4f);
        v = replay.Range(-0.4f, 0.4f);
        const Engine::Vector3 point(2.0f * u, 0.0f, 2.0f * v);
        ASSERT_LT(glm::distance(point, Player().GetTransform().Position()), 2.0f) << "draw " << draw;
    }
    ASSERT_EQ(Level().Bots().size(), 1u);
    const Engine::Vector3 spawned = BotAt(0).Positions.front();
    EXPECT_FLOAT_EQ(spawned.x, 2.0f * u);
    EXPECT_FLOAT_EQ(spawned.z, 2.0f * v);
}

TEST_F(LevelFixture, SpawnTakesTheFirstDrawFarFromThePlayer)
{
    SetGrid(10, 10);
    SetBots(1);
    Load();

    constexpr uint64_t k_Seed = 5;
    Engine::Random::Global().SetSeed(k_Seed);
    Level().StartGameAfterTutorial();

    Engine::Random replay(k_Seed);
    replay.Value();
    // Ten columns and rows widen the range to 0.4 * 10 = 4 pitches each way.
    const float u = replay.Range(-4.0f, 4.0f);
    const float v = replay.Range(-4.0f, 4.0f);
    const float d = Config().Levels.DistanceBetweenPlatforms;
    // Guards the premise: if this seed's first draw fell within 2 units of the player, the level
    // would draw again and the comparison below would mean nothing.
    ASSERT_GE(glm::distance(Engine::Vector3(d * u, 0.0f, d * v), Player().GetTransform().Position()), 2.0f);
    const Engine::Vector3 spawned = BotAt(0).Positions.front();
    EXPECT_FLOAT_EQ(spawned.x, d * u);
    EXPECT_FLOAT_EQ(spawned.z, d * v);
}

TEST_F(LevelFixture, ResetBeforeAnyLoadDoesNothing)
{
    // Only the scene is assembled here, without Load(), so the reset meets a level that has
    // borrowed nothing and must leave every list empty.
    LoadScene();
    GameLoopEvents::RaiseLevelReset();
    EXPECT_TRUE(Level().Platforms().empty());
    EXPECT_TRUE(Pool().ActiveObjects[ePoolType::Platform].empty());
    EXPECT_TRUE(Pool().ActiveObjects[ePoolType::Player].empty());
}

struct ResetCase
{
    const char* Name;
    bool GameReset; // the game loop's reset (the pool takes everything) or the level reset event
};

class ArenaReset : public LevelFixture, public ::testing::WithParamInterface<ResetCase>
{
};

// Dead bots included: everything the level borrowed goes back, and the next load builds afresh.
TEST_P(ArenaReset, ReturnsEveryObjectToThePool)
{
    SetGrid(3, 2);
    SetBots(3);
    Load();
    Start();
    Seconds(0.5f);
    // One bot is killed first to show that a dead bot is returned like the living ones.
    BotAt(0).FallToWater();
    ASSERT_TRUE(BotAt(0).IsDead());

    // Collected before the reset, because the level's own lists are emptied by it. The pointers
    // stay usable afterwards since the pool deactivates objects and keeps them.
    std::vector<Engine::GameObject*> lent;
    for (KestruneSDKSlim::Platform* platform : Level().Platforms())
        lent.push_back(&platform->GetGameObject());
    lent.push_back(&Level().Billboard()->GetGameObject());
    lent.push_back(&Player().GetGameObject());
    for (size_t k = 0; k < Level().Bots().size(); ++k)
        lent.push_back(&BotAt(k).GetGameObject());

    // Only the level reset can be inspected while everything is back in the pool. The game reset
    // rebuilds at once, and may have lent the same objects out again by the time it returns.
    if (GetParam().GameReset)
    {
        // The pool takes everything back, then the reset loads the level again at once.
        Game().ResetGame();
    }
    else
    {
        GameLoopEvents::RaiseLevelReset();
        for (Engine::GameObject* object : lent)
            EXPECT_FALSE(object->ActiveSelf()) << object->Path();
        EXPECT_TRUE(Level().Bots().empty());
        for (ePoolType kind : {ePoolType::Platform, ePoolType::Billboard, ePoolType::Player, ePoolType::Bot})
            EXPECT_TRUE(Pool().ActiveObjects[kind].empty()) << static_cast<int>(kind);
        // The level timer is back at its full length before the next load.
        EXPECT_FLOAT_EQ(Level().LevelTime(), Config().GamePlay.TotalSeconds);
        // Loads the level by hand, so that both cases reach the shared checks with a freshly built
        // arena. Leftovers from the first build would show there as more than 3 * 2 = 6 platforms.
        Game().LevelLoaded();
    }
    // The next build borrows afresh: exactly one grid, one billboard, one player.
    EXPECT_EQ(Pool().ActiveObjects[ePoolType::Platform].size(), 6u);
    EXPECT_EQ(Pool().ActiveObjects[ePoolType::Billboard].size(), 1u);
    EXPECT_EQ(Pool().ActiveObjects[ePoolType::Player].size(), 1u);
    // Still empty after the rebuild, because the level has been loaded again but not started.
    EXPECT_TRUE(Pool().ActiveObjects[ePoolType::Bot].empty());
}

INSTANTIATE_TEST_SUITE_P(Resets, ArenaReset,
                         ::testing::Values(ResetCase{"LevelReset", false}, ResetCase{"GameReset", true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });
} // namespace LevelTests
