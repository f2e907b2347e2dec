// The human model of the self-playing runs on the character tests' fixture: the real scene, the
// real characters and the real pointer input.
#include "../game/gameplay/characters/CharacterFixture.h"
#include "ProcessServices.h"
#include "app/headless/Finger.h"
#include "app/headless/HumanAutoplay.h"
#include "engine/core/Pointer.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace CharacterTests
{
using StillStanding::HumanAutoplay;

class HumanAutoplayTest : public CharacterFixture
{
protected:
    // The finger as the game sees it after one frame.
    struct Touch
    {
        bool IsDown = false;
        Engine::Vector2 At{0.0f};
        bool operator==(const Touch&) const = default;
    };

    // A 3 x 3 grid; the first green lasts i_GreenSeconds and its targets light i_LitBefore seconds
    // before it ends.
    void Arrange(int i_Bots, float i_GreenSeconds, float i_LitBefore)
    {
        SetGrid(3, 3);
        SetBots(i_Bots);
        Config().GamePlay.GreenLightDuration = {i_GreenSeconds, i_GreenSeconds};
        Config().Customization.PlatformParameters.GreenHighlightAppearDelay = i_LitBefore;
        Load();
    }

    HumanAutoplay& AddHuman(uint64_t i_Seed)
    {
        return m_World->Scenes->ActiveScene().CreateObject("Human").AddComponent<HumanAutoplay>(i_Seed);
    }

    bool TargetsLit()
    {
        return Level().GreenHighlightMaterial()->MainColor() != Level().BlockMaterial()->MainColor();
    }

    // Frame by frame from the level's start.
    std::vector<Touch> Play(float i_Seconds)
    {
        std::vector<Touch> touches;
        Game().StartGame();
        for (int frame = 0; frame < static_cast<int>(i_Seconds * 60.0f); ++frame)
        {
            Frames(1);
            touches.push_back({Engine::Pointer::IsDown(), Engine::Pointer::Position()});
        }
        return touches;
    }
};

TEST_F(HumanAutoplayTest, SameSeedPlaysTheSameFingerAnotherSeedAnother)
{
    const auto trace = [this](uint64_t i_Seed)
    {
        TearDown();
        SetUp();
        Arrange(3, 4.0f, 2.5f);
        AddHuman(i_Seed);
        return Play(12.0f);
    };
    const std::vector<Touch> first = trace(5);
    ASSERT_TRUE(std::any_of(first.begin(), first.end(), [](const Touch& t) { return t.IsDown; }))
        << "the finger never went down";
    EXPECT_TRUE(first == trace(5));
    EXPECT_FALSE(first == trace(6));
}

// Nothing before the targets light; then the first touch comes a reaction after a look that saw
// them, and looks come a few times a second. Each seed draws its own reaction.
TEST_F(HumanAutoplayTest, WaitsForTheTargetsAndReactsWithinAPersonsTime)
{
    constexpr float k_Frame = 1.0f / 60.0f;
    std::set<int> reactionFrames;
    for (uint64_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        Arrange(0, 8.0f, 2.0f);
        HumanAutoplay& human = AddHuman(seed);
        const HumanAutoplay::Traits& person = human.Person;
        Game().StartGame();
        const Engine::Vector2 untouched = Engine::Pointer::Position();
        double litAt = -1.0, touchedAt = -1.0;
        int looksAtLit = 0;
        while (touchedAt < 0.0 && Engine::Time::UnscaledTime() < 10.0)
        {
            Frames(1);
            const bool touched = Engine::Pointer::IsDown() || Engine::Pointer::Position() != untouched;
            if (litAt < 0.0)
            {
                ASSERT_FALSE(touched) << "the finger moved before the targets lit";
                if (TargetsLit())
                {
                    litAt = Engine::Time::UnscaledTime();
                    looksAtLit = human.Looks();
                }
            }
            else if (touched)
                touchedAt = Engine::Time::UnscaledTime();
        }
        ASSERT_GT(litAt, 0.0);
        ASSERT_GT(touchedAt, 0.0) << "never reacted";
        // Six seconds of waiting on a still screen.
        EXPECT_GE(looksAtLit, static_cast<int>(6.0f * person.LookRateMin) - 1);
        EXPECT_LE(looksAtLit, static_cast<int>(6.0f * person.LookRateMax) + 1);
        const double reaction = touchedAt - litAt;
        EXPECT_GE(reaction, person.ReactionMin);
        EXPECT_LE(reaction, 1.0f / person.LookRateMin + person.ReactionMax + 3.0f * k_Frame);
        reactionFrames.insert(static_cast<int>(reaction * 60.0 + 0.5));
    }
    EXPECT_GT(reactionFrames.size(), 2u) << "the reaction times do not vary";
}

// With no one in the way the person reaches a lit target in time and survives the red, on any
// window shape: the finger's press and drag follow the screen.
TEST_F(HumanAutoplayTest, ReachesALitTargetBeforeRedOnEveryScreenShape)
{
    struct Shape
    {
        int Width, Height;
    };
    for (const Shape shape : {Shape{1080, 1920}, Shape{960, 540}, Shape{360, 640}})
        for (uint64_t seed = 1; seed <= 3; ++seed)
        {
            SCOPED_TRACE(std::to_string(shape.Width) + "x" + std::to_string(shape.Height) + " seed " +
                         std::to_string(seed));
            TearDown();
            SetUp();
            Engine::Screen::Set(shape.Width, shape.Height, 0.0f);
            Arrange(0, 4.0f, 2.5f);
            AddHuman(seed);
            Play(4.0f + 1.0f);
            EXPECT_TRUE(Level().IsRed());
            EXPECT_FALSE(Player().IsDead());
            EXPECT_TRUE(Level().IsOnCorrectPlatform(Player()));
        }
}

TEST(Finger, PressesInsideTheScreenAndDeflectsTheJoystickFullyOnEveryShape)
{
    struct Shape
    {
        int Width, Height;
        float Drag;
    };
    // The shipped joystick radius, 120 pixels, bounds the drag from below.
    const Shape shapes[] = {
        {1080, 1920, 200.0f}, {2160, 3840, 400.0f}, {960, 540, 150.0f}, {360, 640, 150.0f}};
    ResetProcessServices();
    KestruneSDKSlim::GameConfig::Provide(std::make_unique<KestruneSDKSlim::GameConfig>());
    KestruneSDKSlim::GameConfig::Instance()->Input.Joystick.Radius = 120.0f;
    StillStanding::Finger finger;
    for (const Shape& shape : shapes)
    {
        Engine::Screen::Set(shape.Width, shape.Height, 0.0f);
        const Engine::Vector2 at = finger.PressPoint();
        EXPECT_NEAR(at.x, 0.5f * static_cast<float>(shape.Width), 0.5f) << shape.Width;
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, 0.5f * static_cast<float>(shape.Height)) << "under a thumb";
        EXPECT_NEAR(finger.DragPixels(), shape.Drag, 0.5f) << shape.Width << "x" << shape.Height;
    }
    ResetProcessServices();
}
} // namespace CharacterTests
