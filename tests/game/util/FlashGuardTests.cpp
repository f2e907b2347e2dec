/*
 * Drives a FlashGuard with made-up light signals and checks how much of each one it lets through.
 * RunGuard samples a signal at a fixed tick, sends every sample through one fresh guard and
 * records input and output in two counters built with the guard's own step, so both sides are
 * judged alike. Fast strobes must come out slowed, gentle signals must come out unchanged, and the
 * last test calls the guard by hand to pin when it starts and stops holding.
 */
#include "FlashCount.h"
#include "game/util/FlashGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using KestruneSDKSlim::FlashGuard;

namespace
{
constexpr float k_Step = 0.1f;
constexpr double k_Tick = 0.02; // the physics step the storm light is driven at

struct GuardRun
{
    FlashCount Input{k_Step};
    FlashCount Output{k_Step};
    float LargestChange = 0.0f; // between what went in and what came out
};

template <typename Signal> GuardRun RunGuard(Signal i_Signal, double i_Seconds)
{
    FlashGuard guard(k_Step);
    GuardRun run;
    for (double t = 0.0; t < i_Seconds; t += k_Tick)
    {
        const float in = i_Signal(t);
        const float out = guard.Filter(in, t);
        run.Input.Add(t, in);
        run.Output.Add(t, out);
        run.LargestChange = std::max(run.LargestChange, std::fabs(out - in));
    }
    return run;
}
} // namespace

TEST(FlashGuard, AFastStrobeComesOutUnderThreeFlashesASecond)
{
    struct Case
    {
        const char* Name;
        double Hertz;
        float Amplitude;
    };
    const Case cases[] = {
        {"12 Hz, strong", 12.0, 1.0f}, {"3 Hz, just over a step", 3.0, 0.11f}, {"7 Hz", 7.0, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The jump is twice the amplitude: 0.11 swings between 0.89 and 1.11, a change of 0.22
        // against a step of 0.1.
        const auto strobe = [&](double t)
        {
            const bool up = std::sin(2.0 * std::numbers::pi * c.Hertz * t) > 0.0;
            return 1.0f + (up ? c.Amplitude : -c.Amplitude);
        };
        const GuardRun run = RunGuard(strobe, 5.0);
        EXPECT_GT(run.Input.MostChangesInASecond(), 5) << "the strobe itself flashes";
        EXPECT_TRUE(run.Output.StaysUnderThreeFlashesASecond()) << run.Output.MostChangesInASecond();
        EXPECT_GT(run.Output.Changes(), 5) << "it still flashes, only slower";
    }
}

TEST(FlashGuard, GentleSignalsAndSmallWobblesPassUntouched)
{
    // A slow swell, and a fast wobble smaller than a step.
    const GuardRun slow =
        RunGuard([](double t) { return 1.0f + 0.8f * static_cast<float>(std::sin(2.0 * t)); }, 10.0);
    // The swell covers 1.6 in all but moves at most about 1.6 * 0.02 = 0.032 in a tick.
    EXPECT_EQ(slow.LargestChange, 0.0f);
    const GuardRun wobble =
        RunGuard([](double t) { return 1.0f + 0.04f * static_cast<float>(std::sin(80.0 * t)); }, 10.0);
    EXPECT_EQ(wobble.LargestChange, 0.0f);
}

TEST(FlashGuard, AHeldSignalStaysWithinAStepAndResetForgetsThePast)
{
    FlashGuard guard(k_Step);
    // Each call advances this clock, so the six values land at 0.05 to 0.30 and the first change,
    // 0 to 1, at 0.10.
    double t = 0.0;
    // Five quick changes use up the second.
    for (float value : {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f})
        EXPECT_EQ(guard.Filter(value, t += 0.05), value);
    const float held = guard.Filter(0.0f, t += 0.05);
    EXPECT_GT(held, 1.0f - k_Step);
    EXPECT_LT(held, 1.0f);
    // Once the first change is a second old, the fall goes through.
    EXPECT_EQ(guard.Filter(0.0f, 1.2), 0.0f);

    guard.Reset();
    EXPECT_EQ(guard.Filter(5.0f, 1.21), 5.0f);
    EXPECT_EQ(guard.Filter(0.0f, 1.22), 0.0f) << "no change counted before the reset";
}
