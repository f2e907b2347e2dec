/*
 * Checks the pieces of the arena one at a time: a platform's marks, placement and fall, the light
 * indicator's bar and icons, the fade of the red area and the turning of the doll. The tests stand
 * on LevelFixture, which loads a level and gives access to its configuration and objects. The grid
 * size is set before Load(), while the other settings are changed afterwards and before the call
 * that uses them. Timed tests then advance the game with Seconds() and take samples at moments
 * where the expected value can be worked out from the configured durations.
 */
#include "game/gameplay/level/LevelFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/gameplay/arena/Doll.h"
#include "game/gameplay/arena/LightIndicator.h"
#include "game/gameplay/arena/RedArea.h"
#include "game/util/animators/Rotator.h"

#include <cmath>

#include <gtest/gtest.h>

namespace ArenaTests
{
using KestruneSDKSlim::LightIndicator;
using KestruneSDKSlim::Platform;
using LevelTests::LevelFixture;

// One row of the role table: two inputs, then the looks they must lead to. The red switch matters
// only to a platform that is not a target, so both rows with Highlight set expect the same green
// material and target mark.
struct HighlightCase
{
    const char* Name;
    bool UseRedHighlight;
    bool Highlight;
    const char* ExpectedMaterial;
    bool TargetMark;
    bool WrongMark;
};

// Uses WithParamInterface and not TestWithParam, because LevelFixture already derives from
// ::testing::Test and the latter would bring in that base a second time.
class PlatformHighlight : public LevelFixture, public ::testing::WithParamInterface<HighlightCase>
{
};

// Each role wears its material and its own mark (a ring on a target, a cross on a red platform),
// so the role shows without its colour; a platform placed anew has no mark until it gets a role.
TEST_P(PlatformHighlight, WearsTheMaterialAndTheMarkOfItsRole)
{
    const HighlightCase& c = GetParam();
    // A grid of one cell leaves a single platform, so front() is sure to be the one under test.
    SetGrid(1, 1);
    Load();
    // Changed after the level has loaded, so the switch must be read when SetHighlight() runs.
    Config().Customization.PlatformParameters.IsUseRedHighliight = c.UseRedHighlight;
    Platform& platform = *Level().Platforms().front();
    ASSERT_NE(platform.TargetMark(), nullptr);
    ASSERT_NE(platform.WrongMark(), nullptr);
    platform.SetHighlight(c.Highlight);
    EXPECT_EQ(platform.IsTarget(), c.Highlight);
    ASSERT_NE(platform.PlatformRenderer()->SharedMaterial(), nullptr);
    EXPECT_EQ(platform.PlatformRenderer()->SharedMaterial()->Name(), c.ExpectedMaterial);
    EXPECT_EQ(platform.TargetMark()->ActiveSelf(), c.TargetMark);
    EXPECT_EQ(platform.WrongMark()->ActiveSelf(), c.WrongMark);

    platform.Initlialize(0.0f, 0.0f);
    EXPECT_FALSE(platform.TargetMark()->ActiveSelf());
    EXPECT_FALSE(platform.WrongMark()->ActiveSelf());
}

// The lambda names each instance after its row, which makes a failure readable. GoogleTest
// requires these names to be unique, non-empty and made of letters, digits or underscores, so a
// new row needs such a Name.
INSTANTIATE_TEST_SUITE_P(
    Roles, PlatformHighlight,
    ::testing::Values(
        HighlightCase{"Target", true, true, StillStanding::k_GreenHighlightMaterialName, true, false},
        HighlightCase{"TargetWithoutRed", false, true, StillStanding::k_GreenHighlightMaterialName, true,
                      false},
        HighlightCase{"OtherWithRed", true, false, StillStanding::k_RedHighlightMaterialName, false, true},
        // Red highlighting off: a non-target looks like an ordinary platform.
        HighlightCase{"OtherWithoutRed", false, false, StillStanding::k_BlockMaterialName, false, false}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// The marks are flat shapes of their own (a ring, a cross) lying just above the standing surface
// inside the platform's square, in the shared mark materials the level manager lights.
TEST_F(LevelFixture, PlatformMarksAreARingAndACrossOnTheSurface)
{
    SetGrid(1, 1);
    Load();
    const Platform& platform = *Level().Platforms().front();
    // The model's square is the platform's surface.
    const float side = platform.PlatformRenderer()->GetGameObject().GetTransform().LocalScale().x;
    EXPECT_EQ(platform.PlatformRenderer()->GetGameObject().Name(), "Model");
    struct Mark
    {
        const Engine::GameObject* Object;
        const char* Mesh;
        Engine::Material* Material;
        // The mark's width as a fraction of the platform's side.
        float Share;
    };
    const auto& signals = Config().Signals;
    for (const Mark& mark :
         {Mark{platform.TargetMark(), "Ring", Level().TargetMarkMaterial(), signals.TargetMarkSize},
          Mark{platform.WrongMark(), "Cross", Level().WrongMarkMaterial(), signals.WrongMarkSize}})
    {
        SCOPED_TRACE(mark.Mesh);
        ASSERT_NE(mark.Object, nullptr);
        ASSERT_NE(mark.Material, nullptr);
        ASSERT_NE(mark.Object->GetComponent<Engine::MeshFilter>(), nullptr);
        EXPECT_EQ(mark.Object->GetComponent<Engine::MeshFilter>()->Mesh, mark.Mesh);
        ASSERT_NE(mark.Object->GetComponent<Engine::MeshRenderer>(), nullptr);
        // Compares addresses, not looks: a private copy of the material would appear the same but
        // miss the changes made to the shared one.
        EXPECT_EQ(mark.Object->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), mark.Material);
        const Engine::Vector3 local = mark.Object->GetTransform().LocalPosition();
        // The mark must sit above 0 so the surface does not cover it, and below 0.05 so it still
        // seems to lie on the platform.
        EXPECT_GT(local.y, 0.0f);
        EXPECT_LT(local.y, 0.05f);
        const Engine::Vector3 scale = mark.Object->GetTransform().LocalScale();
        // Equal scales in x and z keep the mark from being stretched. Its size follows the
        // platform, so a share of 0.5 on a side of 2 would give a scale of 1.
        EXPECT_NEAR(scale.x, scale.z, 1e-6f);
        EXPECT_NEAR(scale.x, mark.Share * side, 1e-4f);
    }
}

TEST_F(LevelFixture, PlatformPlacementFallAndReset)
{
    SetGrid(1, 1);
    Load();
    Platform& platform = *Level().Platforms().front();
    // Tilted beforehand, so the identity rotation checked below can only come from Initlialize().
    platform.GetTransform().SetRotation(glm::angleAxis(0.5f, Engine::Vector3(1, 0, 0)));
    platform.Initlialize(3.0f, -7.0f);
    EXPECT_EQ(platform.GetTransform().Position(), Engine::Vector3(3.0f, 0.0f, -7.0f));
    EXPECT_EQ(platform.StartPosition(), Engine::Vector3(3.0f, 0.0f, -7.0f));
    EXPECT_EQ(platform.GetTransform().Rotation(), Engine::k_QuaternionIdentity);
    ASSERT_NE(platform.GetRigidbody(), nullptr);
    EXPECT_TRUE(platform.GetRigidbody()->IsKinematic());
    EXPECT_FALSE(platform.IsTarget());

    platform.SetHighlight(true);
    platform.FallIfNotTarget();
    EXPECT_TRUE(platform.GetRigidbody()->IsKinematic()); // a target holds its place

    platform.SetHighlight(false);
    platform.FallIfNotTarget();
    // Giving up the kinematic flag is what lets the platform fall, since gravity does not move a
    // kinematic body.
    EXPECT_FALSE(platform.GetRigidbody()->IsKinematic());
    // Sets up a fall already under way, 2 units down and tipped over, without having to simulate
    // it.
    platform.GetTransform().SetPosition(Engine::Vector3(3.0f, -2.0f, -7.0f));
    platform.GetTransform().SetRotation(glm::angleAxis(0.3f, Engine::Vector3(0, 0, 1)));

    // Ends the fall and rights the platform but leaves it at y -2; bringing it back up to the
    // board takes another Initlialize().
    platform.ResetIfNotTarget();
    EXPECT_TRUE(platform.GetRigidbody()->IsKinematic());
    EXPECT_EQ(platform.GetTransform().Rotation(), Engine::k_QuaternionIdentity);
    EXPECT_FLOAT_EQ(platform.GetTransform().Position().y, -2.0f); // the position stays
    EXPECT_FALSE(platform.IsTarget());

    // The second argument alone decides the role here, as the image name is an arbitrary one.
    platform.SetImage("anything", true);
    EXPECT_TRUE(platform.IsTarget());
}

// An indicator laid out as the game screen has it.
class LightIndicatorTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        Load();
        Engine::Scene& scene = m_World->Scenes->ActiveScene();
        Engine::GameObject& root = scene.CreateObject("LightIndicator");
        m_Red = &scene.CreateObject(LightIndicator::k_RedImageName, &root).AddComponent<Engine::Image>();
        Engine::GameObject& marks = scene.CreateObject(LightIndicator::k_ExclamationMarksName, &root);
        scene.CreateObject("Mark 1", &marks).AddComponent<Engine::Image>();
        scene.CreateObject("Mark 2", &marks).AddComponent<Engine::Image>();
        scene.CreateObject(LightIndicator::k_GreenLightTextName, &root);
        scene.CreateObject(LightIndicator::k_RedLightTextName, &root);
        scene.CreateObject(LightIndicator::k_GreenLightIconName, &root);
        scene.CreateObject(LightIndicator::k_RedLightIconName, &root);
        // Added last, because the component is handed no references: it has to find its parts
        // among the named children, which must exist by then.
        m_Indicator = &root.AddComponent<LightIndicator>();
        // With linear easing the fill is proportional to time, so the samples in the tests can be
        // worked out by hand.
        Config().GamePlay.FillEase = Engine::eEase::Linear;
    }

    // Covers the texts, icons and marks of the green state, which must look the same after
    // StartGreen() and after an enable. The fill is left to the callers because it depends on the
    // time passed.
    void ExpectGreen()
    {
        EXPECT_TRUE(m_Indicator->GreenLightText()->ActiveSelf());
        EXPECT_FALSE(m_Indicator->RedLightText()->ActiveSelf());
        EXPECT_TRUE(m_Indicator->GreenLightIcon()->ActiveSelf());
        EXPECT_FALSE(m_Indicator->RedLightIcon()->ActiveSelf());
        for (const Engine::Image* mark : m_Indicator->ExclamationMarks())
            EXPECT_FALSE(mark->GetGameObject().ActiveSelf());
    }

    Engine::Image* m_Red = nullptr;
    LightIndicator* m_Indicator = nullptr;
};

TEST_F(LightIndicatorTest, GreenFillEndsWithThePhaseWhateverTheStartPercent)
{
    struct Sample
    {
        float At;
        float Fill;
    };
    struct Case
    {
        float StartPercent;
        std::vector<Sample> Samples;
    };
    // The phase lasts 2 s and the fill runs from StartPercent of it to its end. At 0.5 it runs
    // from 1 s to 2 s, so 1.5 s reads 0.5; at 0 it takes the whole phase, so 1 s reads 0.5; at 1
    // no time is left and 1.9 s still reads 0.
    const Case cases[] = {
        {0.5f, {{0.5f, 0.0f}, {1.5f, 0.5f}, {2.05f, 1.0f}}},
        {0.0f, {{0.0f, 0.0f}, {1.0f, 0.5f}, {2.05f, 1.0f}}}, // fills from the start
        {1.0f, {{1.9f, 0.0f}, {2.05f, 1.0f}}},               // jumps to full at the end
    };
    for (const Case& c : cases)
    {
        Config().GamePlay.StartFillingPercent = c.StartPercent;
        // Red leaves the bar full, so the first sample of 0 shows that StartGreen() empties it.
        m_Indicator->StartRed(1.0f);
        m_Indicator->StartGreen(2.0f);
        ExpectGreen();
        float now = 0.0f;
        for (const Sample& sample : c.Samples)
        {
            // Samples are given from the start of the phase while Seconds() moves on by a
            // difference: 0.5 and then 1.5 become steps of 0.5 and 1.0.
            Seconds(sample.At - now);
            now = sample.At;
            EXPECT_NEAR(m_Red->FillAmount, sample.Fill, 0.02f)
                << "start " << c.StartPercent << " at " << sample.At;
        }
    }
}

TEST_F(LightIndicatorTest, RedShowsItsIconTheMarksAndAFullBarEnableResets)
{
    // No phase has been started yet, so this is the state the component takes on by itself when
    // enabled.
    ExpectGreen();
    EXPECT_FLOAT_EQ(m_Red->FillAmount, 0.0f);
    m_Indicator->StartGreen(4.0f);
    Seconds(3.0f);
    // Cuts a green phase of 4 s short at 3 s. A fill left running would go on writing the bar
    // during the 2 s that follow.
    m_Indicator->StartRed(2.0f);
    EXPECT_FLOAT_EQ(m_Red->FillAmount, 1.0f);
    EXPECT_FALSE(m_Indicator->GreenLightText()->ActiveSelf());
    EXPECT_TRUE(m_Indicator->RedLightText()->ActiveSelf());
    EXPECT_FALSE(m_Indicator->GreenLightIcon()->ActiveSelf());
    EXPECT_TRUE(m_Indicator->RedLightIcon()->ActiveSelf());
    for (const Engine::Image* mark : m_Indicator->ExclamationMarks())
        EXPECT_TRUE(mark->GetGameObject().ActiveSelf());
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(m_Red->FillAmount, 1.0f); // the green fill was stopped

    m_Indicator->GetGameObject().SetActive(false);
    m_Indicator->GetGameObject().SetActive(true);
    ExpectGreen();
    EXPECT_FLOAT_EQ(m_Red->FillAmount, 0.0f);
}

TEST_F(LevelFixture, RedAreaShowCycleAndEnableReset)
{
    Load();
    auto& game = Config().Customization.GameParameters;
    // From Show() the area waits until 0.1 s, fades in until 0.3 s, holds, and fades out from 0.9
    // s to 1.1 s. The rotate duration of 1.0 spans the whole cycle including both fades, which
    // leaves 0.6 s for the hold.
    game.RedAreaAppearDelay = 0.1f;
    game.RedAreaAppearDuration = 0.2f;
    game.RedAreaRotateDuration = 1.0f;
    game.RedAreaDisappearDuration = 0.2f;
    game.RedAreaFade = 0.5f;
    KestruneSDKSlim::RedArea& area = *Level().Billboard()->RedArea();
    ASSERT_NE(area.Sprite(), nullptr);
    EXPECT_FLOAT_EQ(area.Sprite()->Alpha(), 0.0f);

    area.Show();
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(area.Sprite()->Alpha(), 0.0f);
    Seconds(0.4f); // shown: delay and fade-in done, holding
    EXPECT_NEAR(area.Sprite()->Alpha(), 0.5f, 1e-4f);
    // Now at 0.8 s, still before the fade-out. A hold that was too short would already show here
    // as a lower alpha.
    Seconds(0.35f);
    EXPECT_NEAR(area.Sprite()->Alpha(), 0.5f, 1e-4f);
    Seconds(0.4f); // delay + the whole cycle has passed
    EXPECT_NEAR(area.Sprite()->Alpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(area.IsShowing());

    area.Show();
    // Stops in the middle of the hold, where the alpha is 0.5, so the 0 read after enabling comes
    // from the reset and not from a finished cycle.
    Seconds(0.5f);
    area.GetGameObject().SetActive(false);
    area.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(area.Sprite()->Alpha(), 0.0f);
    EXPECT_FALSE(area.IsShowing());
    EXPECT_FLOAT_EQ(area.Sprite()->Tint.r, 0.9f); // the colour stays, only the alpha goes
}

// Away from the players during green; for red it turns to face them over RedAreaRotateDuration.
TEST_F(LevelFixture, DollTurnsToThePlayersForRedAndAwayForGreen)
{
    Load();
    KestruneSDKSlim::Doll& doll = *Level().Billboard()->Doll();
    const float turn = Config().Customization.GameParameters.RedAreaRotateDuration;
    auto facing = [&doll] { return doll.GetTransform().Forward().z; };
    doll.StartGreen();
    Frames(2);
    // The animator parameter and the rotator must carry the same duration, or the animation and
    // the turn would end at different times.
    EXPECT_FLOAT_EQ(doll.GetAnimator()->GetFloat(KestruneSDKSlim::Doll::k_TurnDurationParameter), turn);
    ASSERT_NE(doll.GetRotator(), nullptr);
    EXPECT_FLOAT_EQ(doll.GetRotator()->Duration, turn);
    EXPECT_GT(facing(), 0.99f); // toward the board, away from the grid at -z

    doll.StartRed();
    // Half-way, the two bounds show a turn under way and not a jump. No exact angle is expected,
    // so the easing can change without breaking the test.
    Seconds(turn / 2.0f);
    EXPECT_GT(facing(), -0.99f);
    EXPECT_LT(facing(), 0.99f);
    // The extra 0.1 s keeps frame rounding from leaving the turn just short of its end.
    Seconds(turn / 2.0f + 0.1f);
    EXPECT_LT(facing(), -0.99f);

    doll.StartGreen();
    Seconds(turn + 0.1f);
    EXPECT_GT(facing(), 0.99f);
}
} // namespace ArenaTests
