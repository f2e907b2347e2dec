#include "CharacterFixture.h"
#include "CharacterFixtureSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/camera/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "game/gameplay/cameras/CameraManager.h"

#include <gtest/gtest.h>

namespace CharacterTests
{
using KestruneSDKSlim::Bot;

namespace
{
bool OnSomeTarget(KestruneSDKSlim::LevelManager& i_Level, Engine::Vector3 i_Point, float i_Half)
{
    for (const KestruneSDKSlim::Platform* target : i_Level.CorrectPlatforms())
    {
        const Engine::Vector3 c = target->GetTransform().Position();
        if (std::abs(i_Point.x - c.x) <= i_Half && std::abs(i_Point.z - c.z) <= i_Half)
            return true;
    }
    return false;
}
} // namespace

// A kick lays the bot down limp; kicking it again does nothing until it starts to get up; once up
// it is one body again and heads for the nearest target.
TEST_F(CharacterFixture, KickLaysDownAndRecoveryStartsOnlyOnce)
{
    SetGrid(3, 3);
    SetBots(1);
    Config().GamePlay.KickForceRange = {1.0f, 1.0f};
    Config().GamePlay.KickForceUpRange = {0.5f, 0.5f};
    Load();
    Start();
    Bot& bot = BotAt(0);
    Place(bot, Engine::Vector3(5.0f, 0.0f, 0.0f));
    Frames(1);
    Engine::Ragdoll& ragdoll = *bot.GetRagdoll();
    const auto& gameplay = Config().GamePlay;
    const float reference = Config().Customization.CharacterParameters.MuscleWeight;

    bot.Kick(Engine::Vector3(1.0f, 0.0f, 0.0f));
    const double t0 = Engine::Time::UnscaledTime();
    auto until = [&](double i_Seconds)
    {
        while (Engine::Time::UnscaledTime() - t0 < i_Seconds - 1e-6)
            Frames(1);
    };
    EXPECT_TRUE(bot.IsKicked());
    EXPECT_FALSE(bot.IsRecoveredAfterKick());
    EXPECT_FALSE(bot.IsRunning());
    EXPECT_TRUE(ragdoll.IsArticulated());
    EXPECT_FLOAT_EQ(ragdoll.MuscleWeight(), gameplay.MuscleWeightOnKick);
    EXPECT_FLOAT_EQ(ragdoll.PinWeight(), 0.0f);

    // Lying: a second kick would restart the wait if it counted.
    until(0.5);
    bot.Kick(Engine::Vector3(-1.0f, 0.0f, 0.0f));
    until(gameplay.KickGetUpDuration - 0.05);
    EXPECT_TRUE(bot.IsKicked());
    until(gameplay.KickGetUpDuration + 0.05);
    EXPECT_FALSE(bot.IsKicked());
    EXPECT_FALSE(bot.IsRecoveredAfterKick());
    EXPECT_GT(ragdoll.MuscleWeight(), 0.0f);

    // Getting up: now a kick counts again, and the wait starts over.
    until(gameplay.KickGetUpDuration + 0.3);
    bot.Kick(Engine::Vector3(0.0f, 0.0f, 1.0f));
    const double t1 = Engine::Time::UnscaledTime() - t0;
    EXPECT_TRUE(bot.IsKicked());
    EXPECT_FLOAT_EQ(ragdoll.MuscleWeight(), gameplay.MuscleWeightOnKick);
    until(t1 + gameplay.KickGetUpDuration + gameplay.MuscleRecoverSpeed + 0.1);
    EXPECT_TRUE(bot.IsRecoveredAfterKick());
    EXPECT_FALSE(ragdoll.IsArticulated());
    EXPECT_FLOAT_EQ(ragdoll.MuscleWeight(), reference);
    EXPECT_FLOAT_EQ(ragdoll.PinWeight(), reference);
    EXPECT_TRUE(bot.IsRunning());
    EXPECT_TRUE(OnSomeTarget(Level(), bot.TargetPosition(), Config().Levels.DistanceBetweenPlatforms / 2.0f));
}

// Past the budget of articulated dolls a kicked bot tumbles as one body, drawn in the pose it fell
// in; its animation goes on once it stands.
TEST_F(CharacterFixture, BotFallingAsOneBodyKeepsItsPoseUntilItStands)
{
    SetGrid(3, 3);
    SetBots(1);
    Load();
    Start();
    m_Physics->SetArticulatedRagdollBudget(0);
    Bot& bot = BotAt(0);
    Place(bot, Engine::Vector3(5.0f, 0.0f, 0.0f));
    Frames(1);
    bot.Kick(Engine::Vector3(1.0f, 0.0f, 0.0f));
    Frames(2);
    ASSERT_TRUE(bot.GetRagdoll()->IsFallingAsOneBody());
    Engine::Animator& animator = *bot.GetAnimator();
    EXPECT_TRUE(animator.IsHeld());
    const Engine::Transform& arm =
        Engine::HumanoidRig::FindBone(bot.GetRagdoll()->GetGameObject(), Engine::eHumanoidBone::UpperArmL)
            ->GetTransform();
    const Engine::Quaternion fallen = arm.LocalRotation();
    Frames(20);
    EXPECT_EQ(arm.LocalRotation(), fallen);

    const auto& gameplay = Config().GamePlay;
    Frames(static_cast<int>((gameplay.KickGetUpDuration + gameplay.MuscleRecoverSpeed) * 60.0f) + 10);
    EXPECT_TRUE(bot.IsRecoveredAfterKick());
    EXPECT_FALSE(bot.GetRagdoll()->IsFallingAsOneBody());
    EXPECT_FALSE(animator.IsHeld());
}

// Bots far from the camera are posed every other frame, near ones every frame.
TEST_F(CharacterFixture, FarBotsArePosedEveryOtherFrame)
{
    SetGrid(9, 9);
    SetBots(2);
    Load();
    Start();
    auto* cameras = KestruneSDKSlim::CameraManager::Instance();
    ASSERT_NE(cameras->MainCamera(), nullptr);
    const Engine::Vector3 eye = cameras->MainCamera()->GetTransform().Position();
    Bot& near = BotAt(0);
    Bot& far = BotAt(1);
    const float reach = Bot::k_FullRateAnimationDistance;
    Place(near, Engine::Vector3(eye.x, 0.0f, eye.z));
    Place(far, Engine::Vector3(eye.x + reach + 5.0f, 0.0f, eye.z));
    Frames(2);
    EXPECT_EQ(near.GetAnimator()->FrameInterval(), 1);
    EXPECT_EQ(far.GetAnimator()->FrameInterval(), 2);
}

// A running player's kick volume reaching a standing bot lays the bot down and pushes it away;
// the bot, not running, kicks nobody back.
TEST_F(CharacterFixture, RunningIntoAStandingBotKicksIt)
{
    SetGrid(3, 3);
    SetBots(1);
    Config().GamePlay.BotMoveSpeed = {0.0f, 0.0f};
    Config().GamePlay.KickForceRange = {2.0f, 2.0f};
    Load();
    Start(0.3f);
    Bot& bot = BotAt(0);
    bot.StopMoving();
    Place(bot, Engine::Vector3(2.5f, 0.0f, 0.0f));
    Place(Player(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    Frames(1);

    const Engine::Vector2 press(500.0f, 700.0f);
    Engine::Pointer::Press(press);
    Engine::Pointer::MoveTo(press + Engine::Vector2(200.0f, 0.0f));
    for (int i = 0; i < 60 && !bot.IsKicked(); ++i)
        Frames(1);
    Engine::Pointer::Release();
    ASSERT_TRUE(bot.IsKicked());
    EXPECT_FALSE(Player().IsKicked());
    const float before = GridPosition(bot).x;
    Seconds(0.3f);
    EXPECT_GT(GridPosition(bot).x, before);
}

struct FallCase
{
    const char* Name;
    bool DuringRed;
};

class KnockedOff : public CharacterFixture, public ::testing::WithParamInterface<FallCase>
{
};

// Kicked off the edge, a bot falls into the water: it dies once, asks to die once, and the level
// counts it, in green as in red.
TEST_P(KnockedOff, DiesOnceAndIsCounted)
{
    SetGrid(3, 3);
    SetBots(2);
    Config().GamePlay.KickForceRange = {15.0f, 15.0f};
    Config().GamePlay.ShootDelay = 20.0f;
    Load();
    DisableKicks();
    DeathRequests requests;
    Start();
    if (GetParam().DuringRed)
        while (!Level().IsRed())
            Frames(1);
    Bot& bot = BotAt(0);
    Place(bot, Engine::Vector3(6.5f, 0.0f, 0.0f));
    Frames(1);
    bot.Kick(Engine::Vector3(1.0f, 0.0f, 0.0f));
    Seconds(2.5f);

    EXPECT_TRUE(bot.IsDead());
    EXPECT_LT(GridPosition(bot).y, -2.0f);
    EXPECT_EQ(requests.CountFor(bot), 1);
    EXPECT_EQ(Level().KilledBotsNumber(), 1);
    EXPECT_FALSE(BotAt(1).IsDead());
    EXPECT_FALSE(Player().IsComplete());
}

INSTANTIATE_TEST_SUITE_P(Table, KnockedOff,
                         ::testing::Values(FallCase{"Green", false}, FallCase{"Red", true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });
} // namespace CharacterTests
