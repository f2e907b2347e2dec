/*
 * Drives a TweenManager by hand through sequences and compares tweened floats and a callback log
 * with the values worked out from the timeline. Tweens are handed to a sequence, which then owns
 * their timing; each test advances the manager in chosen steps, often across several events at
 * once, and reads the result. Covered are placement, callback order, loops, killing, completing,
 * jumping, nesting and the choice of clock, and lastly a longer sequence that combines several of
 * these.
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
// Step advances the manager and leaves m_Clock alone, while StepTo moves both. Tests that use Step
// therefore log their callbacks with the stamp 0.000000.
class SequenceTest : public ::testing::Test
{
protected:
    // The tween keeps a reference to the float, so the float must live as long as the tween does.
    // Linear easing lets expected values be read straight off the elapsed fraction.
    TweenHandle Linear(float& io_Value, float i_End, float i_Duration)
    {
        return m_Tweens
            .To([&io_Value] { return io_Value; }, [&io_Value](float i_V) { io_Value = i_V; }, i_End,
                i_Duration)
            .SetEase(eEase::Linear);
    }
    void Step(float i_Delta) { m_Tweens.Update(i_Delta, i_Delta); }
    // Logs the name with the time the sequence has played so far.
    TweenCallback Record(const char* i_What)
    {
        // The clock is read when the callback runs, not when it is recorded, and std::to_string
        // gives six decimals.
        return [this, i_What] { m_Log.push_back(std::string(i_What) + "@" + std::to_string(m_Clock)); };
    }
    // Takes an absolute time and moves the clock before updating, so a callback is stamped with
    // the end of the step that reached it. A callback due at 2.0 in a step from 1.5 to 2.5 logs
    // 2.500000.
    void StepTo(float i_Time)
    {
        const float delta = i_Time - m_Clock;
        m_Clock = i_Time;
        Step(delta);
    }

    TweenManager m_Tweens;
    float m_A = 0.0f;
    float m_B = 0.0f;
    float m_C = 0.0f;
    float m_Clock = 0.0f;
    std::vector<std::string> m_Log;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweens)
{
    // A runs from 0 to 1 and B from 1 to 2. C joins B at 1 and ends at 1.5, so at 1.25 it is
    // halfway to 2. The insert at 0.25 waits out its delay of 10 and lands at 10.25, after B has
    // already reached 1.
    SequenceHandle sequence =
        m_Tweens.Sequence()
            .Append(Linear(m_A, 1.0f, 1.0f))
            .Append(Linear(m_B, 1.0f, 1.0f))
            .Join(Linear(m_C, 2.0f, 0.5f)) // with B
            .Insert(0.25f, Linear(m_B, 9.0f, 0.0f).SetDelay(10.0f).OnStart(Record("late")));
    EXPECT_FLOAT_EQ(sequence.Duration(), 10.25f); // the nested delay shifts the late insert
    EXPECT_EQ(m_Tweens.ActiveCount(), 1u);        // the nested tweens belong to the sequence

    StepTo(0.5f);
    EXPECT_FLOAT_EQ(m_A, 0.5f);
    EXPECT_EQ(m_B, 0.0f);
    EXPECT_EQ(m_C, 0.0f);
    StepTo(1.25f);
    EXPECT_EQ(m_A, 1.0f);
    EXPECT_FLOAT_EQ(m_B, 0.25f);
    EXPECT_FLOAT_EQ(m_C, 1.0f);
    StepTo(2.0f);
    EXPECT_EQ(m_B, 1.0f);
    EXPECT_EQ(m_C, 2.0f);
    EXPECT_TRUE(m_Log.empty());
    StepTo(10.25f);
    EXPECT_EQ(m_B, 9.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ChainedTweensStartFromWhereTheLastOneLeft)
{
    // The second tween must read its start value when its turn comes. At 1.5 s it is halfway from
    // 5 to 10, giving 7.5; a start read at build time would be 0 and give 5.
    m_Tweens.Sequence().Append(Linear(m_A, 5.0f, 1.0f)).Append(Linear(m_A, 10.0f, 1.0f));
    Step(1.5f);
    EXPECT_FLOAT_EQ(m_A, 7.5f);
}

TEST_F(SequenceTest, IntervalsAndCallbacksAtTheirTimes)
{
    // PrependInterval shifts what is already placed by 0.5: "first" from 0 to 0.5, "half" from 0.5
    // to 1.0, the tween from 1.0 to 1.5. The sequence's own start callback is not shifted and runs
    // on the first update, at 0.25.
    SequenceHandle sequence =
        m_Tweens.Sequence()
            .AppendCallback(Record("first"))
            .AppendInterval(1.0f)
            .Append(Linear(m_A, 1.0f, 1.0f).OnStart(Record("a start")).OnComplete(Record("a end")))
            .InsertCallback(0.5f, Record("half"))
            .AppendCallback(Record("last"))
            .PrependInterval(0.5f)
            .OnStart(Record("sequence start"))
            .OnComplete(Record("sequence end"))
            .OnKill(Record("sequence kill"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    for (float time : {0.25f, 0.5f, 0.75f, 0.99f, 1.0f, 1.5f, 2.0f, 2.5f})
        StepTo(time);
    EXPECT_THAT(m_Log, ElementsAre("sequence start@0.250000", "first@0.500000", "half@1.000000",
                                   "a start@1.500000", "a end@2.500000", "last@2.500000",
                                   "sequence end@2.500000", "sequence kill@2.500000"));
}

TEST_F(SequenceTest, OneLongStepRunsEveryCallbackInTimeOrder)
{
    // The callback at 2.0 stretches the sequence to 2 s, so the appended tween runs from 2 to 3
    // and its completion comes last. Insertion order differs from time order on purpose: the log
    // must follow time.
    m_Tweens.Sequence()
        .InsertCallback(2.0f, Record("two"))
        .InsertCallback(0.0f, Record("zero"))
        .InsertCallback(1.0f, Record("one"))
        .Append(Linear(m_A, 1.0f, 1.0f).OnComplete(Record("a")));
    StepTo(5.0f);
    EXPECT_THAT(m_Log, ElementsAre("zero@5.000000", "one@5.000000", "two@5.000000", "a@5.000000"));
    EXPECT_EQ(m_A, 1.0f);
}

TEST_F(SequenceTest, CallbackOnlySequenceEndsOnFirstUpdate)
{
    // The sequence has no length, yet nothing runs while it is being built. An update of zero
    // seconds is enough to run the callback and end it.
    SequenceHandle sequence = m_Tweens.Sequence().AppendCallback(Record("only"));
    Step(0.0f);
    EXPECT_THAT(m_Log, ElementsAre("only@0.000000"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndValues)
{
    m_Tweens.Sequence()
        .InsertCallback(0.0f, Record("begin"))
        .Append(Linear(m_A, 1.0f, 1.0f))
        .SetLoops(3, eLoopType::Restart);
    StepTo(0.5f);
    StepTo(1.25f);
    EXPECT_FLOAT_EQ(m_A, 0.25f);
    // This step leaves loop two and plays the whole of loop three, so "begin" is logged once more,
    // for the start at 2.0. The last loop stays at its end value instead of wrapping to 0.
    StepTo(3.0f);
    EXPECT_EQ(m_A, 1.0f);
    EXPECT_THAT(m_Log, ElementsAre("begin@0.500000", "begin@1.250000", "begin@3.000000"));
}

TEST_F(SequenceTest, YoyoPlaysBackwardsWithoutCallbacks)
{
    // One pass lasts 2 s, so 2.5 is position 1.5 on the way back and 3.5 is position 0.5. The step
    // from 1.5 to 2.5 crosses the turn at 2.0, which is why both callbacks carry the stamp 2.5;
    // the way back adds none.
    SequenceHandle sequence = m_Tweens.Sequence()
                                  .Append(Linear(m_A, 1.0f, 1.0f))
                                  .Append(Linear(m_B, 1.0f, 1.0f).OnComplete(Record("b end")))
                                  .AppendCallback(Record("end"))
                                  .SetLoops(2, eLoopType::Yoyo);
    StepTo(1.5f);
    EXPECT_FLOAT_EQ(m_B, 0.5f);
    StepTo(2.5f); // a quarter of the way back
    EXPECT_EQ(m_A, 1.0f);
    EXPECT_FLOAT_EQ(m_B, 0.5f);
    StepTo(3.5f);
    EXPECT_FLOAT_EQ(m_A, 0.5f);
    EXPECT_EQ(m_B, 0.0f);
    StepTo(4.0f);
    EXPECT_EQ(m_A, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("b end@2.500000", "end@2.500000"));
}

TEST_F(SequenceTest, KillRunsNestedKillCallbacksThenTheSequences)
{
    // The handle stays usable after Append, but its Kill has no effect while the sequence owns the
    // tween. Killing the sequence ends both, the nested tween's callback first, and leaves the
    // value where it stood.
    TweenHandle nested =
        Linear(m_A, 1.0f, 1.0f).OnKill(Record("nested kill")).OnComplete(Record("nested complete"));
    SequenceHandle sequence = m_Tweens.Sequence()
                                  .Append(nested)
                                  .AppendCallback(Record("callback"))
                                  .OnComplete(Record("complete"))
                                  .OnKill(Record("kill"));
    Step(0.5f);
    EXPECT_TRUE(nested.IsActive());
    nested.Kill(); // owned by the sequence: ignored
    EXPECT_TRUE(nested.IsActive());
    sequence.Kill();
    EXPECT_FALSE(nested.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_A, 0.5f);
    EXPECT_THAT(m_Log, ElementsAre("nested kill@0.000000", "kill@0.000000"));
}

TEST_F(SequenceTest, CompleteJumpsToTheEndSkippingNestedCallbacks)
{
    SequenceHandle sequence = m_Tweens.Sequence()
                                  .Append(Linear(m_A, 1.0f, 1.0f).OnComplete(Record("nested complete")))
                                  .AppendCallback(Record("callback"))
                                  .Append(Linear(m_B, 2.0f, 1.0f))
                                  .OnComplete(Record("complete"));
    Step(0.5f);
    // Both values jump to their ends, B's without having started. Of the callbacks, just the
    // sequence's own completion runs.
    sequence.Complete();
    EXPECT_EQ(m_A, 1.0f);
    EXPECT_EQ(m_B, 2.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("complete@0.000000"));
}

TEST_F(SequenceTest, GotoBackAndForth)
{
    SequenceHandle sequence = m_Tweens.Sequence()
                                  .Append(Linear(m_A, 1.0f, 1.0f))
                                  .Append(Linear(m_B, 1.0f, 1.0f))
                                  .AppendCallback(Record("end"));
    sequence.Goto(1.5f);
    EXPECT_EQ(m_A, 1.0f);
    EXPECT_FLOAT_EQ(m_B, 0.5f);
    // Going back must undo what the first jump applied: B has not started at 0.5, so it returns to
    // its start value of 0.
    sequence.Goto(0.5f);
    EXPECT_FLOAT_EQ(m_A, 0.5f);
    EXPECT_EQ(m_B, 0.0f);
    // From 0.5 this reaches 1.75, so B is at 0.75. The next step passes the end at 2.0 and runs
    // the callback, which neither Goto had crossed.
    Step(1.25f); // playing on from the Goto position
    EXPECT_EQ(m_A, 1.0f);
    EXPECT_FLOAT_EQ(m_B, 0.75f);
    Step(1.0f);
    EXPECT_THAT(m_Log, ElementsAre("end@0.000000"));
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent)
{
    SequenceHandle inner =
        m_Tweens.Sequence().Append(Linear(m_A, 1.0f, 1.0f)).AppendCallback(Record("inner end"));
    // The inner sequence fills 1 to 2 on the parent's timeline, and B follows from 2 to 3. At 2.5
    // the inner callback has run and B is halfway.
    m_Tweens.Sequence().AppendInterval(1.0f).Append(inner).Append(Linear(m_B, 1.0f, 1.0f));
    StepTo(1.5f);
    EXPECT_FLOAT_EQ(m_A, 0.5f);
    StepTo(2.5f);
    EXPECT_EQ(m_A, 1.0f);
    EXPECT_FLOAT_EQ(m_B, 0.5f);
    EXPECT_THAT(m_Log, ElementsAre("inner end@2.500000"));
}

TEST_F(SequenceTest, ScaledUnscaledAndIdsApplyToTheWholeSequence)
{
    const std::array<int, 1> spared = {-90};
    SequenceHandle real = m_Tweens.Sequence().Append(Linear(m_A, 1.0f, 1.0f)).SetUpdate(true).SetId(-90);
    SequenceHandle game =
        m_Tweens.Sequence().Append(Linear(m_B, 1.0f, 1.0f)).SetId(-80).OnKill(Record("game kill"));
    // No scaled time passes, so just the sequence set to unscaled time moves, and its nested tween
    // moves with it without a setting of its own.
    m_Tweens.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(m_A, 0.5f);
    EXPECT_EQ(m_B, 0.0f);
    // The count is 1 because a sequence counts once, without its nested tweens.
    EXPECT_EQ(m_Tweens.KillAllExcept(spared), 1);
    EXPECT_TRUE(real.IsActive());
    EXPECT_FALSE(game.IsActive());
    EXPECT_THAT(m_Log, ElementsAre("game kill@0.000000"));
}

// The splash screen's shape: a start callback, two fades with waits, a callback halfway through the
// second fade, and the same finishing step whether the sequence completes or is killed early.
class SplashSequenceTest : public SequenceTest
{
protected:
    static constexpr float k_LogoDelay = 1.0f;
    static constexpr float k_LogoFade = 0.5f;
    static constexpr float k_BackgroundDelay = 0.25f;
    static constexpr float k_BackgroundFade = 1.0f;

    // From sets both values to 1 as the sequence is built. With the waits shifted by 0.025, the
    // logo fade runs from 1.025 to 1.525 and the background fade from 1.775 to 2.775, while the
    // inserted callback sits at 1 + 0.5 + 0.25 + 0.5 = 2.25.
    SequenceHandle Build()
    {
        bool* finished = &m_Finished;
        return m_Tweens.Sequence()
            .InsertCallback(0.025f, Record("shown start"))
            .AppendInterval(k_LogoDelay)
            .Append(Linear(m_A, 0.0f, k_LogoFade).From(1.0f).OnComplete(Record("reclaim memory")))
            .AppendInterval(k_BackgroundDelay)
            .Append(Linear(m_B, 0.0f, k_BackgroundFade).From(1.0f))
            .InsertCallback(k_LogoDelay + k_LogoFade + k_BackgroundDelay + k_BackgroundFade * 0.5f,
                            [finished] { *finished = true; })
            .OnComplete(Record("hide"))
            .OnKill(Record("shown finished"));
    }

    bool m_Finished = false;
};

TEST_F(SplashSequenceTest, RunsToTheEnd)
{
    // The start callback lies past the empty sequence's end, so it extends it: the waits that
    // follow count from 0.025 s, while the halfway callback sits at its absolute time.
    EXPECT_FLOAT_EQ(Build().Duration(),
                    0.025f + k_LogoDelay + k_LogoFade + k_BackgroundDelay + k_BackgroundFade);
    // The steps straddle the events: 0.02 and 0.05 around the callback at 0.025, 2.2 and 2.3
    // around the one at 2.25. The stops at 1.55 and 2.8 lie just past the ends of the fades.
    StepTo(0.02f);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_A, 1.0f);
    StepTo(0.05f);
    StepTo(1.55f);
    EXPECT_EQ(m_A, 0.0f);
    EXPECT_EQ(m_B, 1.0f);
    StepTo(2.2f);
    EXPECT_FALSE(m_Finished);
    StepTo(2.3f);
    EXPECT_TRUE(m_Finished);
    StepTo(2.8f);
    EXPECT_EQ(m_B, 0.0f);
    EXPECT_THAT(m_Log, ElementsAre("shown start@0.050000", "reclaim memory@1.550000", "hide@2.800000",
                                   "shown finished@2.800000"));
}

TEST_F(SplashSequenceTest, KilledEarlyStillFinishes)
{
    // The id is not in the exclusion list, so the sequence is killed at 0.5. Its kill callback
    // runs without the completion one, and the callback at 2.25 stays silent when time goes on.
    Build().SetId(-80);
    StepTo(0.5f);
    const std::array<int, 3> excluded = {-100, -90, 1};
    m_Tweens.KillAllExcept(excluded);
    StepTo(5.0f);
    EXPECT_FALSE(m_Finished);
    EXPECT_THAT(m_Log, ElementsAre("shown start@0.500000", "shown finished@0.500000"));
}
} // namespace
