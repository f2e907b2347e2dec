/*
 * Pins down the sample-level behaviour of the synthesis helpers: sources that return new buffers,
 * then envelopes, filters and mixers that change a buffer in place. Expected values follow from
 * the arguments by simple arithmetic. Sources left at their default rate produce 44100 samples a
 * second, while the envelope and fade tests pass 1000, so that a sample index equals milliseconds.
 * Pitch is judged by counting zero crossings, two per cycle, and loudness by RMS.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioLevels.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;
using namespace Engine::Synth;

namespace
{
// One row per waveform: the expected value at each quarter of a cycle, with phase counted in
// cycles and not in radians.
struct WaveCase
{
    const char* Name;
    eWaveform Waveform;
    float At0, At25, At50, At75;
};

class SynthWaveTest : public testing::TestWithParam<WaveCase>
{
};

TEST_P(SynthWaveTest, ShapesOverOneCycle)
{
    const WaveCase& c = GetParam();
    EXPECT_NEAR(Wave(c.Waveform, 0.0), c.At0, 1e-6f);
    EXPECT_NEAR(Wave(c.Waveform, 0.25), c.At25, 1e-6f);
    EXPECT_NEAR(Wave(c.Waveform, 0.5), c.At50, 1e-6f);
    EXPECT_NEAR(Wave(c.Waveform, 0.75), c.At75, 1e-6f);
    // Periodic, for any phase.
    EXPECT_NEAR(Wave(c.Waveform, 3.25), c.At25, 1e-5f);
    // Minus 0.75 is phase 0.25 of the cycle that starts at -1; wrapping by truncation toward zero
    // instead of flooring would miss that.
    EXPECT_NEAR(Wave(c.Waveform, -0.75), c.At25, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SynthWaveTest,
                         testing::Values(WaveCase{"Sine", eWaveform::Sine, 0.0f, 1.0f, 0.0f, -1.0f},
                                         WaveCase{"Square", eWaveform::Square, 1.0f, 1.0f, -1.0f, -1.0f},
                                         WaveCase{"Saw", eWaveform::Saw, -1.0f, -0.5f, 0.0f, 0.5f},
                                         WaveCase{"Triangle", eWaveform::Triangle, 0.0f, 1.0f, 0.0f, -1.0f}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(SynthTest, ToneHasItsFrequencyAndLength)
{
    const std::vector<float> tone = Tone(eWaveform::Sine, 1000.0f, 0.5f);
    EXPECT_EQ(tone.size(), 22050u);
    EXPECT_NEAR(AudioTest::ZeroCrossings(tone), 1000, 2);
    // Twelve notes double the frequency: 81 is one octave above 69, and 60 is nine steps below it,
    // 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(NoteFrequency(69), 440.0f, 1e-3f);
    EXPECT_NEAR(NoteFrequency(81), 880.0f, 1e-3f);
    EXPECT_NEAR(NoteFrequency(60), 261.626f, 1e-2f);
}

TEST(SynthTest, SweepGlidesWithoutPhaseJumps)
{
    const std::vector<float> sweep = Sweep(eWaveform::Sine, 200.0f, 800.0f, 1.0f);
    const std::span<const float> all(sweep);
    // 4410 samples are a tenth of a second, so the count of crossings is 2 * 0.1 times the average
    // frequency there: about 43 at the start and 149 at the end.
    const int start = AudioTest::ZeroCrossings(all.first(4410));
    const int end = AudioTest::ZeroCrossings(all.last(4410));
    // An exponential glide: about 200 * 4^0.05 Hz at the start and 200 * 4^0.95 Hz at the end.
    EXPECT_NEAR(start, 2 * 0.1 * 200.0 * std::pow(4.0, 0.05), 4);
    EXPECT_NEAR(end, 2 * 0.1 * 200.0 * std::pow(4.0, 0.95), 6);
    // No step between neighbours exceeds what the top frequency itself produces.
    float largestStep = 0.0f;
    for (size_t i = 1; i < sweep.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(sweep[i] - sweep[i - 1]));
    // A sine of amplitude 1 changes by at most 2 * pi * f / rate per sample, here about 0.114; a
    // phase jump could exceed that. The factor 1.01 leaves room for rounding.
    EXPECT_LE(largestStep, 2.0f * std::numbers::pi_v<float> * 800.0f / 44100.0f * 1.01f);

    const std::vector<float> linear = Sweep(eWaveform::Sine, 200.0f, 800.0f, 1.0f, eSweepCurve::Linear);
    EXPECT_NEAR(AudioTest::ZeroCrossings(std::span<const float>(linear).first(4410)), 2 * 0.1 * 215.0, 4);
}

TEST(SynthTest, NoiseIsSeededAndBounded)
{
    const std::vector<float> a = Noise(0.1f, 7);
    EXPECT_EQ(a, Noise(0.1f, 7));
    EXPECT_NE(a, Noise(0.1f, 8));
    EXPECT_EQ(a.size(), 4410u);
    double mean = 0.0;
    for (float sample : a)
    {
        ASSERT_GE(sample, -1.0f);
        ASSERT_LE(sample, 1.0f);
        mean += sample;
    }
    EXPECT_NEAR(mean / static_cast<double>(a.size()), 0.0, 0.05);
    // Uniform on [-1, 1]: RMS 1/sqrt(3).
    EXPECT_NEAR(AudioLevels::Measure(a).Rms, 0.577f, 0.02f);
}

TEST(SynthTest, AdsrFollowsItsStages)
{
    constexpr int k_Rate = 1000;
    std::vector<float> ones(1000, 1.0f); // one second at 1 kHz: one sample per millisecond
    // Attack ends at sample 100, decay reaches the 0.5 sustain at 200, and the 0.2 s release fills
    // the last 200 samples, so sample 900 is halfway down at 0.25.
    ApplyAdsr(ones, Adsr{0.1f, 0.1f, 0.5f, 0.2f}, k_Rate);
    EXPECT_FLOAT_EQ(ones[0], 0.0f);
    EXPECT_NEAR(ones[50], 0.5f, 1e-3f);
    EXPECT_NEAR(ones[100], 1.0f, 1e-3f);
    EXPECT_NEAR(ones[150], 0.75f, 1e-3f);
    EXPECT_NEAR(ones[500], 0.5f, 1e-3f);
    EXPECT_NEAR(ones[900], 0.25f, 1e-2f);
    EXPECT_NEAR(ones[999], 0.0f, 1e-2f);
}

TEST(SynthTest, AdsrOnAShortBufferReleasesFromWhereItGot)
{
    constexpr int k_Rate = 1000;
    std::vector<float> ones(100, 1.0f);
    ApplyAdsr(ones, Adsr{0.1f, 0.1f, 0.5f, 0.05f}, k_Rate);
    // Release starts at 50 ms, halfway up the attack, and falls from there.
    EXPECT_NEAR(ones[49], 0.49f, 1e-3f);
    EXPECT_LT(ones[70], ones[49]);
    EXPECT_NEAR(ones[99], 0.0f, 2e-2f);
}

TEST(SynthTest, ExpDecayEndsAtZero)
{
    constexpr int k_Rate = 1000;
    std::vector<float> ones(1000, 1.0f);
    // The decay falls by a factor of e every 200 samples. At sample 999 the bare curve would still
    // be near 0.0068, so the zero expected there takes more than the exponential alone.
    ApplyExpDecay(ones, 0.2f, 0.01f, k_Rate);
    EXPECT_FLOAT_EQ(ones[0], 0.0f);
    EXPECT_NEAR(ones[200], std::exp(-1.0f), 1e-3f);
    EXPECT_NEAR(ones[400], std::exp(-2.0f), 1e-3f);
    EXPECT_FLOAT_EQ(ones[999], 0.0f);
}

TEST(SynthTest, FadesRampBothEnds)
{
    constexpr int k_Rate = 1000;
    std::vector<float> ones(100, 1.0f);
    // The fade-in spans 10 samples, so sample 5 is at 5/10. The fade-out spans 20 and counts back
    // from the last sample, so sample 89 is at 10/20.
    ApplyFades(ones, 0.01f, 0.02f, k_Rate);
    EXPECT_FLOAT_EQ(ones[0], 0.0f);
    EXPECT_FLOAT_EQ(ones[5], 0.5f);
    EXPECT_FLOAT_EQ(ones[50], 1.0f);
    EXPECT_FLOAT_EQ(ones[89], 0.5f);
    EXPECT_FLOAT_EQ(ones[99], 0.0f);
}

struct FilterCase
{
    const char* Name;
    bool LowPassFilter;
    float ToneHz;
    float MinGain, MaxGain;
};

class SynthFilterTest : public testing::TestWithParam<FilterCase>
{
};

TEST_P(SynthFilterTest, PassesOneSideOfTheCutoff)
{
    const FilterCase& c = GetParam();
    std::vector<float> tone = Tone(eWaveform::Sine, c.ToneHz, 0.5f);
    const float before = AudioLevels::Measure(tone).Rms;
    if (c.LowPassFilter)
        LowPass(tone, 1000.0f);
    else
        HighPass(tone, 1000.0f);
    // The first 0.1 s is left out so that the filter's settling from its initial state does not
    // count toward the gain.
    const float gain = AudioLevels::Measure(std::span<const float>(tone).subspan(4410)).Rms / before;
    EXPECT_GE(gain, c.MinGain);
    EXPECT_LE(gain, c.MaxGain);
}

// A one-pole filter: -3 dB at the cutoff, then 6 dB per octave.
INSTANTIATE_TEST_SUITE_P(Filters, SynthFilterTest,
                         testing::Values(FilterCase{"LowPassKeepsLows", true, 100.0f, 0.97f, 1.0f},
                                         FilterCase{"LowPassAtCutoff", true, 1000.0f, 0.6f, 0.8f},
                                         FilterCase{"LowPassCutsHighs", true, 8000.0f, 0.1f, 0.25f},
                                         FilterCase{"HighPassCutsLows", false, 100.0f, 0.05f, 0.15f},
                                         FilterCase{"HighPassKeepsHighs", false, 8000.0f, 0.9f, 1.05f}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(SynthTest, LowPassSweepOpensUp)
{
    std::vector<float> noise = Noise(1.0f, 3);
    LowPassSweep(noise, 200.0f, 8000.0f);
    const std::span<const float> all(noise);
    EXPECT_LT(AudioTest::ZeroCrossings(all.first(4410)) * 3, AudioTest::ZeroCrossings(all.last(4410)));
}

TEST(SynthTest, MixGrowsAndOffsets)
{
    std::vector<float> into = {1.0f, 1.0f};
    const std::vector<float> source = {1.0f, 2.0f, 3.0f};
    // Offset 1 makes the source run two samples past the end; the buffer grows there as if filled
    // with zeros: 0 + 0.5 * 2 = 1.
    Mix(into, source, 0.5f, 1);
    EXPECT_EQ(into, (std::vector<float>{1.0f, 1.5f, 1.0f, 1.5f}));
}

TEST(SynthTest, MixWrappedContinuesAtTheStart)
{
    std::vector<float> loop(4, 0.0f);
    const std::vector<float> source = {1.0f, 2.0f, 3.0f};
    MixWrapped(loop, source, 1.0f, 2);
    EXPECT_EQ(loop, (std::vector<float>{3.0f, 0.0f, 1.0f, 2.0f}));
    // Offset 9 in a loop of 4 starts at index 1, so 2, 4 and 6 are added to 0, 1 and 2.
    MixWrapped(loop, source, 2.0f, 9);
    EXPECT_EQ(loop, (std::vector<float>{3.0f, 2.0f, 5.0f, 8.0f}));
}

TEST(SynthTest, NormalizeSetsThePeak)
{
    std::vector<float> samples = {0.1f, -0.4f, 0.2f};
    Normalize(samples, 0.8f);
    EXPECT_EQ(samples, (std::vector<float>{0.2f, -0.8f, 0.4f}));
    std::vector<float> silence(3, 0.0f);
    // A peak of zero allows no scale factor, since target / 0 would turn the silence into NaN; the
    // buffer must stay as it was.
    Normalize(silence);
    EXPECT_EQ(silence, std::vector<float>(3, 0.0f));
}

TEST(SynthTest, MakeClipKeepsTheSamples)
{
    // 0.25 * 22050 is 5512.5, and the expected 5513 frames show that the length is rounded and not
    // truncated.
    const auto clip = MakeClip("beep", Tone(eWaveform::Square, 440.0f, 0.25f, 22050), 22050);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frames(), 5513u);
}
} // namespace
