/*
 * Checks the behaviour the animators share, using a Mover and a Scaler as examples: when they
 * play, how a restart, stop, pause or disable treats the running tween, and which tweens outlive a
 * game reset. The tests set an animator's fields in the callback given to Author, then step time
 * with Seconds and compare the transform with a value worked out by hand. The default tween
 * manager, the global random generator and the game manager are shared state, so a test that
 * touches them seeds or clears them itself.
 */
#include "AnimatorWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/util/animators/Mover.h"
#include "game/util/animators/Scaler.h"

#include <gtest/gtest.h>

namespace KestruneSDKSlim
{
namespace
{
using Testing::Near;

class AnimatorBaseTest : public Testing::AnimatorWorld
{
protected:
    // A one-second linear move along x from (1, 0, 0) to (3, 0, 0).
    Mover& AuthorMover(bool i_PlayOnEnable, float i_StartTime = 0.0f, int i_Loops = 0)
    {
        // The object is placed before the mover is authored, so that the mover finds (1, 0, 0)
        // when it captures its start.
        Engine::GameObject& object = Object("Mover");
        object.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        // PlayOnEnable and StartTime have to be set inside the callback: the tests expect the
        // mover to be playing, at its offset, as soon as Author returns.
        return Author<Mover>(object,
                             [&](Mover& i_Mover)
                             {
                                 i_Mover.FinalPosition = {3.0f, 0.0f, 0.0f};
                                 i_Mover.PlayOnEnable = i_PlayOnEnable;
                                 i_Mover.StartTime = i_StartTime;
                                 i_Mover.LoopCount = i_Loops;
                             });
    }

    static Engine::Vector3 PositionOf(const Mover& i_Mover) { return i_Mover.GetTransform().Position(); }
};

TEST_F(AnimatorBaseTest, EnableShowsTheStartValuesAndPlaysOnlyWhenAsked)
{
    Mover& idle = AuthorMover(false);
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_FALSE(idle.Tween.IsActive());
    // Time passes without a tween, so any movement here would mean that enabling had started one.
    Seconds(0.5f);
    EXPECT_TRUE(Near(PositionOf(idle), {1.0f, 0.0f, 0.0f}));

    Mover& playing = AuthorMover(true);
    EXPECT_TRUE(playing.IsPlaying());
    Seconds(0.5f);
    // Half of a linear second covers half the way: 1 + 2 * 0.5 = 2.
    EXPECT_TRUE(Near(PositionOf(playing), {2.0f, 0.0f, 0.0f}));

    // A disable stops it; the next enable shows the start again without playing.
    playing.PlayOnEnable = false;
    playing.GetGameObject().SetActive(false);
    EXPECT_FALSE(playing.IsPlaying());
    EXPECT_FALSE(playing.Tween.IsActive());
    playing.GetGameObject().SetActive(true);
    // The mover stood at x = 2 when it was disabled, so reading 1 shows that the enable wrote the
    // start back.
    EXPECT_TRUE(Near(PositionOf(playing), {1.0f, 0.0f, 0.0f}));
    Seconds(0.5f);
    EXPECT_TRUE(Near(PositionOf(playing), {1.0f, 0.0f, 0.0f}));
}

TEST_F(AnimatorBaseTest, EveryStartCompletesThePreviousTweenFirst)
{
    Mover& mover = AuthorMover(true);
    Seconds(0.25f);
    // Keep a copy of the handle, because StartAnimation replaces the one in mover.Tween and the
    // old tween could no longer be asked about.
    const Engine::TweenHandle first = mover.Tween;
    mover.StartAnimation();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(mover.Tween.IsActive());
    // The mover puts its start back, so the new pass is a whole one.
    EXPECT_TRUE(Near(PositionOf(mover), {1.0f, 0.0f, 0.0f}));
    Seconds(0.5f);
    // Completing the first tween puts x at 3. A new pass begun from there would have no distance
    // to cover, so 2 after half a second also proves the return to 1.
    EXPECT_TRUE(Near(PositionOf(mover), {2.0f, 0.0f, 0.0f}));

    mover.RestartAnimation();
    EXPECT_TRUE(mover.IsPlaying());
    EXPECT_TRUE(Near(PositionOf(mover), {1.0f, 0.0f, 0.0f}));
    // No time has passed since the restart, so the mover jumps from 1 to 3 here; a stop does not
    // freeze it where it is.
    mover.StopAnimation();
    EXPECT_FALSE(mover.IsPlaying());
    EXPECT_TRUE(Near(PositionOf(mover), {3.0f, 0.0f, 0.0f})) << "a stop completes the tween";
}

// Where a new animation starts on its first pass, and how long it then runs.
TEST_F(AnimatorBaseTest, StartTimeIsAFractionOfTheFirstPass)
{
    struct Case
    {
        float StartTime;
        float StartX;
        float XAfterAQuarter;
    };
    // The start is at 1 + 2 * StartTime, and a quarter of a second adds 0.5. A StartTime of 1
    // counts as 0: the pass begins at x = 1 and runs in full instead of starting at its end.
    const Case cases[] = {
        {0.0f, 1.0f, 1.5f},
        {0.5f, 2.0f, 2.5f},
        {1.0f, 1.0f, 1.5f},
    };
    for (const Case& c : cases)
    {
        Mover& mover = AuthorMover(true, c.StartTime);
        EXPECT_TRUE(Near(PositionOf(mover), {c.StartX, 0.0f, 0.0f})) << "StartTime " << c.StartTime;
        Seconds(0.25f);
        EXPECT_TRUE(Near(PositionOf(mover), {c.XAfterAQuarter, 0.0f, 0.0f})) << "StartTime " << c.StartTime;
        mover.GetGameObject().SetActive(false);
    }

    // The offset only shortens the first pass: two passes from half-way take 1.5 s.
    Mover& looping = AuthorMover(true, 0.5f, 2);
    // The first pass lasts 0.5 s and the second a full 1 s. At 1.25 s the tween is still in the
    // second pass; the next 0.3 s takes it to 1.55 s, past the end.
    Seconds(1.25f);
    EXPECT_TRUE(looping.Tween.IsActive());
    Seconds(0.3f);
    EXPECT_FALSE(looping.Tween.IsActive());
}

TEST_F(AnimatorBaseTest, RandomStartTimeIsDrawnAtWake)
{
    // Seed before authoring, because the draw happens as the mover wakes. A second generator with
    // the same seed yields the same first value, which holds only while nothing else draws from
    // the global one in between.
    Engine::Random::Global().SetSeed(77);
    Engine::Random expected(77);
    Engine::GameObject& object = Object();
    Mover& mover = Author<Mover>(object, [](Mover& i_Mover) { i_Mover.RandomStartTime = true; });
    EXPECT_EQ(mover.StartTime, expected.Value());
}

TEST_F(AnimatorBaseTest, PauseHoldsTheAnimationAndContinueResumesIt)
{
    Mover& mover = AuthorMover(true);
    Seconds(0.25f);
    mover.PauseAnimation();
    // The move is held at 1 + 2 * 0.25 = 1.5. Had the tween kept counting through this half
    // second, it would stand at 2.5 and finish after the last quarter instead of reaching 2.
    Seconds(0.5f);
    EXPECT_TRUE(Near(PositionOf(mover), {1.5f, 0.0f, 0.0f}));
    mover.ContinueAnimation();
    Seconds(0.25f);
    EXPECT_TRUE(Near(PositionOf(mover), {2.0f, 0.0f, 0.0f}));
}

TEST_F(AnimatorBaseTest, TheTweenCarriesTheFinalId)
{
    struct Case
    {
        bool UseTweenID;
        int Id;
        int TweenID;
        int Expected;
    };
    // UseTweenID picks TweenID over Id outright. The last row shows that there is no fallback: a
    // TweenID of k_NoId leaves the tween without an id even though Id is 42.
    const Case cases[] = {
        {false, AnimatorBase::k_NoId, TweenIDsBase::Default, Engine::k_NoTweenId},
        {false, 42, TweenIDsBase::Default, 42},
        {true, 42, TweenIDsBase::NoKillOnReset, TweenIDsBase::NoKillOnReset},
        {true, 42, AnimatorBase::k_NoId, Engine::k_NoTweenId},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject& object = Object();
        Mover& mover = Author<Mover>(object,
                                     [&](Mover& i_Mover)
                                     {
                                         i_Mover.UseTweenID = c.UseTweenID;
                                         i_Mover.Id = c.Id;
                                         i_Mover.TweenID = c.TweenID;
                                         i_Mover.PlayOnEnable = true;
                                     });
        EXPECT_EQ(mover.Tween.Id(), c.Expected) << c.UseTweenID << " " << c.Id << " " << c.TweenID;
        object.SetActive(false);
    }
}

// A pulse that never ends, through a real game reset: the loop kills every tween it does not spare,
// and the animator puts its captured scale back unless its own id is one a reset spares.
TEST_F(AnimatorBaseTest, GameResetRestoresTheStartUnlessTheIdIsSpared)
{
    struct Case
    {
        const char* Name;
        bool UseTweenID;
        int Id;
        int TweenID;
        bool Spared;
        bool TweenSurvives;
    };
    // What counts is the id the tween ends up with, not the field it came from: NoKillOnReset
    // spares the pulse when given as a free Id, but does nothing as a TweenID while UseTweenID is
    // off.
    const Case cases[] = {
        {"untagged", false, AnimatorBase::k_NoId, TweenIDsBase::Default, false, false},
        {"default id", true, AnimatorBase::k_NoId, TweenIDsBase::Default, false, false},
        {"no kill on reset", true, AnimatorBase::k_NoId, TweenIDsBase::NoKillOnReset, true, true},
        {"rate-us rays", true, AnimatorBase::k_NoId, TweenIDsBase::RateUsRays, true, true},
        {"free id -90", false, TweenIDsBase::NoKillOnReset, TweenIDsBase::Default, true, true},
        {"TweenID unused", false, AnimatorBase::k_NoId, TweenIDsBase::NoKillOnReset, false, false},
        // Spared by the kill (the game's own list) but not by the animator's reset.
        {"game id", false, TweenIDs::Example, TweenIDsBase::Default, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Engine::GameObject& object = Object("Pulse");
        object.GetTransform().SetLocalScale(Engine::Vector3(2.0f));
        Scaler& scaler = Author<Scaler>(object,
                                        [&](Scaler& i_Scaler)
                                        {
                                            i_Scaler.FinalScale = Engine::Vector3(3.0f);
                                            i_Scaler.LoopCount = -1;
                                            i_Scaler.LoopType = Engine::eLoopType::Yoyo;
                                            i_Scaler.PlayOnEnable = true;
                                            i_Scaler.UseTweenID = c.UseTweenID;
                                            i_Scaler.Id = c.Id;
                                            i_Scaler.TweenID = c.TweenID;
                                        });
        Seconds(10.25f);
        ASSERT_TRUE(scaler.Tween.IsPlaying()) << "pulses for ever";
        // Each pass takes a second and yoyo turns every other one round. After ten passes the
        // pulse is growing again, so 10.25 s gives 2 + 0.25 = 2.25.
        EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(2.25f)));

        GameManager::Instance()->ResetGame();
        EXPECT_EQ(scaler.IsPlaying(), c.Spared);
        EXPECT_EQ(scaler.Tween.IsActive(), c.TweenSurvives);
        if (c.Spared)
        {
            // A spared pulse goes on from where it was: 10.75 s is three quarters up the same
            // pass, so 2.75. A tween restarted by the reset would show 2.5.
            Seconds(0.5f);
            EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(2.75f))) << "still pulsing";
        }
        else
        {
            EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(2.0f)));
            // Look again after half a second, since a tween left running would overwrite the
            // restored scale only on a later frame.
            Seconds(0.5f);
            EXPECT_TRUE(Near(object.GetTransform().LocalScale(), Engine::Vector3(2.0f)));
        }
        object.SetActive(false);
        // A spared pulse loops without end, so the shared manager is emptied before the next row.
        Engine::TweenManager::Default().KillAll();
    }
}

TEST_F(AnimatorBaseTest, DestroyingTheObjectEndsItsTween)
{
    Mover& mover = AuthorMover(true);
    // The handle is copied out because mover must not be touched once its object is destroyed.
    const Engine::TweenHandle tween = mover.Tween;
    World.Scenes->Destroy(mover.GetGameObject());
    // Frames are run before the check, so a destroy that is carried out during the frame loop has
    // happened by then.
    World.Frames(2);
    EXPECT_FALSE(tween.IsActive());
}
} // namespace
} // namespace KestruneSDKSlim
