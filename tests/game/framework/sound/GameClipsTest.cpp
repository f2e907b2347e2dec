/*
 * Measures the game's generated sound clips instead of listening to them: loudness, brightness,
 * the strength of single tones and the steps between samples stand in for how a clip sounds. Small
 * helper functions cut a time window out of a clip and reduce it to one number, and the tests
 * compare those numbers with each other or with wide limits. The clips are built once and shared
 * read-only by the tests, except for the one that builds a second set to compare.
 */
#include "game/framework/sound/GameClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using KestruneSDKSlim::GameClips;

namespace
{
// Sums in double so that long clips don't lose precision. An empty span gives 0 instead of
// dividing by zero.
double Rms(std::span<const float> i_Samples)
{
    double sum = 0.0;
    for (float sample : i_Samples)
        sum += static_cast<double>(sample) * sample;
    return i_Samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(i_Samples.size()));
}

// The spectrum's RMS frequency in Hz: how bright a sound is, read from its slope.
double Brightness(std::span<const float> i_Samples, int i_SampleRate)
{
    // The size is unsigned, so subtracting 1 from an empty span would wrap round to a huge length.
    std::vector<float> slope(i_Samples.size() > 0 ? i_Samples.size() - 1 : 0);
    for (size_t i = 0; i < slope.size(); ++i)
        slope[i] = i_Samples[i + 1] - i_Samples[i];
    return i_SampleRate / (2.0 * std::numbers::pi) * Rms(slope) / Rms(i_Samples);
}

// Correlates the samples with a cosine and a sine of one frequency, which amounts to a single
// Fourier term. Combining both makes the result independent of phase, and the factor 2 / N brings
// a full-scale sine at that frequency to about 1. The span must not be empty.
double ToneMagnitude(std::span<const float> i_Samples, double i_Frequency, int i_SampleRate)
{
    double re = 0.0;
    double im = 0.0;
    const double step = 2.0 * std::numbers::pi * i_Frequency / i_SampleRate;
    for (size_t i = 0; i < i_Samples.size(); ++i)
    {
        re += i_Samples[i] * std::cos(step * static_cast<double>(i));
        im -= i_Samples[i] * std::sin(step * static_cast<double>(i));
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(i_Samples.size());
}

// Times are in seconds; 0.02 s at 44100 Hz is about 882 samples. The end is clamped to the clip,
// but the start is not and must lie within it. The result points into the clip's own samples, so
// the clip has to outlive it.
std::span<const float> Window(const GameClips::Clip& i_Clip, float i_From, float i_To)
{
    const auto rate = static_cast<float>(i_Clip->SampleRate());
    const auto from = static_cast<size_t>(i_From * rate);
    const auto to = std::min(static_cast<size_t>(i_To * rate), i_Clip->Frames());
    return i_Clip->Samples().subspan(from, to - from);
}

// Leaves the music out, because tests on clean endings and on differences apply to effects only.
// The order is fixed, which lets two builds be compared index by index.
std::vector<GameClips::Clip> Effects(const GameClips& i_Clips)
{
    std::vector<GameClips::Clip> all = {i_Clips.Shoot, i_Clips.Complete, i_Clips.UIClick, i_Clips.GreenLight,
                                        i_Clips.RedLight};
    all.insert(all.end(), i_Clips.Killed.begin(), i_Clips.Killed.end());
    all.insert(all.end(), i_Clips.Kick.begin(), i_Clips.Kick.end());
    all.insert(all.end(), i_Clips.ActiveKick.begin(), i_Clips.ActiveKick.end());
    return all;
}

class GameClipsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_Clips = new GameClips(GameClips::Build()); }
    static void TearDownTestSuite()
    {
        delete s_Clips;
        s_Clips = nullptr;
    }
    static const GameClips& Clips() { return *s_Clips; }

private:
    static inline GameClips* s_Clips = nullptr;
};

TEST_F(GameClipsTest, HasEveryClipAsCleanMonoPcm)
{
    ASSERT_EQ(Clips().Killed.size(), 3u);
    ASSERT_EQ(Clips().Kick.size(), 3u);
    ASSERT_EQ(Clips().ActiveKick.size(), 2u);
    std::vector<GameClips::Clip> all = Effects(Clips());
    all.push_back(Clips().Music);
    for (const auto& clip : all)
    {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->Name());
        EXPECT_EQ(clip->Channels(), 1);
        // Several tests below pass 44100 directly and depend on this rate.
        EXPECT_EQ(clip->SampleRate(), 44100);
        float peak = 0.0f;
        for (float sample : clip->Samples())
        {
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::fabs(sample));
        }
        EXPECT_LE(peak, 1.0f);
        // The lower limit rules out silent or barely audible clips, which would also upset the
        // brightness measure.
        EXPECT_GT(peak, 0.5f);
    }
}

TEST_F(GameClipsTest, EffectsStartAndEndWithoutAClick)
{
    for (const auto& clip : Effects(Clips()))
    {
        SCOPED_TRACE(clip->Name());
        EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f);
    }
}

TEST_F(GameClipsTest, AreTheSameOnEveryBuild)
{
    const GameClips again = GameClips::Build();
    std::vector<GameClips::Clip> first = Effects(Clips());
    std::vector<GameClips::Clip> second = Effects(again);
    first.push_back(Clips().Music);
    second.push_back(again.Music);
    for (size_t i = 0; i < first.size(); ++i)
    {
        SCOPED_TRACE(first[i]->Name());
        // Compares the samples exactly, with no tolerance, so any unseeded randomness in the
        // synthesis would show.
        EXPECT_TRUE(std::ranges::equal(first[i]->Samples(), second[i]->Samples()));
    }
}

TEST_F(GameClipsTest, EveryEffectSoundsDifferent)
{
    struct Features
    {
        std::string Name;
        double Length, Loudness, Brightness;
    };
    std::vector<Features> features;
    for (const auto& clip : Effects(Clips()))
        features.push_back({clip->Name(), clip->Length(), Rms(clip->Samples()),
                            Brightness(clip->Samples(), clip->SampleRate())});
    // Relative to the larger value: 1.0 and 0.95 count as alike, 1.0 and 0.85 as apart. A pair
    // needs to differ in just one of the three features.
    const auto apart = [](double a, double b) { return std::fabs(a - b) > 0.1 * std::max(a, b); };
    for (size_t i = 0; i < features.size(); ++i)
        for (size_t j = i + 1; j < features.size(); ++j)
        {
            const Features& a = features[i];
            const Features& b = features[j];
            EXPECT_TRUE(apart(a.Length, b.Length) || apart(a.Loudness, b.Loudness) ||
                        apart(a.Brightness, b.Brightness))
                << a.Name << " and " << b.Name << " are alike";
        }
}

TEST_F(GameClipsTest, KicksAreDullerThanActiveKicks)
{
    for (const auto& kick : Clips().Kick)
        for (const auto& active : Clips().ActiveKick)
            EXPECT_LT(2.0 * Brightness(kick->Samples(), 44100), Brightness(active->Samples(), 44100))
                << kick->Name() << " vs " << active->Name();
}

TEST_F(GameClipsTest, ShotIsACrackOverALowThump)
{
    const auto& shot = Clips().Shoot;
    EXPECT_GT(Brightness(Window(shot, 0.0f, 0.02f), 44100), 2000.0);
    // Once the crack has died the low thump carries on.
    const std::span<const float> tail = Window(shot, 0.12f, 0.3f);
    EXPECT_LT(Brightness(tail, 44100), 300.0);
    // A nearly silent tail could also measure as dull, so its loudness is checked too.
    EXPECT_GT(Rms(tail), 0.02);
}

TEST_F(GameClipsTest, UIClickIsATinyTick)
{
    EXPECT_LT(Clips().UIClick->Length(), 0.05f);
    for (const auto& clip : Effects(Clips()))
    {
        // The click is skipped because it can't be longer than twice itself.
        if (clip != Clips().UIClick)
        {
            EXPECT_GT(clip->Length(), 2.0f * Clips().UIClick->Length()) << clip->Name();
        }
    }
}

TEST_F(GameClipsTest, CompleteRisesThroughAMajorArpeggio)
{
    // C5, E5, G5, C6: each step's new note outweighs the note before it.
    const double notes[] = {523.25, 659.26, 783.99, 1046.5};
    // Starts at 1 because the first note has none before it to outweigh.
    for (int i = 1; i < 4; ++i)
    {
        const float start = 0.11f * static_cast<float>(i);
        // Notes begin 0.11 s apart. The window opens 10 ms after a note starts and closes 10 ms
        // before the next, so for step 2 it covers 0.23 s to 0.32 s and avoids both changeovers.
        const std::span<const float> window = Window(Clips().Complete, start + 0.01f, start + 0.1f);
        EXPECT_GT(ToneMagnitude(window, notes[i], 44100), 2.0 * ToneMagnitude(window, notes[i - 1], 44100))
            << "step " << i;
    }
}

TEST_F(GameClipsTest, GreenRisesThroughTwoNotesAndRedBuzzesLow)
{
    // E5 then A5: each half of the chime is ruled by its own note.
    const double first = 659.26;
    const double second = 880.0;
    // The two windows leave out 0.14 s to 0.2 s, where one note gives way to the other.
    const std::span<const float> opening = Window(Clips().GreenLight, 0.02f, 0.14f);
    const std::span<const float> closing = Window(Clips().GreenLight, 0.2f, 0.4f);
    EXPECT_GT(ToneMagnitude(opening, first, 44100), 3.0 * ToneMagnitude(opening, second, 44100));
    EXPECT_GT(ToneMagnitude(closing, second, 44100), 3.0 * ToneMagnitude(closing, first, 44100));

    // The buzz: far duller than the chime, its weight down at its 98 Hz fundamental.
    const auto& red = Clips().RedLight;
    EXPECT_LT(2.0 * Brightness(red->Samples(), 44100), Brightness(Clips().GreenLight->Samples(), 44100));
    const std::span<const float> body = Window(red, 0.05f, 0.3f);
    EXPECT_GT(ToneMagnitude(body, 98.0, 44100), 3.0 * ToneMagnitude(body, 880.0, 44100));
}

TEST_F(GameClipsTest, MusicLoopsWithoutAClickAtTheSeam)
{
    const auto& music = Clips().Music;
    EXPECT_GE(music->Length(), 2.0f);
    EXPECT_LE(music->Length(), 10.0f);
    const std::span<const float> samples = music->Samples();
    // The loop as it plays round: its last 256 samples followed by its first 256.
    std::vector<float> around(samples.end() - 256, samples.end());
    around.insert(around.end(), samples.begin(), samples.begin() + 256);
    std::vector<float> steps;
    // Step 256 is the seam itself, from the last sample to the first. It is left out so that a
    // jump there can't raise the typical step it is judged against.
    for (size_t i = 1; i < around.size(); ++i)
        if (i != 256)
            steps.push_back(around[i] - around[i - 1]);
    const double seam = std::fabs(samples.front() - samples.back());
    EXPECT_LE(seam, 3.0 * Rms(steps) + 1e-4) << "step at the seam " << seam << ", typical " << Rms(steps);
    // Silence would pass the seam check without effort, so the loop must also be clearly audible.
    EXPECT_GT(Rms(samples), 0.1);
}
} // namespace
