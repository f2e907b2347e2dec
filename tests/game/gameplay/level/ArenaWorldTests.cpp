#include "game/gameplay/level/LevelFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldText.h"
#include "game/gameplay/skins/Skin.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace LevelTests
{
// The numbers 1..456 are shuffled and dealt one per bot; the player wears 456.
TEST_F(WorldFixture, ShirtNumbersAreDealtFromTheShuffledValues)
{
    SetGrid(4, 4);
    SetBots(6);
    Load();
    Start();
    auto number = [](const KestruneSDKSlim::Character& i_Character) -> std::string
    {
        const KestruneSDKSlim::Skin* skin = i_Character.ActiveSkin();
        if (!skin || !skin->IsUseNumber() || !skin->NumberText())
            return {};
        return skin->NumberText()->Text;
    };
    EXPECT_EQ(number(RealPlayer()), "456");
    ASSERT_EQ(Level().Bots().size(), 6u);
    std::set<std::string> dealt;
    int numbered = 0;
    for (size_t k = 0; k < Level().Bots().size(); ++k)
    {
        const std::string text = number(RealBot(k));
        if (text.empty())
            continue; // a skin without a shirt number
        ++numbered;
        ASSERT_EQ(text.size(), 3u) << text;
        const int value = std::stoi(text);
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 456);
        dealt.insert(text);
    }
    EXPECT_GT(numbered, 0);
    EXPECT_EQ(dealt.size(), static_cast<size_t>(numbered)); // no number twice
}

// The only platform is the player's own: too close to be chosen, it becomes the target anyway, so
// the player standing on it outlives every red phase.
TEST_F(WorldFixture, OneByOneGridHoldsThePlayerOnItsOnlyTarget)
{
    SetGrid(1, 1);
    SetBots(0);
    Load();
    Start();
    Seconds(1.0f);
    ASSERT_EQ(Level().Platforms().size(), 1u);
    const Engine::Vector3 body = RealPlayer().Body()->Position();
    EXPECT_NEAR(body.x, 0.0f, 0.5f);
    EXPECT_NEAR(body.z, 0.0f, 0.5f);
    EXPECT_GT(body.y, -0.1f); // standing on the platform, not in the water
    ASSERT_EQ(Level().CorrectPlatforms().size(), 1u);
    EXPECT_TRUE(Level().IsOnCorrectPlatform(RealPlayer()));

    int reds = 0;
    for (int frame = 0; frame < 60 * 25 && reds < 2; ++frame)
    {
        const bool wasRed = Level().IsRed();
        Frames(1);
        reds += !wasRed && Level().IsRed() ? 1 : 0;
    }
    EXPECT_EQ(reds, 2);
    Seconds(Config().GamePlay.PlayerShootDelay + 0.2f);
    EXPECT_FALSE(RealPlayer().IsDead());
    EXPECT_EQ(Game().GameState, KestruneSDKSlim::eGameState::Playing);
}
} // namespace LevelTests
