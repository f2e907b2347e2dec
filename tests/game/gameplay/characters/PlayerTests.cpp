#include "CharacterFixture.h"
#include "CharacterFixtureSupport.h"
#include "RaiseCheck.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "game/gameplay/cameras/CameraSwitcher.h"

#include <cmath>

#include <gtest/gtest.h>

namespace CharacterTests
{
using KestruneSDKSlim::CameraSwitcher;
using KestruneSDKSlim::eGameState;
using KestruneSDKSlim::GameManagerBase;
using KestruneSDKSlim::Player;

static_assert(!Raisable<decltype(KestruneSDKSlim::Character::OnDie()), KestruneSDKSlim::Character&>);
static_assert(!Raisable<decltype(Player::OnStartRunning())>);
static_assert(!Raisable<decltype(Player::OnStopRunning())>);

namespace
{
bool IsLive(CameraSwitcher::eCameraType i_Type)
{
    return CameraSwitcher::Instance()->GetCamera(i_Type)->IsEnabled();
}

Engine::Vector3 FlatVelocity(const KestruneSDKSlim::Character& i_Character)
{
    const Engine::Vector3 v = i_Character.Body()->Velocity();
    return Engine::Vector3(v.x, 0.0f, v.z);
}
} // namespace

struct SteerCase
{
    const char* Name;
    Engine::Vector2 Drag; // pixels from the press point, screen axes (x right, y up)
};

class PointerSteering : public CharacterFixture, public ::testing::WithParamInterface<SteerCase>
{
};

// The finger's drag sets the joystick; the player runs along it (screen right is +x, screen up is
// +z) at the ramped top speed, and brakes to a stop when the finger lifts.
TEST_P(PointerSteering, RunsAlongTheJoystickAndStopsOnRelease)
{
    SetGrid(5, 5);
    SetBots(0);
    Load();
    EventCount started(Player::OnStartRunning());
    EventCount stopped(Player::OnStopRunning());
    Start();

    const Engine::Vector2 press(500.0f, 700.0f);
    Engine::Pointer::MoveTo(press);
    Engine::Pointer::Press(press);
    Engine::Pointer::MoveTo(press + GetParam().Drag);
    Seconds(1.0f);

    const Engine::Vector2 drag = glm::normalize(GetParam().Drag);
    const Engine::Vector3 expected(drag.x, 0.0f, drag.y);
    const Engine::Vector3 velocity = FlatVelocity(Player());
    const float top = Config().GamePlay.MoveSpeed.Max;
    EXPECT_TRUE(Player().IsRunning());
    EXPECT_NEAR(glm::length(velocity), top, 0.05f * top);
    EXPECT_GT(glm::dot(glm::normalize(velocity), expected), 0.99f);
    EXPECT_GT(glm::dot(Player().Body()->GetTransform().Forward(), expected), 0.99f);
    EXPECT_TRUE(IsLive(CameraSwitcher::eCameraType::MoveCamera));

    Engine::Pointer::Release();
    Seconds(Config().GamePlay.StopDuration.Max + 0.1f);
    EXPECT_FALSE(Player().IsRunning());
    EXPECT_LT(glm::length(FlatVelocity(Player())), 0.05f);
    EXPECT_TRUE(IsLive(CameraSwitcher::eCameraType::StandCamera));
    EXPECT_EQ(started.Count, 1);
    EXPECT_EQ(stopped.Count, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, PointerSteering,
                         ::testing::Values(SteerCase{"Right", {200.0f, 0.0f}},
                                           SteerCase{"Up", {0.0f, 200.0f}},
                                           SteerCase{"DownLeft", {-150.0f, -150.0f}}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// Held at the joystick's centre the player runs nowhere; before the level starts it is frozen.
TEST_F(CharacterFixture, PlayerSpeedFollowsTheDeflectionAndStartWaitsForTheLevel)
{
    SetGrid(3, 3);
    SetBots(0);
    Load();
    const Engine::Vector2 press(500.0f, 700.0f);
    Engine::Pointer::Press(press);
    Frames(10);
    EXPECT_FALSE(Player().IsRunning());
    Engine::Pointer::Release();

    Start();
    // Nothing deflects the joystick: the run goes nowhere.
    Engine::Pointer::Press(press);
    Engine::Pointer::MoveTo(press);
    Seconds(0.5f);
    EXPECT_TRUE(Player().IsRunning());
    EXPECT_LT(glm::length(FlatVelocity(Player())), 0.05f);
    Engine::Pointer::Release();
}

struct FailCase
{
    const char* Name;
    bool ByFall;
};

class PlayerFailure : public CharacterFixture, public ::testing::WithParamInterface<FailCase>
{
};

// Shot or drowned, the player ends the level as lost, once, with the game-over camera.
TEST_P(PlayerFailure, EndsTheLevelOnce)
{
    SetGrid(3, 3);
    SetBots(0);
    Load();
    EventCount failed(GameManagerBase::OnLevelFailedNoContinue());
    EventCount failedWithContinue(GameManagerBase::OnLevelFailed());
    Start();
    if (GetParam().ByFall)
        Place(Player(), Engine::Vector3(12.0f, 1.0f, 0.0f));
    Seconds(GetParam().ByFall ? 2.0f : 10.0f);

    EXPECT_TRUE(Player().IsDead());
    EXPECT_TRUE(Player().IsBlockMove);
    EXPECT_EQ(Game().GameState, eGameState::GameOver);
    EXPECT_EQ(failed.Count, 1);
    EXPECT_EQ(failedWithContinue.Count, 0);
    EXPECT_TRUE(IsLive(CameraSwitcher::eCameraType::GameOver));
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFailure,
                         ::testing::Values(FailCase{"Shot", false}, FailCase{"Fall", true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

struct CompleteCase
{
    const char* Name;
    // What happens half a second into the wait before the sequence.
    enum class eDuringWait
    {
        Nothing,
        Shot,
        Fall,
    } DuringWait;
};

class CompletionSequence : public CharacterFixture, public ::testing::WithParamInterface<CompleteCase>
{
};

// The last bot's death: one second later the player freezes, faces the camera and dances, and
// 1.5 seconds after that the level is complete. Once accepted, shots no longer kill; a fall in the
// wait still loses the level, and then the sequence does not go on.
TEST_P(CompletionSequence, FollowsTheLastBotsDeath)
{
    using eDuringWait = CompleteCase::eDuringWait;
    SetGrid(3, 3);
    SetBots(1);
    Load();
    EventCount completed(GameManagerBase::OnLevelCompleted());
    EventCount failed(GameManagerBase::OnLevelFailedNoContinue());
    Start();
    BotAt(0).FallToWater();
    ASSERT_TRUE(Player().IsComplete());
    const double t0 = Engine::Time::UnscaledTime();
    auto until = [&](double i_Seconds)
    {
        while (Engine::Time::UnscaledTime() - t0 < i_Seconds - 1e-6)
            Frames(1);
    };

    until(0.5);
    if (GetParam().DuringWait == eDuringWait::Shot)
        Player().DieByShoot(Engine::Vector3(0.0f, 0.0f, -1.0f));
    if (GetParam().DuringWait == eDuringWait::Fall)
        Player().FallToWater();
    until(0.98);
    if (GetParam().DuringWait == eDuringWait::Fall)
    {
        Seconds(3.0f);
        EXPECT_EQ(failed.Count, 1);
        EXPECT_EQ(completed.Count, 0);
        EXPECT_EQ(Game().GameState, eGameState::GameOver);
        return;
    }

    EXPECT_FALSE(Player().IsDead());
    EXPECT_FALSE(Player().IsBlockMove);
    until(1.02);
    EXPECT_TRUE(Player().IsBlockMove);
    EXPECT_TRUE(IsLive(CameraSwitcher::eCameraType::LevelComplete));
    EXPECT_EQ(Player().GetAnimator()->CurrentStateName(), "Dance");
    until(1.45);
    const Engine::Vector3 facing = Player().Body()->GetTransform().Forward();
    EXPECT_NEAR(facing.z, -1.0f, 1e-3f);
    until(2.48);
    EXPECT_EQ(completed.Count, 0);
    EXPECT_EQ(Game().GameState, eGameState::Playing);
    until(2.52);
    EXPECT_EQ(completed.Count, 1);
    EXPECT_EQ(Game().GameState, eGameState::Finished);
    EXPECT_EQ(failed.Count, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CompletionSequence,
                         ::testing::Values(CompleteCase{"Undisturbed", CompleteCase::eDuringWait::Nothing},
                                           CompleteCase{"ShotInTheWait", CompleteCase::eDuringWait::Shot},
                                           CompleteCase{"FallInTheWait", CompleteCase::eDuringWait::Fall}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });
} // namespace CharacterTests
