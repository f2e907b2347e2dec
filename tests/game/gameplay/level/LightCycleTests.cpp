/*
 * Checks what a running level does as its light alternates between green and red: phase lengths,
 * deaths, target choice, bot destinations, highlight colours and storm light. Tests set up the
 * configuration, load, start, and then step frames until the level reports the phase they need.
 * Phase announcements are collected by a log that subscribes to the level manager's event; it has
 * to exist before the start to hear the first green. Many checks follow a call with no frame in
 * between, which requires the level to settle the matter inside that call.
 */
#include "RaiseCheck.h"
#include "game/gameplay/level/LevelFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Prefs.h"
#include "game/gameplay/arena/Doll.h"
#include "game/gameplay/arena/Guard.h"
#include "game/themes/ColorSchemeAsset.h"
#include "game/themes/SignalPalette.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace LevelTests
{
using KestruneSDKSlim::LevelManager;
using KestruneSDKSlim::Platform;
using KestruneSDKSlim::SignalPalette;

// Checked at compile time: code outside the level manager can listen to this event but cannot
// announce a phase with a bool and a float itself.
static_assert(!Raisable<decltype(LevelManager::OnStateChanged()), bool, float>);

// One announcement as it was received. Duration is the announced length; the real length is the
// difference between the At of two neighbouring entries.
struct Phase
{
    bool IsRed;
    float Duration;
    double At; // unscaled seconds when it began
};

// Records every phase the level manager announces.
class PhaseLog
{
public:
    // Listens from construction on, so phases announced earlier are missing from the log.
    PhaseLog()
    {
        m_Token = LevelManager::OnStateChanged().Subscribe(
            [this](bool i_IsRed, float i_Duration) {
                Phases.push_back({i_IsRed, i_Duration, Engine::Time::UnscaledTime()});
            });
    }
    // The subscribed lambda holds a pointer to this object, so the subscription must end with it;
    // otherwise the next announcement would write into a destroyed log.
    ~PhaseLog() { LevelManager::OnStateChanged().Unsubscribe(m_Token); }

    std::vector<Phase> Phases;

private:
    Engine::EventToken m_Token;
};

// Compares all four channels, alpha included, to within 0.001. One step of an 8-bit channel is
// 1/255, about 0.004, so colours that differ by a single such step still count as different.
bool Near(Engine::Color a, Engine::Color b)
{
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

struct CycleCase
{
    const char* Name;
    // Passed to Load; false plays the part of a first launch.
    bool TutorialShown;
};

// Joins the level world with gtest's parameter access, so each case runs in a freshly built world.
class PhaseCycle : public LevelFixture, public ::testing::WithParamInterface<CycleCase>
{
};

// Green and red alternate for as long as the level runs, each announced with its own length and
// lasting exactly that long; the first green lasts 6 seconds on a first launch, else it is drawn.
TEST_P(PhaseCycle, AlternatesWithAnnouncedDurations)
{
    SetGrid(3, 3);
    SetBots(2);
    Load(GetParam().TutorialShown);
    // Subscribed before Start, because the checks below take entry 0 to be the first green.
    PhaseLog log;
    Start();
    Seconds(40.0f);

    const auto& gameplay = Config().GamePlay;
    // Six entries give at least three greens and three reds, so both ranges are tested on more
    // than one draw.
    ASSERT_GE(log.Phases.size(), 6u);
    ASSERT_FALSE(log.Phases.front().IsRed);
    if (GetParam().TutorialShown)
    {
        EXPECT_GE(log.Phases.front().Duration, gameplay.GreenLightDuration.Min);
        EXPECT_LE(log.Phases.front().Duration, gameplay.GreenLightDuration.Max);
    }
    else
    {
        EXPECT_FLOAT_EQ(log.Phases.front().Duration, LevelManager::k_TutorialGreenDuration);
    }
    int greens = 0;
    for (size_t k = 0; k < log.Phases.size(); ++k)
    {
        const Phase& phase = log.Phases[k];
        greens += phase.IsRed ? 0 : 1;
        EXPECT_EQ(phase.IsRed, k % 2 == 1) << "phase " << k;
        // The first phase is left to the checks above: it has no predecessor to measure, and the
        // tutorial length need not lie in the configured range. The tolerance on the start time,
        // 1.5 / 60 = 0.025 seconds, is a frame and a half at sixty frames a second.
        if (k > 0)
        {
            const auto& range = phase.IsRed ? gameplay.RedLightDuration : gameplay.GreenLightDuration;
            EXPECT_GE(phase.Duration, range.Min) << "phase " << k;
            EXPECT_LE(phase.Duration, range.Max) << "phase " << k;
            // Each phase begins when the one before has lasted its length (to the frame).
            EXPECT_NEAR(phase.At - log.Phases[k - 1].At, log.Phases[k - 1].Duration, 1.5 / 60.0)
                << "phase " << k;
        }
    }
    // A round begins with each green, so a log of seven phases, four of them green, means round 4.
    EXPECT_EQ(Level().RoundNumber(), greens);
    EXPECT_EQ(Level().IsRed(), log.Phases.back().IsRed);
}

// The generator turns Name into the suffix of the test's name, so names must be unique and made of
// characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Starts, PhaseCycle,
                         ::testing::Values(CycleCase{"FirstLaunch", false}, CycleCase{"Later", true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// The doll turns and the guards change stance at every phase, also once the player is dead.
TEST_F(LevelFixture, DollAndGuardsFollowEveryPhaseAfterThePlayerDied)
{
    SetGrid(3, 3);
    SetBots(1);
    Load();
    PhaseLog log;
    Start();
    // Wrapped in std::string so that the state is compared by its text.
    auto dollState = [this]
    { return std::string(Level().Billboard()->Doll()->GetAnimator()->CurrentStateName()); };
    auto guardState = [this](size_t i_Guard)
    { return std::string(Level().Billboard()->Guards().at(i_Guard)->GetAnimator()->CurrentStateName()); };
    // Guards 0 and 1 are addressed by index below.
    ASSERT_EQ(Level().Billboard()->Guards().size(), 2u);

    // Red has to come first, since a shot during green is refused and the player would live on.
    while (!Level().IsRed())
        Frames(1);
    Frames(2);
    Player().Die(false); // shot: the level is lost
    ASSERT_TRUE(Player().IsDead());
    EXPECT_EQ(Game().GameState, KestruneSDKSlim::eGameState::GameOver);

    const size_t seen = log.Phases.size();
    // Starting from red, four changes give green, red, green, red, so each stance is seen twice.
    for (int changes = 0; changes < 4; ++changes)
    {
        const bool wasRed = Level().IsRed();
        while (Level().IsRed() == wasRed)
            Frames(1);
        Frames(2); // the animators take their transition in the frame's late step
        if (Level().IsRed())
        {
            EXPECT_EQ(dollState(), "TurnToPlayers");
            EXPECT_EQ(guardState(0), "Aim");
            EXPECT_EQ(guardState(1), "Aim");
        }
        else
        {
            EXPECT_EQ(dollState(), "TurnAway");
            EXPECT_EQ(guardState(0), "Stand");
            EXPECT_EQ(guardState(1), "Stand");
        }
    }
    // Exactly one announcement for each change seen: none is lost and none repeated after the game
    // is over.
    EXPECT_EQ(log.Phases.size(), seen + 4);
}

struct DeathCase
{
    const char* Name;
    bool DuringRed;
    bool ByWater;
    // False only for a shot during green; red or water is enough on its own.
    bool ExpectDead;
};

class DeathRequest : public LevelFixture, public ::testing::WithParamInterface<DeathCase>
{
};

// A shot asked for during green is refused; during red a guard fires and the bot dies. A bot that
// fell into the water is dead and counted in either phase.
TEST_P(DeathRequest, RefusedInGreenGrantedInRedWaterAlwaysCounts)
{
    const DeathCase& c = GetParam();
    SetGrid(3, 3);
    SetBots(2);
    Load();
    Start();
    Frames(2);
    if (c.DuringRed)
        while (!Level().IsRed())
            Frames(1);
    // Summed over the guards, so the test does not depend on which of them fires. Only the
    // difference from shotsBefore is used.
    auto shots = [this]
    {
        int played = 0;
        for (KestruneSDKSlim::Guard* guard : Level().Billboard()->Guards())
            played += guard->BulletVFX()->PlayCount();
        return played;
    };
    const int shotsBefore = shots();

    if (c.ByWater)
        BotAt(0).FallToWater();
    else
        BotAt(0).Die(false);

    // Read with no frame in between, so the request has to be granted or refused inside the call
    // itself.
    EXPECT_EQ(BotAt(0).IsDead(), c.ExpectDead);
    if (!c.ExpectDead)
    {
        EXPECT_FALSE(BotAt(0).IsUnderDollSight()); // the refusal clears the countdown
    }
    EXPECT_EQ(Level().KilledBotsNumber(), c.ExpectDead ? 1 : 0);
    // Separates the two ways to die: a granted shot plays one bullet effect, while a bot lost to
    // the water is just as dead but adds none.
    EXPECT_EQ(shots() - shotsBefore, c.ExpectDead && !c.ByWater ? 1 : 0);
    EXPECT_FALSE(BotAt(1).IsDead());
    // One of two bots is left at least, so the player must not have finished.
    EXPECT_FALSE(Player().IsComplete());
}

INSTANTIATE_TEST_SUITE_P(Requests, DeathRequest,
                         ::testing::Values(DeathCase{"ShotInGreen", false, false, false},
                                           DeathCase{"ShotInRed", true, false, true},
                                           DeathCase{"WaterInGreen", false, true, true},
                                           DeathCase{"WaterInRed", true, true, true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// Exactly one guard fires, its bullet rotator points at the bot and its animator recoils, while a
// guard that did not fire is passed over.
TEST_F(LevelFixture, TheShotComesFromAGuardAimedAtTheVictim)
{
    SetGrid(3, 3);
    SetBots(1);
    Load();
    Start();
    while (!Level().IsRed())
        Frames(1);
    // The bot is moved right before the shot, so a guard aiming at a fixed point or at the bot's
    // starting cell would fail the direction check.
    BotAt(0).GetTransform().SetPosition(Engine::Vector3(3.0f, 1.0f, -4.0f));
    BotAt(0).Die(false);
    ASSERT_TRUE(BotAt(0).IsDead());
    // Gives the animator a frame to take its transition before the state name is read.
    Frames(1);

    int shooters = 0;
    for (KestruneSDKSlim::Guard* guard : Level().Billboard()->Guards())
    {
        if (guard->BulletVFX()->PlayCount() == 0)
            continue;
        ++shooters;
        const Engine::Vector3 muzzle = guard->BulletRotator()->Position();
        const Engine::Vector3 toVictim = glm::normalize(BotAt(0).GetTransform().Position() - muzzle);
        // For unit vectors the dot product is the cosine of the angle between them; 0.999 allows
        // about 2.6 degrees.
        EXPECT_GT(glm::dot(guard->BulletRotator()->Forward(), toVictim), 0.999f);
        EXPECT_EQ(std::string(guard->GetAnimator()->CurrentStateName()), "Recoil");
    }
    EXPECT_EQ(shooters, 1);
}

// The last bot's death, however it comes, makes the player finish the level; the light cycle then
// stops.
TEST_F(LevelFixture, KillingEveryBotCompletesTheLevelThroughThePlayer)
{
    SetGrid(3, 3);
    SetBots(3);
    Load();
    PhaseLog log;
    Start();
    Frames(2);
    // One bot goes by water during green and the others by shots during red, so both kinds of
    // death have to feed the same count.
    BotAt(0).FallToWater();
    while (!Level().IsRed())
        Frames(1);
    BotAt(1).Die(false);
    EXPECT_EQ(Level().KilledBotsNumber(), 2);
    EXPECT_FALSE(Player().IsComplete());
    // Completion is expected inside this call: with two of three dead the player was still
    // unfinished a line earlier.
    BotAt(2).Die(false);
    EXPECT_EQ(Level().KilledBotsNumber(), 3);
    EXPECT_TRUE(Player().IsComplete());

    Seconds(3.0f); // one second's wait, the dance, one and a half seconds more
    EXPECT_EQ(Game().GameState, KestruneSDKSlim::eGameState::Finished);
    // Counted after the level has finished. PhaseCycle expects six phases within forty seconds,
    // about eight seconds each at the slowest, so a cycle still running should show up in the next
    // fifteen.
    const size_t phases = log.Phases.size();
    Seconds(15.0f);
    EXPECT_EQ(log.Phases.size(), phases);
}

// With no bots, zero killed equals zero present from the start, and that must not be taken for a
// win. The player still follows the shot rule: refused in green, granted in red.
TEST_F(LevelFixture, ZeroBotsNeverCompletes)
{
    SetGrid(3, 3);
    SetBots(0);
    Load();
    Start();
    Seconds(2.0f);
    Player().Die(false); // green: refused
    EXPECT_FALSE(Player().IsDead());
    while (!Level().IsRed())
        Frames(1);
    Player().Die(false);
    EXPECT_TRUE(Player().IsDead());
    EXPECT_FALSE(Player().IsComplete());
    // Longer than the three seconds after which the won level above is already finished, so a
    // delayed completion would be noticed.
    Seconds(5.0f);
    EXPECT_NE(Game().GameState, KestruneSDKSlim::eGameState::Finished);
}

struct TargetCase
{
    const char* Name;
    // Share of the platforms to turn into targets. On nine platforms 0.5 asks for 4.5, which
    // becomes 4, where rounding half up would give 5.
    float Fraction;
    // A platform must lie farther from the player than this; one at exactly this distance does not
    // qualify.
    float MinDistance;
    // Never below one: a fraction of 0 asks for 9 x 0 = 0 targets and still gets one. It can also
    // fall short of the request, as when 1.0 asks for nine and only eight are far enough.
    size_t ExpectedTargets;
    bool FallbackTarget; // the only target came from the fallback and is also a non-target
};

class TargetChoice : public LevelFixture, public ::testing::WithParamInterface<TargetCase>
{
};

// Normally the two lists split the nine platforms, so 4 targets leave 5 others. In the fallback
// case the chosen platform also stays among the others, giving 1 and 9. Three rounds are checked,
// so a new draw has to clear the flags and lists of the one before.
TEST_P(TargetChoice, CountsFlagsAndFallback)
{
    const TargetCase& c = GetParam();
    SetGrid(3, 3);
    SetBots(0);
    KestruneSDKSlim::RangeCurve fraction;
    // Only the constant is set and the rest of the curve keeps its defaults; the expected count is
    // the same in every round.
    fraction.ConstantMax = c.Fraction;
    Config().GamePlay.TargetCellsNumber = fraction;
    Config().Levels.TargetCellsMinDisatanceFromPlayer = c.MinDistance;
    Load();
    Start();

    for (int round = 0; round < 3; ++round)
    {
        const auto& targets = Level().CorrectPlatforms();
        const auto& others = Level().WrongPlatforms();
        ASSERT_EQ(targets.size(), c.ExpectedTargets) << "round " << round;
        EXPECT_EQ(others.size(), 9u - (c.FallbackTarget ? 0u : c.ExpectedTargets)) << "round " << round;
        for (const Platform* target : targets)
        {
            EXPECT_TRUE(target->IsTarget());
            const bool alsoOther = std::find(others.begin(), others.end(), target) != others.end();
            EXPECT_EQ(alsoOther, c.FallbackTarget);
            if (!c.FallbackTarget)
            {
                EXPECT_GT(
                    glm::distance(target->GetTransform().Position(), Player().GetTransform().Position()),
                    c.MinDistance);
            }
        }
        // The round number changes with the next green, by which time the new targets have been
        // drawn; the lists are fetched again at the top of the loop.
        const int round0 = Level().RoundNumber();
        while (Level().RoundNumber() == round0)
            Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, TargetChoice,
    ::testing::Values(TargetCase{"HalfRoundsToEven", 0.5f, 0.0f, 4, false}, // 4.5 targets: 4
                      TargetCase{"NoneStillGivesOne", 0.0f, 0.0f, 1, false},
                      TargetCase{"AllTooCloseTakesTheFirst", 1.0f, 1000.0f, 1, true},
                      // The player's own platform is too close: the other eight are targets.
                      TargetCase{"AllButThePlayersOwn", 1.0f, 2.0f, 8, false}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// Leaves each test in the first round of a started level with a single target. The closing ASSERT
// matters: gtest skips the test body when SetUp fails fatally, so the tests can call front() on
// the target list.
class StandingTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        SetGrid(3, 3);
        SetBots(1);
        Config().GamePlay.TargetCellsNumber = KestruneSDKSlim::RangeCurve{}; // one target a round
        Load();
        Start();
        ASSERT_EQ(Level().CorrectPlatforms().size(), 1u);
    }
};

TEST_F(StandingTest, InclusiveBordersOfTheTargetSquareHeightIgnored)
{
    // Platforms stand this distance apart, so squares reaching half of it to each side meet their
    // neighbours without a gap.
    const float half = Config().Levels.DistanceBetweenPlatforms / 2.0f;
    const Engine::Vector3 centre = Level().CorrectPlatforms().front()->GetTransform().Position();
    struct Spot
    {
        // Measured from the target's centre. Heights of 1 and 50 are both accepted, which shows
        // that only x and z count.
        Engine::Vector3 Offset;
        bool On;
    };
    const Spot spots[] = {
        {{0.0f, 1.0f, 0.0f}, true},           {{half, 1.0f, 0.0f}, true},
        {{-half, 1.0f, half}, true}, // a corner
        {{0.0f, 50.0f, -half}, true},         {{half + 0.01f, 1.0f, 0.0f}, false},
        {{0.0f, 1.0f, -half - 0.01f}, false},
    };
    for (const Spot& spot : spots)
    {
        // No frame is run after the move, so the answer has to come from the bot's present
        // position.
        BotAt(0).GetTransform().SetPosition(centre + spot.Offset);
        EXPECT_EQ(Level().IsOnCorrectPlatform(BotAt(0)), spot.On)
            << spot.Offset.x << ", " << spot.Offset.y << ", " << spot.Offset.z;
    }
}

// Draws 300 destinations of each kind and traces each back to the platform it lies on: Correct
// gives the target, Wrong a platform that is not one, and Any reaches them all.
TEST_F(StandingTest, DestinationsByKind)
{
    using eSelect = LevelManager::eSelectPlatformType;
    const float d = Config().Levels.DistanceBetweenPlatforms;
    // Finds the platform whose centre is within 0.3 of the spacing, height ignored. Two such
    // circles span 0.6 of the spacing between neighbouring centres, so they never overlap and a
    // point has at most one owner; a point between them gives null. The 1e-4 absorbs rounding.
    auto cellOf = [&](Engine::Vector3 i_Point) -> const Platform*
    {
        for (const Platform* platform : Level().Platforms())
        {
            const Engine::Vector3 c = platform->GetTransform().Position();
            if (glm::distance(Engine::Vector2(c.x, c.z), Engine::Vector2(i_Point.x, i_Point.z)) <=
                0.3f * d + 1e-4f)
                return platform;
        }
        return nullptr;
    };
    const Platform* target = Level().CorrectPlatforms().front();
    std::vector<const Platform*> anyHits;
    for (int k = 0; k < 300; ++k)
    {
        const Engine::Vector3 correct =
            Level().SelectPlatformPosition(eSelect::Correct, Engine::Vector3(-20, 1, 20));
        EXPECT_EQ(cellOf(correct), target);
        // The destination lies at height 0 although the starting point was given at height 1.
        EXPECT_FLOAT_EQ(correct.y, 0.0f);
        const Engine::Vector3 wrong = Level().SelectPlatformPosition(eSelect::Wrong, Engine::Vector3(0.0f));
        const Platform* wrongCell = cellOf(wrong);
        ASSERT_NE(wrongCell, nullptr);
        EXPECT_FALSE(wrongCell->IsTarget());
        const Platform* anyCell = cellOf(Level().SelectPlatformPosition(eSelect::Any, Engine::Vector3(0.0f)));
        ASSERT_NE(anyCell, nullptr);
        if (std::find(anyHits.begin(), anyHits.end(), anyCell) == anyHits.end())
            anyHits.push_back(anyCell);
    }
    // Any includes the target as well. If the draws are even, a given platform is missed 300 times
    // with a chance of (8/9)^300, far below one in a billion.
    EXPECT_EQ(anyHits.size(), 9u);
}

// With two targets, Correct picks the one nearest to where the bot stands (the earlier on a tie).
TEST_F(LevelFixture, CorrectDestinationIsTheNearestTarget)
{
    SetGrid(3, 1);
    SetBots(0);
    KestruneSDKSlim::RangeCurve fraction;
    // 3 x 2/3 = 2 targets, exactly the two outer platforms that remain once the middle one is
    // ruled out.
    fraction.ConstantMax = 2.0f / 3.0f;
    Config().GamePlay.TargetCellsNumber = fraction;
    Config().Levels.TargetCellsMinDisatanceFromPlayer = 2.0f; // the middle one is the player's
    Load();
    Start();
    const auto& targets = Level().CorrectPlatforms();
    ASSERT_EQ(targets.size(), 2u);
    const float d = Config().Levels.DistanceBetweenPlatforms;
    for (const Platform* target : targets)
    {
        // Just beside one target's centre, so the other is clearly farther; each target gets its
        // turn as the nearest.
        const Engine::Vector3 from = target->GetTransform().Position() + Engine::Vector3(0.1f, 1.0f, 0.0f);
        const Engine::Vector3 to =
            Level().SelectPlatformPosition(LevelManager::eSelectPlatformType::Correct, from);
        // A destination is spread around the platform's centre, so it is tested against a radius
        // and not for equality.
        EXPECT_LE(glm::distance(to, target->GetTransform().Position()), 0.3f * d + 1e-4f);
    }
    // Equally far from both (the grid's centre): the earlier target in the list.
    const Engine::Vector3 tie =
        Level().SelectPlatformPosition(LevelManager::eSelectPlatformType::Correct, Engine::Vector3(0.0f));
    EXPECT_LE(glm::distance(tie, targets.front()->GetTransform().Position()), 0.3f * d + 1e-4f);
}

// Neutral at the start of green; targets light up GreenHighlightAppearDelay before red; the other
// platforms turn red over RedHighlightAppearDuration once red starts while the targets stay green.
// The marks on them light at the same moments: neutral marks do not give targets away early.
TEST_F(LevelFixture, HighlightAndMarkColoursAtTheirMoments)
{
    SetGrid(3, 3);
    SetBots(0);
    Load();
    Start();
    const auto& theme = Config().Customization.ThemeParameters.CurrentTheme(Storage().CurrentLevel());
    const auto& platformParameters = Config().Customization.PlatformParameters;
    ASSERT_TRUE(platformParameters.IsUseRedHighliight);
    Engine::Material& block = *Level().BlockMaterial();
    Engine::Material& green = *Level().GreenHighlightMaterial();
    Engine::Material& red = *Level().RedHighlightMaterial();
    Engine::Material& ring = *Level().TargetMarkMaterial();
    Engine::Material& cross = *Level().WrongMarkMaterial();
    const Engine::Color litRing =
        SignalPalette::TargetMarkColor(theme.GreenHighlightColor, block.MainColor());
    const Engine::Color litCross = SignalPalette::WrongMarkColor(theme.RedHighlightColor);

    for (const Platform* platform : Level().Platforms())
    {
        // Compares pointers: platforms of one kind share a material, so recolouring it lights them
        // all together. The materials and marks are assigned from the start of the round, and only
        // their equal colours keep the targets hidden.
        EXPECT_EQ(platform->PlatformRenderer()->SharedMaterial(), platform->IsTarget() ? &green : &red);
        EXPECT_EQ(platform->TargetMark()->ActiveSelf(), platform->IsTarget());
        EXPECT_EQ(platform->WrongMark()->ActiveSelf(), !platform->IsTarget());
    }

    PhaseLog log;
    // The log was opened after Start and so missed the first green. The loop goes on past the red
    // and stops when a green is the latest entry, whose length places the next checks.
    while (log.Phases.empty() || log.Phases.back().IsRed) // the next green, its length known
        Frames(1);
    const float greenLength = log.Phases.back().Duration;
    for (const Engine::Material* material : {&green, &red, &ring, &cross})
        EXPECT_TRUE(Near(material->MainColor(), block.MainColor())) << material->Name();
    // Stops 0.1 seconds before the targets light, and the later step of 0.2 ends 0.1 seconds
    // after. With a green of 5 seconds and a delay of 1.5, say, the looks fall at 3.4 and 3.6
    // around the moment 3.5.
    Seconds(greenLength - platformParameters.GreenHighlightAppearDelay - 0.1f);
    EXPECT_TRUE(Near(green.MainColor(), block.MainColor()));
    EXPECT_TRUE(Near(ring.MainColor(), block.MainColor()));
    EXPECT_EQ(Level().TargetsLit(), 0.0f);
    Seconds(0.2f);
    // Exact comparison: the progress has to reach 1 itself, not merely come near it.
    EXPECT_EQ(Level().TargetsLit(), 1.0f);
    EXPECT_TRUE(Near(green.MainColor(), theme.GreenHighlightColor));
    EXPECT_TRUE(Near(ring.MainColor(), litRing));
    // The other platforms and their marks must still be neutral while the targets are already lit.
    EXPECT_TRUE(Near(red.MainColor(), block.MainColor()));
    EXPECT_TRUE(Near(cross.MainColor(), block.MainColor()));

    while (!Level().IsRed())
        Frames(1);
    // The extra 0.05 seconds, three frames at sixty a second, covers the frame in which red was
    // noticed.
    Seconds(platformParameters.RedHighlightAppearDuration + 0.05f);
    EXPECT_EQ(Level().WrongLit(), 1.0f);
    EXPECT_TRUE(Near(red.MainColor(), theme.RedHighlightColor));
    EXPECT_TRUE(Near(cross.MainColor(), litCross));
    EXPECT_TRUE(Near(green.MainColor(), theme.GreenHighlightColor));
    EXPECT_TRUE(Near(ring.MainColor(), litRing));
}

// The colour-blind palette lights the targets and the red platforms in its own colours from the
// start, and a change of the stored choice re-tints what is lit at once, also in the middle of
// the red's appearance; neutral platforms stay neutral.
TEST_F(LevelFixture, ThePalettesColoursFromTheStartAndAtOnceOnChange)
{
    SetGrid(3, 3);
    SetBots(0);
    Load();
    const auto& theme = Config().Customization.ThemeParameters.CurrentTheme(Storage().CurrentLevel());
    const auto& palette = Config().Signals.ColourBlindPalette;
    Engine::Material& block = *Level().BlockMaterial();
    Engine::Material& green = *Level().GreenHighlightMaterial();
    Engine::Material& red = *Level().RedHighlightMaterial();
    Engine::Material& ring = *Level().TargetMarkMaterial();
    Engine::Material& cross = *Level().WrongMarkMaterial();
    // Goes through the storage, as a change of the setting does; the level has to pick it up from
    // there.
    const auto setPalette = [this](bool i_On) { Storage().SetIsColourBlindPalette(i_On); };

    setPalette(true);
    Start();
    // Red also ends the wait, so the loop does not hang on a colour that fails to appear; the
    // ASSERT then tells the two endings apart.
    while (!Near(green.MainColor(), palette.TargetColor) && !Level().IsRed())
        Frames(1);
    ASSERT_FALSE(Level().IsRed()) << "the targets light before red";
    EXPECT_TRUE(
        Near(ring.MainColor(), SignalPalette::TargetMarkColor(palette.TargetColor, block.MainColor())));

    setPalette(false);
    // No frame has run since the setter, so the re-tint has to happen within it.
    EXPECT_TRUE(Near(green.MainColor(), theme.GreenHighlightColor));
    EXPECT_TRUE(
        Near(ring.MainColor(), SignalPalette::TargetMarkColor(theme.GreenHighlightColor, block.MainColor())));
    // The red platforms are not lit yet, so changing the palette must not reveal them.
    EXPECT_TRUE(Near(red.MainColor(), block.MainColor()));

    while (!Level().IsRed())
        Frames(1);
    Frames(3); // part of the way from the block colour to red
    const Engine::Color blockColor = block.MainColor();
    // By the green channel, where the block colour and both reds lie well apart.
    const auto share = [&](Engine::Color i_To)
    { return (red.MainColor().g - blockColor.g) / (i_To.g - blockColor.g); };
    // The share is how far the colour has moved from the block colour to its goal. With a block
    // green of 0.8, a goal of 0.2 and a present value of 0.65, it is -0.15 / -0.6 = 0.25.
    const float before = share(theme.RedHighlightColor);
    ASSERT_GT(before, 0.0f);
    ASSERT_LT(before, 1.0f);
    // Switched midway: the progress has to carry over while the goal changes, so the appearance
    // neither restarts nor jumps to its end.
    setPalette(true);
    EXPECT_NEAR(share(palette.WrongColor), before, 1e-3f) << "as far along, toward the palette's colour";
    EXPECT_TRUE(Near(green.MainColor(), palette.TargetColor));
    // A whole duration from here is more than what is left of the appearance, so it is certain to
    // be over.
    Seconds(Config().Customization.PlatformParameters.RedHighlightAppearDuration);
    EXPECT_TRUE(Near(red.MainColor(), palette.WrongColor));
    EXPECT_TRUE(Near(cross.MainColor(), SignalPalette::WrongMarkColor(palette.WrongColor)));
    setPalette(false);
    EXPECT_TRUE(Near(red.MainColor(), theme.RedHighlightColor));
    EXPECT_TRUE(Near(cross.MainColor(), SignalPalette::WrongMarkColor(theme.RedHighlightColor)));

    while (Level().IsRed())
        Frames(1);
    // In the new green nothing is lit, so the switch must leave all four materials at the block
    // colour.
    setPalette(true);
    for (const Engine::Material* material : {&green, &red, &ring, &cross})
        EXPECT_TRUE(Near(material->MainColor(), block.MainColor())) << material->Name();
}

// The highlight would be due at 0.5 - 1.5 = -1 second, before the green begins, so the targets
// have to be lit as soon as Start returns; no frame is run before the check.
TEST_F(LevelFixture, AGreenShorterThanTheAppearDelayLightsTheTargetsAtOnce)
{
    SetGrid(3, 3);
    SetBots(0);
    // Equal ends fix the length. It applies to the first green because Load marks the tutorial as
    // shown by default; otherwise the tutorial length would be used.
    Config().GamePlay.GreenLightDuration = {0.5f, 0.5f};
    Config().Customization.PlatformParameters.GreenHighlightAppearDelay = 1.5f;
    Load();
    Start();
    const auto& theme = Config().Customization.ThemeParameters.CurrentTheme(Storage().CurrentLevel());
    EXPECT_TRUE(Near(Level().GreenHighlightMaterial()->MainColor(), theme.GreenHighlightColor));
}
} // namespace LevelTests

namespace LevelTests
{
struct StormCase
{
    const char* Name;
    // Stored as the highest level reached, from which the theme follows.
    int Level;
    bool Rain;
};

class StormLight : public LevelFixture, public ::testing::WithParamInterface<StormCase>
{
};

// A rain theme flickers the light around the intensity it had when the level manager was enabled,
// within the noise band that the lightning's strength blends toward; other themes keep the theme's
// intensity.
TEST_P(StormLight, FlickersOnlyInRain)
{
    const StormCase& c = GetParam();
    KestruneSDKSlim::ColorSchemeAsset& schemes = *KestruneSDKSlim::ColorSchemeAsset::Instance();
    // Written before Load, because the theme is settled by the time the scene has had its first
    // frame.
    Engine::Prefs::SetInt("HighScoreLevel", c.Level);
    SetGrid(3, 3);
    SetBots(0);
    // Start is never called here: the flicker has to run without a game in progress.
    Load();
    // Guards the case itself: if the themes are rearranged so that this level no longer has the
    // expected weather, the test stops here and not at a puzzling intensity.
    ASSERT_EQ(schemes.SelectedTheme().Custom.IsUseRain, c.Rain);
    EXPECT_EQ(Level().IsLightningActive(), c.Rain);

    const auto& gameplay = Config().GamePlay;
    Engine::Light& light =
        *m_World->Scenes->ActiveScene().Find(StillStanding::k_MainLightName)->GetComponent<Engine::Light>();
    const float initial = Level().InitialIntensity();
    // A blend of two bands never leaves the range from the lower minimum to the higher maximum.
    // With an intensity of 1 and bands of -0.2..0.2 and 0..1.5, for example, the limits are 0.8
    // and 2.5.
    const float lowest =
        initial + std::min(gameplay.LightningNoiseHeightNormal.Min, gameplay.LightningNoiseHeight.Min);
    const float highest =
        initial + std::max(gameplay.LightningNoiseHeightNormal.Max, gameplay.LightningNoiseHeight.Max);
    // Starting values beyond any real intensity, so the first frame replaces both.
    float seenLow = 1e9f;
    float seenHigh = -1e9f;
    float strongest = 0.0f;
    for (int frame = 0; frame < 60 * 20; ++frame)
    {
        Frames(1);
        seenLow = std::min(seenLow, light.Intensity());
        seenHigh = std::max(seenHigh, light.Intensity());
        strongest = std::max(strongest, Level().LightningProgression());
    }
    if (c.Rain)
    {
        // The lower limit is held at zero, for a noise band that reaches deeper than the initial
        // intensity.
        EXPECT_GE(seenLow, std::max(0.0f, lowest) - 1e-4f);
        EXPECT_LE(seenHigh, highest + 1e-4f);
        // A steady light would also stay within the limits, so the spread has to show that it
        // really moves.
        EXPECT_GT(seenHigh - seenLow, 0.1f);
        EXPECT_FLOAT_EQ(strongest, 1.0f); // at least one full strike in twenty seconds
    }
    else
    {
        // Lowest and highest both equal the theme's value, so no single frame strayed from it.
        EXPECT_FLOAT_EQ(seenLow, schemes.SelectedTheme().Custom.LightIntensity);
        EXPECT_FLOAT_EQ(seenHigh, schemes.SelectedTheme().Custom.LightIntensity);
        EXPECT_FLOAT_EQ(strongest, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, StormLight,
                         ::testing::Values(StormCase{"Day", 1, false}, StormCase{"Storm", 11, true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });
} // namespace LevelTests
