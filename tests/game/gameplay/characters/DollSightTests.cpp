#include "CharacterFixture.h"
#include "CharacterFixtureSupport.h"

#include <optional>

#include <gtest/gtest.h>

namespace CharacterTests
{
using KestruneSDKSlim::eGameState;

struct SightCase
{
    const char* Name;
    float RedSeconds;
    // When the player steps onto a target, in seconds from the end of its shot delay (negative:
    // before it); absent: never.
    std::optional<float> ReachFromDelayEnd;
    bool ExpectShot;
};

class PlayerUnderSight : public CharacterFixture, public ::testing::WithParamInterface<SightCase>
{
};

// The player stands on the middle platform, which is never a target. Whether it is shot depends on
// where it stands when its delay runs out, and on whether the light is still red then.
TEST_P(PlayerUnderSight, ShotOnlyWhenOffTheTargetsAsTheDelayEndsDuringRed)
{
    const SightCase& c = GetParam();
    SetGrid(3, 3);
    SetBots(0);
    Config().GamePlay.RedLightDuration = {c.RedSeconds, c.RedSeconds};
    Load();
    DeathRequests requests;
    EventCount failed(KestruneSDKSlim::GameManagerBase::OnLevelFailedNoContinue());
    Start();
    while (!Level().IsRed())
        Frames(1);
    const float delay = Config().GamePlay.PlayerShootDelay;
    const double redAt = Engine::Time::UnscaledTime();
    if (c.ReachFromDelayEnd)
    {
        while (Engine::Time::UnscaledTime() - redAt < delay + *c.ReachFromDelayEnd)
            Frames(1);
        if (!Player().IsDead())
            Place(Player(), TargetAt(0).GetTransform().Position());
    }
    Seconds(delay + 0.5f);

    EXPECT_EQ(Player().IsDead(), c.ExpectShot);
    EXPECT_EQ(failed.Count, c.ExpectShot ? 1 : 0);
    EXPECT_EQ(Game().GameState, c.ExpectShot ? eGameState::GameOver : eGameState::Playing);
    if (!c.ExpectShot && c.RedSeconds < delay)
    {
        // The countdown outlived the red: its request was refused, and the sight flag cleared.
        EXPECT_EQ(requests.CountFor(Player()), 1);
        EXPECT_FALSE(Player().IsUnderDollSight());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerUnderSight,
                         ::testing::Values(SightCase{"StaysOff", 3.0f, std::nullopt, true},
                                           SightCase{"ReachesTargetJustInTime", 3.0f, -0.04f, false},
                                           SightCase{"ReachesTargetTooLate", 3.0f, 0.04f, true},
                                           SightCase{"GreenReturnsFirst", 0.2f, std::nullopt, false}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

struct BotChoiceCase
{
    const char* Name;
    float Probability;
};

class BotChoices : public CharacterFixture, public ::testing::WithParamInterface<BotChoiceCase>
{
};

// With certainty either way, every bot heads for the target nearest to it (and survives the red)
// or for a non-target platform (and is shot there once its delay ends).
TEST_P(BotChoices, FollowTheRoundProbability)
{
    const float p = GetParam().Probability;
    SetGrid(4, 4);
    SetBots(4);
    SetCorrectProbability(p);
    Config().GamePlay.BotRunDuration = {4.0f, 4.0f};
    Config().GamePlay.BotStandDuration = {100.0f, 100.0f};
    Load();
    DisableKicks();
    Game().StartGame();
    while (!Level().IsRed())
        Frames(1);

    for (KestruneSDKSlim::Bot* bot : Level().Bots())
    {
        EXPECT_EQ(bot->IsCorrectChoice(), p >= 1.0f);
        EXPECT_EQ(Level().IsOnCorrectPlatform(*bot), p >= 1.0f);
        if (p >= 1.0f)
        {
            // The chosen point lies on the target nearest to where the bot was.
            const Engine::Vector3 aim = bot->TargetPosition();
            const float half = Config().Levels.DistanceBetweenPlatforms / 2.0f;
            bool onTarget = false;
            for (const KestruneSDKSlim::Platform* target : Level().CorrectPlatforms())
            {
                const Engine::Vector3 c = target->GetTransform().Position();
                onTarget |= std::abs(aim.x - c.x) <= half && std::abs(aim.z - c.z) <= half;
            }
            EXPECT_TRUE(onTarget);
        }
    }
    Seconds(Config().GamePlay.ShootDelay + 0.5f);
    int dead = 0;
    for (KestruneSDKSlim::Bot* bot : Level().Bots())
        dead += bot->IsDead() ? 1 : 0;
    EXPECT_EQ(dead, p >= 1.0f ? 0 : 4);
    EXPECT_EQ(Level().KilledBotsNumber(), dead);
}

INSTANTIATE_TEST_SUITE_P(Table, BotChoices,
                         ::testing::Values(BotChoiceCase{"AlwaysCorrect", 1.0f},
                                           BotChoiceCase{"NeverCorrect", 0.0f}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// An even chance with a fixed seed: the bots' choices split, and each one's point lies on the kind
// of platform it chose.
TEST_F(CharacterFixture, EvenChanceSplitsTheBots)
{
    SetGrid(4, 4);
    SetBots(8);
    SetCorrectProbability(0.5f);
    Load();
    // The bots choose once their round starts.
    Start(Config().Customization.PlatformParameters.GreenHighlightAppearDelay + 0.5f);
    const float half = Config().Levels.DistanceBetweenPlatforms / 2.0f;
    int correct = 0;
    for (KestruneSDKSlim::Bot* bot : Level().Bots())
    {
        correct += bot->IsCorrectChoice() ? 1 : 0;
        const Engine::Vector3 aim = bot->TargetPosition();
        bool onTarget = false;
        for (const KestruneSDKSlim::Platform* target : Level().CorrectPlatforms())
        {
            const Engine::Vector3 c = target->GetTransform().Position();
            onTarget |= std::abs(aim.x - c.x) < half && std::abs(aim.z - c.z) < half;
        }
        if (!bot->IsKicked() && bot->IsRecoveredAfterKick())
        {
            EXPECT_EQ(onTarget, bot->IsCorrectChoice());
        }
    }
    EXPECT_GT(correct, 0);
    EXPECT_LT(correct, 8);
}
} // namespace CharacterTests
