/*
 * Exercises single tweens through a TweenManager that moves only when a test calls Update with a
 * scaled and an unscaled time step. Tweens read and write plain variables through a getter and a
 * setter, and callbacks append to a log whose order is compared. The first tests follow a tween
 * from delay to end, through loops and value types. Later ones reach the same tween by handle, id
 * or target, then check mass kills, reuse of pool slots, and callbacks that alter the manager
 * while it is updating.
 */
#include "engine/tween/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{
class TweenTest : public ::testing::Test
{
protected:
    // Sets neither id nor target, so a test that wants to find the tween by one of them must add
    // it. Linear easing makes the expected value start + (end - start) * elapsed / duration.
    TweenHandle TweenX(float i_End, float i_Duration)
    {
        return m_Tweens.To([this] { return m_X; }, [this](float i_V) { m_X = i_V; }, i_End, i_Duration)
            .SetEase(eEase::Linear);
    }
    void Step(float i_Delta) { m_Tweens.Update(i_Delta, i_Delta); }
    // Logs the bare name without a time; these tests compare order alone. The pointer is kept
    // until the callback runs, so pass a string literal.
    TweenCallback Record(const char* i_What)
    {
        return [this, i_What] { m_Log.emplace_back(i_What); };
    }

    TweenManager m_Tweens;
    float m_X = 0.0f;
    std::vector<std::string> m_Log;
};

TEST_F(TweenTest, ValueReachesItsEndAndRunsCallbacksInOrder)
{
    // The three steps give three "update" entries. The last update comes before "complete", and
    // the automatic kill after completion accounts for "kill" at the end.
    TweenHandle tween = TweenX(10.0f, 1.0f)
                            .OnStart(Record("start"))
                            .OnUpdate(Record("update"))
                            .OnComplete(Record("complete"))
                            .OnKill(Record("kill"));
    EXPECT_EQ(m_X, 0.0f); // nothing applied before the first update
    Step(0.25f);
    EXPECT_FLOAT_EQ(m_X, 2.5f);
    EXPECT_TRUE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_X, 7.5f);
    Step(0.5f); // overshoot lands exactly on the end value
    EXPECT_EQ(m_X, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("start", "update", "update", "update", "complete", "kill"));
    EXPECT_EQ(m_Tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    m_Tweens.To([this] { return m_X; }, [this](float i_V) { m_X = i_V; }, 1.0f, 1.0f);
    // Halfway through OutQuad: 1 - (1 - 0.5)^2 = 0.75, where a linear curve would give 0.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_X, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds)
{
    TweenX(10.0f, 1.0f).SetDelay(0.5f).OnStart(Record("start"));
    Step(0.3f);
    EXPECT_EQ(m_X, 0.0f);
    EXPECT_TRUE(m_Log.empty());
    m_X = 2.0f; // changed during the delay: the tween starts from here
    // The two steps add up to 0.6 s against a delay of 0.5, which leaves 0.1 s of play: 2 + (10 -
    // 2) * 0.1 = 2.8.
    Step(0.3f); // 0.1 s past the delay is carried into the tween
    EXPECT_THAT(m_Log, ElementsAre("start"));
    EXPECT_FLOAT_EQ(m_X, 2.0f + 8.0f * 0.1f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstUpdate)
{
    // With no duration the end value still waits for an update, and a step of zero seconds is
    // enough to apply it.
    TweenHandle tween = TweenX(5.0f, 0.0f).OnComplete(Record("complete"));
    EXPECT_EQ(m_X, 0.0f);
    Step(0.0f);
    EXPECT_EQ(m_X, 5.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("complete"));
}

TEST_F(TweenTest, EndlessZeroDurationLoopEndsInsteadOfSpinning)
{
    // Loops without length use up no time, so one update could go round them for ever. The tween
    // must stop at its end value instead, even though its loop count is endless.
    TweenHandle tween = TweenX(5.0f, 0.0f).SetLoops(-1);
    Step(0.1f);
    EXPECT_EQ(m_X, 5.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ScaledAndUnscaledClocks)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    m_Tweens.To([&] { return scaled; }, [&](float i_V) { scaled = i_V; }, 1.0f, 1.0f).SetEase(eEase::Linear);
    m_Tweens.To([&] { return unscaled; }, [&](float i_V) { unscaled = i_V; }, 1.0f, 1.0f)
        .SetEase(eEase::Linear)
        .SetUpdate(true);
    // Update takes the scaled step first and the unscaled one second. Each call here lets just one
    // clock run, so a tween that listens to the wrong one shows at once.
    m_Tweens.Update(0.0f, 0.5f); // time scale 0
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    m_Tweens.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, DelayedCallsRunOnRealTimeUnlessAskedOtherwise)
{
    m_Tweens.DelayedCall(1.0f, Record("real"));
    // The false argument puts this call on scaled time; without it a delayed call counts unscaled
    // time, as "real" does. The first update therefore fires "game" alone.
    m_Tweens.DelayedCall(1.0f, Record("game"), false);
    m_Tweens.Update(1.0f, 0.0f);
    EXPECT_THAT(m_Log, ElementsAre("game"));
    m_Tweens.Update(0.0f, 0.99f);
    EXPECT_THAT(m_Log, ElementsAre("game"));
    m_Tweens.Update(0.0f, 0.01f);
    EXPECT_THAT(m_Log, ElementsAre("game", "real"));
}

TEST_F(TweenTest, CompletingADelayedCallRunsItNow)
{
    TweenHandle call = m_Tweens.DelayedCall(5.0f, Record("call")).SetId(3).OnKill(Record("kill"));
    // Completing by id skips the remaining 5 s, runs the call and then kills it. The return value
    // counts the tweens reached, so a second try finds none.
    EXPECT_EQ(m_Tweens.Complete(3), 1);
    EXPECT_THAT(m_Log, ElementsAre("call", "kill"));
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(m_Tweens.Complete(3), 0);
}

// One row of the loop table. Steps and Expected must have the same length, since the test reads
// both with one index.
struct LoopCase
{
    const char* Name;
    eLoopType Type;
    int Loops;
    std::vector<float> Steps;
    std::vector<float> Expected; // after each step
    bool ActiveAtEnd;
};

TEST_F(TweenTest, Loops)
{
    // For a tween from 0 to 10 over 1 s: restart after 2.5 s is halfway through loop three, 5.
    // Yoyo after 1.25 s is a quarter of the way back, 7.5. Incremental after 1.25 s has added a
    // full loop, 10 + 2.5 = 12.5. A count of -1 never runs out, and 0 plays once.
    const LoopCase cases[] = {
        {"restart", eLoopType::Restart, 2, {1.25f, 0.75f}, {2.5f, 10.0f}, false},
        {"restart overshoot spans loops", eLoopType::Restart, 3, {2.5f, 1.0f}, {5.0f, 10.0f}, false},
        {"yoyo", eLoopType::Yoyo, 2, {0.5f, 0.75f, 0.75f}, {5.0f, 7.5f, 0.0f}, false},
        {"yoyo odd count ends at the end", eLoopType::Yoyo, 3, {3.0f}, {10.0f}, false},
        {"incremental", eLoopType::Incremental, 2, {1.25f, 0.75f}, {12.5f, 20.0f}, false},
        {"endless", eLoopType::Restart, -1, {3.25f, 10.0f}, {2.5f, 2.5f}, true},
        {"endless yoyo", eLoopType::Yoyo, -1, {1.25f, 1.0f}, {7.5f, 2.5f}, true},
        {"zero means once", eLoopType::Restart, 0, {1.5f}, {10.0f}, false},
    };
    for (const LoopCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The tween takes its start value from here, so what the previous case left behind would
        // shift its results.
        m_X = 0.0f;
        TweenHandle tween = TweenX(10.0f, 1.0f).SetLoops(c.Loops, c.Type);
        for (size_t i = 0; i < c.Steps.size(); ++i)
        {
            Step(c.Steps[i]);
            EXPECT_NEAR(m_X, c.Expected[i], 1e-4f) << "after step " << i;
        }
        EXPECT_EQ(tween.IsActive(), c.ActiveAtEnd);
        // The endless cases are still running at this point and would go on writing m_X during the
        // next case. For a tween that has ended the call does nothing.
        tween.Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsCountCompletedLoops)
{
    TweenHandle tween = TweenX(10.0f, 1.0f).SetLoops(-1);
    Step(3.25f);
    // Elapsed time runs on across loops and is not reset by each one: 3.25 s of 1 s loops means
    // three finished and a quarter of the fourth.
    EXPECT_EQ(tween.CompletedLoops(), 3);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 3.25f);
}

TEST_F(TweenTest, FromAndRelative)
{
    // Starts at 4 whatever m_X held, so halfway is 4 + (10 - 4) * 0.5 = 7.
    TweenX(10.0f, 1.0f).From(4.0f);
    EXPECT_EQ(m_X, 4.0f); // applied at once
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_X, 7.0f);
    // The first tween is only half done and would otherwise go on writing m_X alongside the next
    // one.
    m_Tweens.KillAll();

    m_X = 2.0f;
    // Relative turns the end value into an offset from the start: 2 + 3 = 5.
    TweenX(3.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_X, 5.0f);

    float value = -1.0f;
    // Applies its first value at once, like From, which is why value leaves -1 before an update.
    // One second of two then gives 0.5.
    m_Tweens.Value(0.0f, 1.0f, 2.0f, [&](float i_V) { value = i_V; }).SetEase(eEase::Linear);
    EXPECT_EQ(value, 0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, CustomEaseCurve)
{
    // The supplied function replaces the named curve: 0.5 cubed is 0.125, and 8 * 0.125 = 1.
    TweenX(8.0f, 1.0f).SetEase([](float i_T) { return i_T * i_T * i_T; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_X, 1.0f);
}

TEST_F(TweenTest, VectorColourAndQuaternionValues)
{
    Vector3 position{1.0f, 2.0f, 3.0f};
    Color colour = Color::Clear();
    Quaternion rotation = k_QuaternionIdentity;
    Vector2 size{0.0f, 0.0f};
    m_Tweens
        .To([&] { return position; }, [&](const Vector3& i_V) { position = i_V; }, Vector3{3.0f, 2.0f, -1.0f},
            1.0f)
        .SetEase(eEase::Linear);
    m_Tweens.To([&] { return colour; }, [&](const Color& i_V) { colour = i_V; }, Color::White(), 1.0f)
        .SetEase(eEase::Linear);
    const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vector3{0.0f, 1.0f, 0.0f});
    m_Tweens.To([&] { return rotation; }, [&](const Quaternion& i_V) { rotation = i_V; }, quarterTurn, 1.0f)
        .SetEase(eEase::Linear);
    m_Tweens.To([&] { return size; }, [&](Vector2 i_V) { size = i_V; }, Vector2{4.0f, -4.0f}, 1.0f)
        .SetEase(eEase::Linear);

    Step(0.5f);
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 1.0f);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    // Half of a quarter turn is 45 degrees. The length check matters because blending the four
    // components without normalising would shorten the quaternion, and it would no longer be a
    // pure rotation.
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(size.y, -2.0f);
    Step(0.5f);
    EXPECT_EQ(colour, Color::White());
    EXPECT_NEAR(glm::dot(rotation, quarterTurn), 1.0f, 1e-5f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurning)
{
    Quaternion rotation = k_QuaternionIdentity;
    const Vector3 up{0.0f, 1.0f, 0.0f};
    // Each loop adds another 60 degrees to where the last one ended: one and a half loops make 90,
    // three make 180.
    m_Tweens
        .To([&] { return rotation; }, [&](const Quaternion& i_V) { rotation = i_V; },
            glm::angleAxis(glm::radians(60.0f), up), 1.0f)
        .SetEase(eEase::Linear)
        .SetLoops(3, eLoopType::Incremental);
    Step(1.5f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped before comparing with 1.
    EXPECT_NEAR(glm::abs(glm::dot(rotation, glm::angleAxis(glm::radians(90.0f), up))), 1.0f, 1e-5f);
    Step(1.5f);
    EXPECT_NEAR(glm::abs(glm::dot(rotation, glm::angleAxis(glm::radians(180.0f), up))), 1.0f, 1e-5f);
}

TEST_F(TweenTest, PunchOscillatesAroundTheStartAndReturnsToIt)
{
    m_X = 1.0f;
    // Starts at 1 with a punch of 2 and an elasticity of 0.5. That bounds the swing above by 1 + 2
    // = 3 and below by 1 - 0.5 * 2 = 0.
    TweenHandle punch =
        m_Tweens.Punch([this] { return m_X; }, [this](float i_V) { m_X = i_V; }, 2.0f, 1.0f, 5, 0.5f);
    float highest = m_X;
    float lowest = m_X;
    // Fifty-nine frames of 1/60 s stop just short of the 1 s duration, so the extremes are
    // gathered while the punch is still running. The longer step after the loop carries it over
    // the end, where the start value must return exactly.
    for (int frame = 0; frame < 59; ++frame)
    {
        Step(1.0f / 60.0f);
        highest = std::max(highest, m_X);
        lowest = std::min(lowest, m_X);
    }
    EXPECT_GT(highest, 2.5f); // swings out towards start + punch...
    EXPECT_LE(highest, 3.0f); // ...never beyond it
    EXPECT_LT(lowest, 0.9f);  // and back past the start,
    EXPECT_GE(lowest, 0.0f);  // by at most elasticity × punch
    Step(1.0f / 30.0f);
    EXPECT_EQ(m_X, 1.0f);
    EXPECT_FALSE(punch.IsActive());

    Vector3 scale{1.0f, 1.0f, 1.0f};
    m_Tweens.Punch([&] { return scale; }, [&](const Vector3& i_V) { scale = i_V; }, Vector3{0.2f, 0.2f, 0.2f},
                   0.25f, 7, 0.66f);
    Step(0.05f);
    EXPECT_GT(scale.x, 1.0f);
    Step(0.25f);
    EXPECT_EQ(scale, Vector3(1.0f, 1.0f, 1.0f));
}

// ---- control by handle, id and target

enum class eSelector
{
    Handle,
    Id,
    Target,
};

// Runs each TEST_P once for every way of naming a tween. The helpers below pick the matching call
// from GetParam, so the test bodies stay the same and the three routes must behave alike. The
// handle is passed in for all of them, though just the Handle case uses it.
class TweenControlTest : public TweenTest, public ::testing::WithParamInterface<eSelector>
{
protected:
    static constexpr int k_Id = 7;

    // Reachable by all three selectors: the returned handle, the id and the address of m_X as
    // target. The log then shows which end callbacks ran.
    TweenHandle MakeTarget()
    {
        return TweenX(10.0f, 1.0f)
            .SetId(k_Id)
            .SetTarget(&m_X)
            .OnComplete(Record("complete"))
            .OnKill(Record("kill"));
    }

    // By id or target the manager returns how many tweens it reached. Exactly one is expected, so
    // a miss or a second match fails here, before the test body looks at the result.
    void Kill(TweenHandle& io_Handle, bool i_Complete)
    {
        switch (GetParam())
        {
        case eSelector::Handle:
            io_Handle.Kill(i_Complete);
            break;
        case eSelector::Id:
            EXPECT_EQ(m_Tweens.Kill(k_Id, i_Complete), 1);
            break;
        case eSelector::Target:
            EXPECT_EQ(m_Tweens.Kill(&m_X, i_Complete), 1);
            break;
        }
    }
    void Complete(TweenHandle& io_Handle)
    {
        switch (GetParam())
        {
        case eSelector::Handle:
            io_Handle.Complete();
            break;
        case eSelector::Id:
            EXPECT_EQ(m_Tweens.Complete(k_Id), 1);
            break;
        case eSelector::Target:
            EXPECT_EQ(m_Tweens.Complete(&m_X), 1);
            break;
        }
    }
    // Pause, Play and Goto have no count checked here; a call that missed its tween would show in
    // the values the tests compare afterwards.
    void Pause(TweenHandle& io_Handle)
    {
        switch (GetParam())
        {
        case eSelector::Handle:
            io_Handle.Pause();
            break;
        case eSelector::Id:
            m_Tweens.Pause(k_Id);
            break;
        case eSelector::Target:
            m_Tweens.Pause(&m_X);
            break;
        }
    }
    void Play(TweenHandle& io_Handle)
    {
        switch (GetParam())
        {
        case eSelector::Handle:
            io_Handle.Play();
            break;
        case eSelector::Id:
            m_Tweens.Play(k_Id);
            break;
        case eSelector::Target:
            m_Tweens.Play(&m_X);
            break;
        }
    }
    void Goto(TweenHandle& io_Handle, float i_Time)
    {
        switch (GetParam())
        {
        case eSelector::Handle:
            io_Handle.Goto(i_Time);
            break;
        case eSelector::Id:
            m_Tweens.Goto(k_Id, i_Time);
            break;
        case eSelector::Target:
            m_Tweens.Goto(&m_X, i_Time);
            break;
        }
    }
};

TEST_P(TweenControlTest, KillRunsOnlyTheKillCallback)
{
    TweenHandle tween = MakeTarget();
    Step(0.5f);
    Kill(tween, false);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(m_Tweens.IsTweening(k_Id));
    EXPECT_FALSE(m_Tweens.IsTweening(&m_X));
    // A further half second would bring a living tween to 10. The value must stay at the 5 it had
    // when it was killed.
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_X, 5.0f);
    EXPECT_THAT(m_Log, ElementsAre("kill"));
}

TEST_P(TweenControlTest, KillWithCompleteJumpsToTheEnd)
{
    TweenHandle tween = MakeTarget();
    Step(0.25f);
    // With the flag set, a tween at 2.5 is first brought to its end value and completed, then
    // killed, so both callbacks run in that order.
    Kill(tween, true);
    EXPECT_EQ(m_X, 10.0f);
    EXPECT_THAT(m_Log, ElementsAre("complete", "kill"));
}

TEST_P(TweenControlTest, CompleteBeforeTheFirstUpdate)
{
    // Neither the delay nor the missing first update may hold completion back: the end value is
    // applied straight away.
    TweenHandle tween = MakeTarget().SetDelay(5.0f);
    Complete(tween);
    EXPECT_EQ(m_X, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("complete", "kill"));
}

TEST_P(TweenControlTest, PauseHoldsAndPlayResumes)
{
    TweenHandle tween = MakeTarget();
    Step(0.25f);
    Pause(tween);
    EXPECT_FALSE(tween.IsPlaying());
    // Time that passes while paused is lost, not caught up later: 0.25 s before and 0.25 s after
    // the pause add up to 5, not 10.
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_X, 2.5f);
    Play(tween);
    Step(0.25f);
    EXPECT_FLOAT_EQ(m_X, 5.0f);
}

TEST_P(TweenControlTest, GotoAppliesAtOnceAndKeepsPauseState)
{
    TweenHandle tween = MakeTarget();
    Pause(tween);
    // Goto writes the value without waiting for an update, and the step that follows must not move
    // it, since the tween is still paused.
    Goto(tween, 0.75f);
    EXPECT_FLOAT_EQ(m_X, 7.5f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(m_X, 7.5f);
    Goto(tween, 0.25f); // backwards too
    EXPECT_FLOAT_EQ(m_X, 2.5f);
    Goto(tween, 3.0f); // past the end completes
    EXPECT_EQ(m_X, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("complete", "kill"));
}

// The last argument turns each parameter into the end of the test's name, as in
// BySelector/TweenControlTest.PauseHoldsAndPlayResumes/Target. GoogleTest needs these names to be
// unique and free of spaces, so a new selector needs its own case here and its own entry in
// Values.
INSTANTIATE_TEST_SUITE_P(BySelector, TweenControlTest,
                         ::testing::Values(eSelector::Handle, eSelector::Id, eSelector::Target),
                         [](const auto& i_Info)
                         {
                             switch (i_Info.param)
                             {
                             case eSelector::Handle:
                                 return "Handle";
                             case eSelector::Id:
                                 return "Id";
                             case eSelector::Target:
                                 return "Target";
                             }
                             return "Unknown";
                         });

TEST_F(TweenTest, ByIdAndTargetTouchOnlyTheirOwn)
{
    float other = 0.0f;
    int marker = 0;
    TweenX(10.0f, 1.0f).SetId(1);
    TweenX(10.0f, 1.0f).SetId(1);
    TweenHandle untouched = m_Tweens.To([&] { return other; }, [&](float i_V) { other = i_V; }, 1.0f, 1.0f)
                                .SetId(2)
                                .SetTarget(&marker);
    // Ids need not be unique, and a kill by id reaches both tweens that share one. The target
    // lookup after it finds nothing, because TweenX sets no target even though it writes m_X.
    EXPECT_EQ(m_Tweens.Kill(1), 2);
    EXPECT_EQ(m_Tweens.Kill(&m_X), 0);
    EXPECT_EQ(m_Tweens.Kill(3), 0);
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_TRUE(m_Tweens.IsTweening(2));
    EXPECT_TRUE(m_Tweens.IsTweening(&marker));
    EXPECT_EQ(m_Tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, AutoKillOffKeepsACompletedTween)
{
    TweenHandle tween =
        TweenX(10.0f, 1.0f).SetAutoKill(false).OnComplete(Record("complete")).OnKill(Record("kill"));
    // Runs past the end. Without the automatic kill the tween stays active but no longer plays,
    // and its kill callback waits for an explicit Kill.
    Step(2.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    // Jumping back to the middle makes the finished tween play again without a call to Play. The
    // next half second completes it a second time, hence two "complete" entries.
    tween.Goto(0.5f); // replayable
    EXPECT_FLOAT_EQ(m_X, 5.0f);
    Step(0.5f);
    EXPECT_EQ(m_X, 10.0f);
    EXPECT_THAT(m_Log, ElementsAre("complete", "complete"));
    tween.Kill();
    EXPECT_THAT(m_Log, ElementsAre("complete", "complete", "kill"));
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentLoop)
{
    TweenHandle tween =
        TweenX(10.0f, 1.0f).SetLoops(-1, eLoopType::Incremental).OnComplete(Record("complete"));
    Step(1.5f);
    // An endless tween has no last loop to jump to. At 1.5 s it is in its second loop, which
    // climbs from 10 to 20, so completion lands on 20.
    tween.Complete();
    EXPECT_FLOAT_EQ(m_X, 20.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("complete"));
}

// ---- kill-all with an exclusion list

TEST_F(TweenTest, KillAllExceptSparesTheExcludedIds)
{
    const std::array<int, 3> excluded = {-100, -90, 1};
    TweenHandle rays = TweenX(1.0f, 1.0f).SetId(-100);
    TweenHandle kept = TweenX(1.0f, 1.0f).SetId(-90).OnKill(Record("kept killed"));
    TweenHandle example = TweenX(1.0f, 1.0f).SetId(1);
    TweenHandle defaultId = TweenX(1.0f, 1.0f)
                                .SetId(-80)
                                .OnComplete(Record("default completed"))
                                .OnKill(Record("default killed"));
    TweenHandle untagged = TweenX(1.0f, 1.0f);
    TweenHandle pending = m_Tweens.DelayedCall(0.5f, Record("delayed call fired")).SetId(-80);

    // Of six tweens three have a listed id. The other three die, the one without an id among them,
    // and they are killed rather than completed, so "default completed" is not logged.
    EXPECT_EQ(m_Tweens.KillAllExcept(excluded), 3);
    EXPECT_TRUE(rays.IsActive());
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(example.IsActive());
    EXPECT_FALSE(defaultId.IsActive());
    EXPECT_FALSE(untagged.IsActive());
    EXPECT_FALSE(pending.IsActive());
    Step(0.6f); // the killed delayed call's time passes
    EXPECT_THAT(m_Log, ElementsAre("default killed"));
}

TEST_F(TweenTest, KillAllLeavesTweensCreatedByItsKillCallbacks)
{
    TweenHandle replacement;
    // Creates a tween while KillAll is at work. The new one must survive and must not be counted:
    // two are killed and one stays active.
    TweenX(1.0f, 1.0f).OnKill([&] { replacement = m_Tweens.DelayedCall(1.0f, Record("replacement")); });
    TweenX(1.0f, 1.0f);
    EXPECT_EQ(m_Tweens.KillAll(), 2);
    EXPECT_TRUE(replacement.IsActive());
    EXPECT_EQ(m_Tweens.ActiveCount(), 1u);
}

// ---- handles and the pool

TEST_F(TweenTest, StaleHandleAfterSlotReuse)
{
    TweenHandle first = TweenX(10.0f, 1.0f);
    first.Kill();
    // Taken after the kill and before the next tween is made, so an unchanged capacity proves that
    // the freed slot was used again.
    const size_t capacity = m_Tweens.PoolCapacity();
    float other = 0.0f;
    TweenHandle second = m_Tweens.To([&] { return other; }, [&](float i_V) { other = i_V; }, 1.0f, 1.0f);
    EXPECT_EQ(m_Tweens.PoolCapacity(), capacity); // the slot was reused
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());

    // The old handle now points at a slot that holds another tween. None of these calls may reach
    // it: its id stays unset, it plays to its end in one second, and "stale" is never logged.
    first.SetId(5).SetLoops(-1).OnComplete(Record("stale"));
    first.Pause();
    first.Goto(0.9f);
    first.Kill(true);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.Id(), k_NoTweenId);
    EXPECT_FALSE(m_Tweens.IsTweening(5));
    Step(1.0f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_TRUE(m_Log.empty());

    // A handle that was never assigned behaves like a stale one: inactive, safe to kill, and zero
    // elapsed.
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
    EXPECT_EQ(empty.Elapsed(), 0.0f);
}

TEST_F(TweenTest, HandlesOfAnotherManagerDoNothing)
{
    TweenManager other;
    TweenHandle foreign = other.DelayedCall(1.0f, Record("foreign"));
    SequenceHandle sequence = m_Tweens.Sequence();
    // The append is ignored, so the sequence keeps a length of 0. The call stays with its own
    // manager and still fires when that one is updated.
    sequence.Append(foreign);
    EXPECT_EQ(sequence.Duration(), 0.0f);
    other.Update(1.0f, 1.0f);
    EXPECT_THAT(m_Log, ElementsAre("foreign"));
}

TEST_F(TweenTest, CapturesAreReleasedWhenTheSlotIsFreed)
{
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    m_Tweens.DelayedCall(1.0f, [token] {});
    // Leaves the copy captured by the delayed call as the last owner. The weak pointer then tells
    // when the manager lets go of the callback, which must happen in the update that runs it.
    token.reset();
    EXPECT_FALSE(watch.expired());
    Step(1.0f);
    EXPECT_TRUE(watch.expired());
}

// ---- callbacks that change the manager during an update

TEST_F(TweenTest, CallbackKillsItselfMidUpdate)
{
    // Declared before the tween is made, because the callback captures the handle by reference and
    // reads it when it runs. The variable must therefore outlive the tween's last update.
    TweenHandle tween;
    int updates = 0;
    tween = TweenX(10.0f, 1.0f)
                .OnUpdate(
                    [&]
                    {
                        if (++updates == 2)
                            tween.Kill();
                    })
                .OnComplete(Record("complete"))
                .OnKill(Record("kill"));
    Step(0.25f);
    Step(0.25f);
    // The tween died in its second update, so this step neither moves m_X from 5 nor calls the
    // callback a third time.
    Step(0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(m_X, 5.0f);
    EXPECT_THAT(m_Log, ElementsAre("kill"));
}

TEST_F(TweenTest, CallbackKillsATweenLaterInThePass)
{
    float later = 0.0f;
    TweenHandle victim;
    // victim is still empty here and is filled in below, before the first update. The killer was
    // created first and is updated first, so the victim dies before it has written anything and
    // later stays 0.
    TweenX(10.0f, 1.0f).OnUpdate([&] { victim.Kill(); });
    victim = m_Tweens.To([&] { return later; }, [&](float i_V) { later = i_V; }, 1.0f, 1.0f)
                 .OnKill(Record("victim"));
    Step(0.5f);
    EXPECT_EQ(later, 0.0f);
    EXPECT_THAT(m_Log, ElementsAre("victim"));
}

TEST_F(TweenTest, TweenCreatedDuringUpdateStartsNextUpdate)
{
    float spawned = 0.0f;
    TweenHandle child;
    TweenX(10.0f, 0.5f)
        .OnComplete(
            [&]
            {
                child = m_Tweens.To([&] { return spawned; }, [&](float i_V) { spawned = i_V; }, 1.0f, 1.0f)
                            .SetEase(eEase::Linear);
            });
    // The parent ends exactly here and creates the child. The child must not receive any of this
    // step, so its first half second comes from the next one.
    Step(0.5f);
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(spawned, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(spawned, 0.5f);
}

TEST_F(TweenTest, CompleteCallbackRestartsTheSameTween)
{
    TweenHandle tween;
    int completions = 0;
    tween = TweenX(10.0f, 1.0f)
                .OnComplete(
                    [&]
                    {
                        // Just the first completion jumps back. The second lets the automatic kill
                        // go ahead; without the condition the tween would restart each time it
                        // ended.
                        if (++completions == 1)
                            tween.Goto(0.0f);
                    });
    Step(1.0f);
    EXPECT_TRUE(tween.IsActive()); // the Goto superseded the auto-kill
    EXPECT_EQ(m_X, 0.0f);
    Step(1.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayedCallRescheduledFromItsOwnCallback)
{
    // The pattern of a repeating phase change: each call replaces its pending handle.
    TweenHandle pending;
    int calls = 0;
    std::function<void()> schedule;
    schedule = [&]
    {
        // When reached from the callback, pending still names the call that is running, so the
        // kill must be harmless there. On the first round the handle is empty and the kill does
        // nothing.
        pending.Kill();
        pending = m_Tweens.DelayedCall(1.0f,
                                       [&]
                                       {
                                           ++calls;
                                           schedule();
                                       });
    };
    schedule();
    for (int i = 0; i < 5; ++i)
        m_Tweens.Update(0.0f, 1.0f);
    // Each one-second update fires one call, and the replacement waits for the next update instead
    // of firing in the same pass. After five rounds one call is still pending.
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(m_Tweens.ActiveCount(), 1u);
}
} // namespace
