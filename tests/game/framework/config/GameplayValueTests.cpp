/*
 * Tests the values that gameplay draws at random: cash, emojis, forces, animation clips and the
 * size of the level grid. The generator is passed in by the caller, so a fixed seed makes each run
 * repeat the same draws. Ranges with equal ends remove the chance from a draw and expose the
 * arithmetic behind it, while loops over many draws show which results can be reached. The grid
 * tests call UseTwoCurvesForGrid before the getters, as those expect both curves to be in use.
 */
#include "ConfigTestSupport.h"

#include "game/framework/config/GamePlayVariablesEditor.h"
#include "game/framework/config/LevelsVariablesEditor.h"

#include <gtest/gtest.h>

#include <set>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::Json;

// Min and Max are equal in the table, so the draw is known and only the rounding is under test.
struct CashCase
{
    float Min;
    float Max;
    int DigitNumber;
    int Expected;
};

class CashPerKill : public ::testing::TestWithParam<CashCase>
{
};

// The fraction is dropped first, then DigitNumber trailing digits become zero: 347.8 turns into
// 347, then 340 with one digit or 300 with two. With one digit, 9.99 ends as 0, so a kill can pay
// nothing.
TEST_P(CashPerKill, TruncatesThenRoundsDownToThePowerOfTen)
{
    GamePlayVariablesEditor gamePlay;
    gamePlay.CashPerKillRange = {GetParam().Min, GetParam().Max};
    gamePlay.DigitNumber = GetParam().DigitNumber;
    Engine::Random random(7);
    EXPECT_EQ(gamePlay.CashPerKill(random), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CashPerKill,
                         ::testing::Values(CashCase{10.0f, 10.0f, 0, 10}, CashCase{10.0f, 10.0f, 1, 10},
                                           CashCase{9.99f, 9.99f, 1, 0}, CashCase{347.8f, 347.8f, 1, 340},
                                           CashCase{347.8f, 347.8f, 2, 300},
                                           CashCase{347.8f, 347.8f, 0, 347}));

// The top of the range, 59.9, is cut to 59 and then to 50, so 60 must never appear.
TEST(CashPerKill, DrawsAcrossTheRange)
{
    GamePlayVariablesEditor gamePlay;
    gamePlay.CashPerKillRange = {20.0f, 59.9f};
    gamePlay.DigitNumber = 1;
    Engine::Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(gamePlay.CashPerKill(random));
    EXPECT_EQ(seen, (std::set<int>{20, 30, 40, 50}));
}

// With the switch off even a probability of 1 gives no emojis. Probabilities 0 and 1 have to be
// exact for all draws, not merely likely.
TEST(UseEmojis, FollowsTheSwitchThenTheProbability)
{
    const auto withEmojis = [](bool i_On, float i_Probability)
    {
        return Testing::ShippedConfigWith(
            [&](Json& io_Doc)
            {
                io_Doc["GamePlay"]["m_UseEmojis"] = i_On;
                io_Doc["GamePlay"]["m_EmojiProb"] = i_Probability;
            });
    };
    const auto off = withEmojis(false, 1.0f);
    const auto always = withEmojis(true, 1.0f);
    const auto never = withEmojis(true, 0.0f);
    const auto half = withEmojis(true, 0.5f);
    Engine::Random random(11);
    int halfCount = 0;
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_FALSE(off->GamePlay.UseEmojis(random));
        EXPECT_TRUE(always->GamePlay.UseEmojis(random));
        EXPECT_FALSE(never->GamePlay.UseEmojis(random));
        halfCount += half->GamePlay.UseEmojis(random) ? 1 : 0;
    }
    // About 100 of the 200 draws are expected; the wide margin tolerates a change of generator but
    // not an ignored probability.
    EXPECT_GT(halfCount, 60);
    EXPECT_LT(halfCount, 140);
}

// Each range has its own number, so a getter reading its neighbour's range is caught at once.
TEST(ForceDraws, EachComesFromItsOwnRange)
{
    GamePlayVariablesEditor gamePlay;
    gamePlay.BotKillForceRange = {1.0f, 1.0f};
    gamePlay.BotKillForceUpRange = {2.0f, 2.0f};
    gamePlay.KickForceRange = {3.0f, 3.0f};
    gamePlay.KickForceUpRange = {4.0f, 5.0f};
    Engine::Random random(5);
    EXPECT_EQ(gamePlay.KillForce(random), 1.0f);
    EXPECT_EQ(gamePlay.KillForceUp(random), 2.0f);
    EXPECT_EQ(gamePlay.KickForce(random), 3.0f);
    const float up = gamePlay.KickForceUp(random);
    EXPECT_GE(up, 4.0f);
    EXPECT_LE(up, 5.0f);
}

// No clip number occurs in two arrays, so a pick from the wrong one adds a foreign number to the
// set.
TEST(AnimationClips, EachPickComesFromItsOwnArrayAndReachesEveryElement)
{
    GamePlayVariablesEditor::AnimationsData clips;
    clips.PoseAnimationClips = {10, 11};
    clips.StandAnimationClips = {20, 21};
    clips.RunAnimationClips = {30, 31, 32};
    clips.DanceAnimationClips = {40};
    clips.FinishLevelAnimationClips = {50, 51};
    clips.ActiveKickAnimationClips = {60, 61};

    using Pick = int (GamePlayVariablesEditor::AnimationsData::*)(Engine::Random&) const;
    const std::vector<std::pair<Pick, std::set<int>>> picks = {
        {&GamePlayVariablesEditor::AnimationsData::RandomPoseClip, {10, 11}},
        {&GamePlayVariablesEditor::AnimationsData::RandomStandClip, {20, 21}},
        {&GamePlayVariablesEditor::AnimationsData::RandomRunClip, {30, 31, 32}},
        {&GamePlayVariablesEditor::AnimationsData::RandomDanceClip, {40}},
        {&GamePlayVariablesEditor::AnimationsData::RandomFinishLevelClip, {50, 51}},
        {&GamePlayVariablesEditor::AnimationsData::ActiveKickAnimationClip, {60, 61}},
    };
    Engine::Random random(9);
    for (const auto& [pick, expected] : picks)
    {
        std::set<int> seen;
        for (int i = 0; i < 100; ++i)
            seen.insert((clips.*pick)(random));
        // Equality checks both directions: nothing from outside the array, and no element, first
        // or last, that can't be reached.
        EXPECT_EQ(seen, expected);
    }
}

class GridCurves : public ::testing::Test
{
protected:
    // A curve with one key has the same value at all times, so level and time play no part. The
    // constant 99 is a decoy that would show up as the row count if the mode were not switched.
    static RangeCurve Flat(float i_Lower, float i_Upper)
    {
        RangeCurve curve;
        // As authored; the level build switches it to two curves.
        curve.Mode = eRangeCurveMode::Constant;
        curve.ConstantMax = 99.0f;
        curve.CurveMin = Engine::KeyframeCurve({{0.0f, i_Lower}});
        curve.CurveMax = Engine::KeyframeCurve({{0.0f, i_Upper}});
        return curve;
    }
};

TEST_F(GridCurves, RowsBetween3Point4And3Point6GiveThreeOrFourByTheBlend)
{
    LevelsVariablesEditor levels;
    levels.RowNumberPerLevel = Flat(3.4f, 3.6f);
    levels.UseTwoCurvesForGrid();
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed)
    {
        Engine::Random random(seed);
        // A twin generator with the same seed reveals the blend that GetRowNumber is about to use.
        // This relies on the getter taking exactly one Value() as its first draw.
        Engine::Random sameDraw(seed);
        const float blend = sameDraw.Value();
        const int rows = levels.GetRowNumber(1, random);
        EXPECT_EQ(rows, Engine::RoundToInt(3.4f + (3.6f - 3.4f) * blend)) << blend;
        // The sum crosses 3.5 at a blend of 0.5: 0.45 gives 3.49 and 0.55 gives 3.51. The gap
        // between them keeps float error at the crossing out of the test.
        if (blend < 0.45f)
        {
            EXPECT_EQ(rows, 3);
        }
        if (blend > 0.55f)
        {
            EXPECT_EQ(rows, 4);
        }
        seen.insert(rows);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

// An exact half goes to the even number here, so 2.5 gives 2; rounding halves up would give 3 and
// a larger grid.
TEST_F(GridCurves, BothCurvesAtTwoPointFiveAlwaysGiveTwo)
{
    LevelsVariablesEditor levels;
    levels.RowNumberPerLevel = Flat(2.5f, 2.5f);
    levels.UseTwoCurvesForGrid();
    Engine::Random random(1);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(levels.GetRowNumber(1, random), 2);
}

// Levels count from 1 and curve times from 0, so level 2 reads time 1. The curves rise by 4 over
// that step, which makes 3 bots into 7 and 20 rows into 24. Equal lower and upper curves cancel
// the blend.
TEST_F(GridCurves, LevelOneReadsTimeZeroAndEachCurveFeedsItsGetter)
{
    LevelsVariablesEditor levels;
    const auto rising = [](float i_AtZero)
    {
        RangeCurve curve;
        curve.CurveMin =
            Engine::KeyframeCurve({{0.0f, i_AtZero, 4.0f, 4.0f}, {1.0f, i_AtZero + 4.0f, 4.0f, 4.0f}});
        curve.CurveMax = curve.CurveMin;
        return curve;
    };
    levels.BotsNumber = rising(3.0f);
    levels.ColumnNumberPerLevel = rising(10.0f);
    levels.RowNumberPerLevel = rising(20.0f);
    // Has to follow the assignments, since each of them replaces the whole range curve, mode
    // included.
    levels.UseTwoCurvesForGrid();
    Engine::Random random(2);
    EXPECT_EQ(levels.GetBotNumber(1, random), 3);
    EXPECT_EQ(levels.GetBotNumber(2, random), 7);
    EXPECT_EQ(levels.GetColumnNumber(1, random), 10);
    EXPECT_EQ(levels.GetRowNumber(2, random), 24);
}
} // namespace
} // namespace KestruneSDKSlim
