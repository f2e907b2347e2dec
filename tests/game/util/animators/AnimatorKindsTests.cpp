/*
 * Checks what each kind of animator writes and where it gets its start from: positions, anchored
 * positions, rotations, scales, text tints and sprite or image colours. The usual pattern is to
 * build an object, author the animator on it, run half of a one-second tween and compare with the
 * midpoint, then reset and expect the start again. Tests that loop over variants switch the object
 * off at the end of each round, so that its animator is out of the way for the next. ColorGradient
 * is tested on its own at the end, without a world.
 */
#include "AnimatorWorld.h"
#include "GameLoopEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/util/animators/AnchorMover.h"
#include "game/util/animators/ColorGradient.h"
#include "game/util/animators/Mover.h"
#include "game/util/animators/Rotator.h"
#include "game/util/animators/Scaler.h"
#include "game/util/animators/Sprite2D.h"
#include "game/util/animators/SpriteColorChanger.h"
#include "game/util/animators/TextBlinker.h"

#include <gtest/gtest.h>

namespace KestruneSDKSlim
{
namespace
{
using Testing::AboutY;
using Testing::Near;
using Testing::SameRotation;

// Adds nothing to the shared world; it gives these tests a suite name of their own.
class AnimatorKindsTest : public Testing::AnimatorWorld
{
};

::testing::AssertionResult SameColor(Engine::Color i_Actual, Engine::Color i_Expected)
{
    // Compares channel by channel, alpha included, with a tolerance of 0.001, because a blended
    // colour seldom lands exactly on its target. A failure prints the actual colour.
    const Engine::Color d = i_Actual - i_Expected;
    if (std::abs(d.r) < 1e-3f && std::abs(d.g) < 1e-3f && std::abs(d.b) < 1e-3f && std::abs(d.a) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << i_Actual.r << ", " << i_Actual.g << ", " << i_Actual.b << ", " << i_Actual.a << ")";
}

const Engine::Color k_Red{1.0f, 0.0f, 0.0f, 1.0f};
const Engine::Color k_Blue{0.0f, 0.0f, 1.0f, 1.0f};
// The midpoint of red and blue in each channel, so it is what a linear blend must show half-way.
const Engine::Color k_Purple{0.5f, 0.0f, 0.5f, 1.0f};

TEST_F(AnimatorKindsTest, MoverMovesInWorldOrLocalSpaceToAnEndOrByAnOffset)
{
    struct Case
    {
        const char* Name;
        bool IsLocal;
        bool IsRelative;
        Engine::Vector3 Final;
        // Both results are in world space, also for the local rows. With the local offset, (1, 0,
        // 0) + (0, 4, 0) is local (1, 4, 0), which the parent turns into world (1, 4, 5), with y =
        // 2 half-way.
        Engine::Vector3 WorldHalfway;
        Engine::Vector3 WorldEnd;
    };
    // The parent stands at (0, 0, 5); the mover at local (1, 0, 0).
    const Case cases[] = {
        {"world end", false, false, {3, 0, 5}, {2, 0, 5}, {3, 0, 5}},
        {"world offset", false, true, {2, 0, 0}, {2, 0, 5}, {3, 0, 5}},
        {"local end", true, false, {3, 0, 0}, {2, 0, 5}, {3, 0, 5}},
        {"local offset", true, true, {0, 4, 0}, {1, 2, 5}, {1, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Engine::GameObject& parent = Object("Parent");
        parent.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        Engine::GameObject& object = Object("Mover", &parent);
        // Set in local space, so the mover starts at world (1, 0, 5); the world offset (2, 0, 0)
        // therefore ends at (3, 0, 5).
        object.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        Mover& mover = Author<Mover>(object,
                                     [&](Mover& i_Mover)
                                     {
                                         i_Mover.IsLocal = c.IsLocal;
                                         i_Mover.IsRelative = c.IsRelative;
                                         i_Mover.FinalPosition = c.Final;
                                         i_Mover.PlayOnEnable = true;
                                     });
        Seconds(0.5f);
        EXPECT_TRUE(Near(object.GetTransform().Position(), c.WorldHalfway));
        // This makes 1.1 s in all, a little past the end, so the final position does not depend on
        // the last frame hitting exactly one second.
        Seconds(0.6f);
        EXPECT_TRUE(Near(object.GetTransform().Position(), c.WorldEnd));
        mover.RestartAnimation();
        EXPECT_TRUE(Near(object.GetTransform().LocalPosition(), {1.0f, 0.0f, 0.0f})) << "start put back";
        // Switching off the parent takes the mover below it out of play as well.
        parent.SetActive(false);
    }
}

TEST_F(AnimatorKindsTest, AnchorMoverTakesItsStartOnFirstUse)
{
    Engine::GameObject& object = Object("Banner");
    AnchorMover& mover =
        Author<AnchorMover>(object,
                            [&](AnchorMover& i_Mover)
                            {
                                // The rectangle is added only after the mover itself exists, so
                                // the mover cannot count on finding it at the moment it is
                                // constructed.
                                object.AddComponent<Engine::RectTransform>().AnchoredPosition = {10, 20};
                                i_Mover.FinalPosition = {10, 50, 0};
                            });
    const Engine::RectTransform& rect = *object.GetComponent<Engine::RectTransform>();
    // The mover's three numbers live in two places: x and y in the anchored position, z in the
    // transform's local position. They are joined here to be compared as one vector.
    const auto position = [&rect]
    { return Engine::Vector3(rect.AnchoredPosition, rect.GetTransform().LocalPosition().z); };
    EXPECT_TRUE(Near(mover.InitialPosition(), {10, 20, 0}));
    mover.StartAnimation();
    Seconds(0.5f);
    // Only y differs between start and end: 20 + (50 - 20) * 0.5 = 35.
    EXPECT_TRUE(Near(position(), {10, 35, 0}));
    // The reset arrives while the tween is half-way, and must still bring back the captured start.
    GameLoopEvents::RaiseGameReset();
    EXPECT_TRUE(Near(position(), {10, 20, 0}));

    // Without a rectangle there is nothing to move, and nothing fails.
    AnchorMover& bare =
        Author<AnchorMover>(Object("Bare"), [](AnchorMover& i_Mover) { i_Mover.PlayOnEnable = true; });
    // PlayOnEnable was set, so the start was asked for and simply produced no tween.
    EXPECT_FALSE(bare.Tween.IsActive());
}

TEST_F(AnimatorKindsTest, RotatorAddsItsTurnFromWhereverItStands)
{
    Engine::GameObject& object = Object("Spinner");
    // A tilt about x makes the order of multiplication matter: woke * AboutY(...) turns about the
    // object's own tilted y axis, and the swapped product would give another rotation.
    const Engine::Quaternion woke = glm::angleAxis(glm::radians(30.0f), Engine::Vector3(1, 0, 0));
    object.GetTransform().SetLocalRotation(woke);
    Rotator& rotator = Author<Rotator>(object,
                                       [](Rotator& i_Rotator) {
                                           i_Rotator.FinalLocalRotation = {0, 90, 0};
                                       });

    rotator.StartAnimation();
    // The second start completes the first turn, at 90 degrees, and adds its own 90 from there.
    // Complete then finishes that one at once, which gives 180 without any time passing.
    rotator.StartAnimation();
    rotator.Tween.Complete();
    EXPECT_TRUE(SameRotation(object.GetTransform().LocalRotation(), woke * AboutY(180.0f))) << "turned twice";
    rotator.ResetValues();
    // The reset goes back to the rotation held at wake, not to where the latest turn began.
    EXPECT_TRUE(SameRotation(object.GetTransform().LocalRotation(), woke));

    // A full turn spins (half-way it faces backwards) and incremental loops keep turning.
    rotator.FinalLocalRotation = {0, 360, 0};
    rotator.LoopCount = 3;
    rotator.LoopType = Engine::eLoopType::Incremental;
    rotator.StartAnimation();
    Seconds(0.5f);
    // A rotation by 360 degrees equals none at all, so blending straight between the two end
    // rotations would not move. Reading 180 here proves that the angle itself is animated.
    EXPECT_TRUE(SameRotation(object.GetTransform().LocalRotation(), woke * AboutY(180.0f)));
    // Now at 1.75 s of three one-second loops: one whole turn plus 0.75 * 360 = 270 degrees.
    Seconds(1.25f);
    EXPECT_TRUE(SameRotation(object.GetTransform().LocalRotation(), woke * AboutY(270.0f)));
}

TEST_F(AnimatorKindsTest, ScalerStartsFromItsInitialScaleWhenAskedAndResetsToTheWakeScale)
{
    Engine::GameObject& object = Object("Button");
    // The wake scale of 2 differs from both InitialScale and FinalScale, so the checks can tell
    // which of the three was applied.
    object.GetTransform().SetLocalScale(Engine::Vector3(2.0f));
    Scaler& scaler = Author<Scaler>(object,
                                    [](Scaler& i_Scaler)
                                    {
                                        i_Scaler.SetInitialScaleStart = true;
                                        i_Scaler.InitialScale = Engine::Vector3(0.5f);
                                        i_Scaler.FinalScale = Engine::Vector3(1.5f);
                                    });
    scaler.StartAnimation();
    EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(0.5f)));
    Seconds(0.5f);
    // Half-way from 0.5 to 1.5. Starting from the wake scale would give 1.75 instead.
    EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(1.0f)));
    scaler.ResetValues();
    EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(2.0f)));
}

TEST_F(AnimatorKindsTest, FrameIndependentScalerIgnoresTheTimeScale)
{
    for (bool independent : {false, true})
    {
        Engine::GameObject& object = Object("Paused");
        Author<Scaler>(object,
                       [&](Scaler& i_Scaler)
                       {
                           i_Scaler.FinalScale = Engine::Vector3(3.0f);
                           i_Scaler.UpdateFrameIndependant = independent;
                           i_Scaler.PlayOnEnable = true;
                       });
        // The time scale is global, so it goes back to 1 right after the wait; otherwise the next
        // round and later tests would run with time stopped.
        Engine::Time::SetTimeScale(0.0f);
        Seconds(0.5f);
        Engine::Time::SetTimeScale(1.0f);
        // The independent scaler gets half-way from 1 to 3, which is 2, while the other has not
        // left 1.
        EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(independent ? 2.0f : 1.0f)))
            << "independent " << independent;
        object.SetActive(false);
    }
}

TEST_F(AnimatorKindsTest, TextBlinkerBlinksThePlainTextElseTheRichText)
{
    for (bool withPlain : {true, false})
    {
        SCOPED_TRACE(withPlain ? "plain and rich" : "rich only");
        Engine::GameObject& object = Object("Caption");
        // Both texts are created before the blinker, so that the callback can hand it their
        // addresses. Plain stays null in the second round, which is what sends the blinker to the
        // rich text.
        Engine::Text* plain = withPlain ? &object.AddComponent<Engine::Text>() : nullptr;
        Engine::RichText& rich = object.AddComponent<Engine::RichText>();
        // Black is neither end of the blink nor a blend of the two, so any write to this tint
        // shows.
        rich.Tint = Engine::Color::Black();
        TextBlinker& blinker = Author<TextBlinker>(object,
                                                   [&](TextBlinker& i_Blinker)
                                                   {
                                                       i_Blinker.Initial = k_Red;
                                                       i_Blinker.Final = k_Blue;
                                                       i_Blinker.Text = plain;
                                                       i_Blinker.TextTMP = &rich;
                                                   });
        // Refers to the tint that should blink in this round; plain is dereferenced only when it
        // exists.
        Engine::Color& blinked = withPlain ? plain->Tint : rich.Tint;
        EXPECT_TRUE(SameColor(blinked, k_Red)) << "Initial at wake";
        blinker.StartAnimation();
        Seconds(0.5f);
        EXPECT_TRUE(SameColor(blinked, k_Purple));
        if (withPlain)
        {
            EXPECT_TRUE(SameColor(rich.Tint, Engine::Color::Black()));
        }
        blinker.ResetValues();
        EXPECT_TRUE(SameColor(blinked, k_Red));
        object.SetActive(false);
    }
}

TEST_F(AnimatorKindsTest, SpriteColorChangerRunsItsGradientOnTheSpriteElseTheImage)
{
    for (bool withSprite : {true, false})
    {
        SCOPED_TRACE(withSprite ? "sprite and image" : "image only");
        Engine::GameObject& object = Object("Glow");
        // The changer is given no pointers and has to find its target on the object, so the sprite
        // and the image are added first.
        Sprite2D* sprite = withSprite ? &object.AddComponent<Sprite2D>() : nullptr;
        Engine::Image& image = object.AddComponent<Engine::Image>();
        SpriteColorChanger& changer = Author<SpriteColorChanger>(
            object,
            [](SpriteColorChanger& i_Changer) {
                // The keys are given in reverse order on purpose: red must still be the colour at
                // 0 and blue the one at 1.
                i_Changer.SetGradient(ColorGradient({{1.0f, k_Blue}, {0.0f, k_Red}}));
            });
        Engine::Color& colored = withSprite ? sprite->Color : image.Tint;
        EXPECT_TRUE(SameColor(colored, k_Red)) << "stopped: the gradient's colour at 0";
        changer.StartAnimation();
        Seconds(0.5f);
        EXPECT_TRUE(SameColor(colored, k_Purple));
        if (withSprite)
        {
            // The image keeps its white tint, so with both present the sprite alone is coloured.
            EXPECT_TRUE(SameColor(image.Tint, Engine::Color::White()));
        }
        changer.StopAnimation();
        // A stop completes the tween, so the colour jumps from purple to the gradient's end.
        EXPECT_TRUE(SameColor(colored, k_Blue));
        // The event is raised directly, without a game manager. The animator is already stopped by
        // now and must return to its start colour all the same.
        GameLoopEvents::RaiseGameReset();
        EXPECT_TRUE(SameColor(colored, k_Red));
        object.SetActive(false);
    }
}

TEST(ColorGradient, BlendsBetweenKeysAndHoldsOutsideThem)
{
    // Given out of order, so the gradient has to sort its keys by time before it can find the two
    // around a given moment.
    const ColorGradient gradient({{0.5f, k_Blue}, {0.0f, k_Red}, {1.0f, Engine::Color::White()}});
    struct Case
    {
        float Time;
        Engine::Color Expected;
    };
    const Case cases[] = {
        {-1.0f, k_Red},
        {0.0f, k_Red},
        {0.25f, k_Purple},
        {0.5f, k_Blue},
        {0.75f, {0.5f, 0.5f, 1.0f, 1.0f}},
        {1.0f, Engine::Color::White()},
        {2.0f, Engine::Color::White()},
    };
    // Between keys the blend is measured within their own span: 0.25 is half-way from red at 0 to
    // blue at 0.5, and 0.75 half-way from blue to white, (0.5, 0.5, 1). Before the first key and
    // after the last the nearest colour holds.
    for (const Case& c : cases)
        EXPECT_TRUE(SameColor(gradient.Evaluate(c.Time), c.Expected)) << "at " << c.Time;
    // Without keys there is nothing to blend, and the answer is plain white at any time asked
    // here, so the comparison can be exact.
    EXPECT_EQ(ColorGradient().Evaluate(0.3f), Engine::Color::White());
}
} // namespace
} // namespace KestruneSDKSlim
