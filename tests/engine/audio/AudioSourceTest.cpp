/*
 * Plays generated tones through audio sources on a loopback system and measures the mix that comes
 * out. Since the tests pull the output themselves, audio time moves only when they render or
 * update, and how much has been rendered decides whether a clip is still running. Levels show
 * whether something is heard, zero crossings show pitch, and single-frequency magnitudes tell
 * overlapping tones apart. The last part replaces the global allocator to count allocations while
 * one-shots play.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

using namespace Engine;
using AudioTest::RenderLeft;
using AudioTest::SineClip;

namespace
{
// The system is declared before the source, so it is constructed first and destroyed last, and the
// source has a live system for its whole life.
class AudioSourceTest : public testing::Test
{
protected:
    AudioSystem m_System{AudioSystemSettings{eAudioDevicePreference::Loopback}};
    AudioSource m_Source;

    // A fatal check here keeps the test body from running on a backend whose output cannot be
    // pulled.
    void SetUp() override { ASSERT_EQ(m_System.Backend(), eAudioBackend::Loopback); }

    // Measuring renders, so each call of this or PeakOver moves playback on by i_Seconds. Two
    // calls in a row measure consecutive stretches, not the same one.
    float RmsOver(float i_Seconds) { return AudioLevels::Measure(RenderLeft(m_System, i_Seconds)).Rms; }
    float PeakOver(float i_Seconds) { return AudioLevels::Measure(RenderLeft(m_System, i_Seconds)).Peak; }
};

TEST_F(AudioSourceTest, PlayingClipIsHeardUntilItEnds)
{
    m_Source.SetClip(SineClip(440.0f, 0.25f));
    m_Source.Play();
    EXPECT_TRUE(m_Source.IsPlaying());
    EXPECT_GT(RmsOver(0.1f), 0.1f);
    // With the 0.1 s already measured this makes 0.3 s, past the end of the 0.25 s clip.
    RenderLeft(m_System, 0.2f);
    EXPECT_FALSE(m_Source.IsPlaying());
    EXPECT_EQ(PeakOver(0.1f), 0.0f);
}

TEST_F(AudioSourceTest, NothingIsHeardBeforePlay)
{
    m_Source.SetClip(SineClip(440.0f, 0.25f));
    EXPECT_FALSE(m_Source.IsPlaying());
    EXPECT_EQ(PeakOver(0.1f), 0.0f);
}

struct SilentCase
{
    const char* Name;
    bool Mute;
    float Volume;
};

class AudioSourceSilenceTest : public AudioSourceTest, public testing::WithParamInterface<SilentCase>
{
};

TEST_P(AudioSourceSilenceTest, PlaysUnheard)
{
    m_Source.SetMute(GetParam().Mute);
    m_Source.SetVolume(GetParam().Volume);
    const auto clip = SineClip(440.0f, 0.5f);
    m_Source.SetClip(clip);
    m_Source.Play();
    m_Source.PlayOneShot(clip, 1.0f);
    // Only 0.2 s of the 0.5 s clip is consumed, so both voices must still count as playing
    // afterwards; a source that skipped or stopped silent sounds would fail.
    EXPECT_EQ(PeakOver(0.2f), 0.0f);
    // Still running, just not heard.
    EXPECT_TRUE(m_Source.IsPlaying());
    EXPECT_EQ(m_Source.PlayingOneShots(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceSilenceTest,
                         testing::Values(SilentCase{"Muted", true, 1.0f},
                                         SilentCase{"VolumeZero", false, 0.0f},
                                         SilentCase{"MutedAtVolumeZero", true, 0.0f}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(AudioSourceTest, MuteSilencesSoundingOneShotsAndUnmuteBringsThemBack)
{
    // The 1 s clip outlasts the roughly quarter second rendered in this test, so the silence in
    // the middle can only come from muting.
    m_Source.PlayOneShot(SineClip(440.0f, 1.0f), 1.0f);
    EXPECT_GT(RmsOver(0.05f), 0.1f);
    m_Source.SetMute(true);
    RenderLeft(m_System, 0.02f); // the mixer ramps gain changes over a few milliseconds
    EXPECT_EQ(PeakOver(0.1f), 0.0f);
    m_Source.SetMute(false);
    RenderLeft(m_System, 0.02f);
    EXPECT_GT(RmsOver(0.05f), 0.1f);
}

TEST_F(AudioSourceTest, MutingTheSystemSilencesEverySourceAndKeepsTheirOwnSettings)
{
    const auto clip = SineClip(440.0f, 1.0f);
    m_Source.SetVolume(0.5f);
    m_Source.SetClip(clip);
    m_Source.Play();
    AudioSource other;
    other.PlayOneShot(clip, 1.0f);
    RenderLeft(m_System, 0.02f);
    const float before = RmsOver(0.05f);
    ASSERT_GT(before, 0.1f);
    m_System.SetMuted(true);
    EXPECT_TRUE(m_System.IsMuted());
    RenderLeft(m_System, 0.02f);
    EXPECT_EQ(PeakOver(0.1f), 0.0f);
    EXPECT_TRUE(m_Source.IsPlaying()) << "muted, not stopped";
    m_System.SetMuted(false);
    RenderLeft(m_System, 0.02f);
    // Both voices play the same clip in step with gains 0.5 and 1, 1.5 in total. Had the system
    // reset the source's volume to 1, the level would return as 2 / 1.5, a third too loud and far
    // outside the 5% allowed.
    EXPECT_NEAR(RmsOver(0.05f), before, before * 0.05f)
        << "the sources' own volumes came back with the sound";
}

TEST_F(AudioSourceTest, VolumeAndOneShotScaleMultiply)
{
    const auto clip = SineClip(440.0f, 2.0f);
    m_Source.PlayOneShot(clip, 1.0f);
    RenderLeft(m_System, 0.02f);
    const float full = RmsOver(0.1f);
    // The first one-shot lasts 2 s and would otherwise still sound in the second measurement.
    m_Source.Stop();

    AudioSource other;
    other.SetVolume(0.5f);
    other.PlayOneShot(clip, 0.5f);
    RenderLeft(m_System, 0.02f);
    // Source volume 0.5 times one-shot scale 0.5 leaves a quarter of the full level. Dividing by
    // the measured reference makes the check independent of the clip's own loudness.
    EXPECT_NEAR(RmsOver(0.1f) / full, 0.25f, 0.02f);
}

TEST_F(AudioSourceTest, VolumeIsClampedToUnitRange)
{
    m_Source.SetVolume(3.0f);
    EXPECT_EQ(m_Source.Volume(), 1.0f);
    m_Source.SetVolume(-1.0f);
    EXPECT_EQ(m_Source.Volume(), 0.0f);
}

class AudioSourcePitchTest : public AudioSourceTest, public testing::WithParamInterface<float>
{
};

// A sine crosses zero twice per cycle, so 0.2 s of 441 Hz gives about 176 crossings and pitch 2
// about 353. Comparing against a measured reference cancels the clip's frequency and the window
// length.
TEST_P(AudioSourcePitchTest, PitchScalesTheFrequency)
{
    const auto clip = SineClip(441.0f, 2.0f);
    m_Source.SetClip(clip);
    m_Source.Play();
    const int reference = AudioTest::ZeroCrossings(RenderLeft(m_System, 0.2f));
    m_Source.Stop();

    AudioSource pitched;
    pitched.SetPitch(GetParam());
    pitched.SetClip(clip);
    pitched.Play();
    const int crossings = AudioTest::ZeroCrossings(RenderLeft(m_System, 0.2f));
    EXPECT_NEAR(static_cast<float>(crossings) / static_cast<float>(reference), GetParam(),
                0.05f * GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitchTest, testing::Values(0.5f, 1.0f, 1.5f, 2.0f),
                         [](const auto& i_Info)
                         { return "x" + std::to_string(static_cast<int>(i_Info.param * 10)); });

TEST_F(AudioSourceTest, PitchChangeRepitchesOneShotsStillSounding)
{
    m_Source.PlayOneShot(SineClip(441.0f, 2.0f), 1.0f);
    RenderLeft(m_System, 0.02f);
    const int before = AudioTest::ZeroCrossings(RenderLeft(m_System, 0.2f));
    m_Source.SetPitch(2.0f);
    // This short stretch is thrown away so that the pitch transition does not fall into the
    // counted window.
    RenderLeft(m_System, 0.02f);
    const int after = AudioTest::ZeroCrossings(RenderLeft(m_System, 0.2f));
    EXPECT_NEAR(static_cast<float>(after) / static_cast<float>(before), 2.0f, 0.1f);
}

TEST_F(AudioSourceTest, QuickOneShotsOverlap)
{
    const int rate = m_System.SampleRate();
    m_Source.PlayOneShot(SineClip(440.0f, 0.5f), 0.5f);
    RenderLeft(m_System, 0.01f);
    const auto second = SineClip(660.0f, 0.5f);
    m_Source.PlayOneShot(second, 0.5f);
    EXPECT_EQ(m_Source.PlayingOneShots(), 2);
    EXPECT_EQ(m_Source.PlayingOneShotsOf(*second), 1) << "each one-shot knows its clip";
    // At 0.2 s the window holds 88 whole cycles of 440 Hz and 132 of 660 Hz, so neither tone leaks
    // into the other's measurement.
    const std::vector<float> both = RenderLeft(m_System, 0.2f);
    const float low = AudioTest::ToneMagnitude(both, 440.0f, rate);
    const float high = AudioTest::ToneMagnitude(both, 660.0f, rate);
    EXPECT_GT(low, 0.05f);
    EXPECT_NEAR(high / low, 1.0f, 0.1f);
}

TEST_F(AudioSourceTest, TwoOneShotsTogetherAreLouderThanOne)
{
    // An amplitude of 0.2 keeps the sum of two at 0.4, well below full scale, so the doubling is
    // not cut off by clipping.
    const auto clip = SineClip(440.0f, 0.5f, 0.2f);
    m_Source.PlayOneShot(clip, 1.0f);
    const float one = RmsOver(0.1f);
    m_Source.Stop();
    // Nothing is rendered between these two calls, so both voices start in step and their
    // amplitudes add up; with shifted phases the level would not double.
    m_Source.PlayOneShot(clip, 1.0f);
    m_Source.PlayOneShot(clip, 1.0f);
    EXPECT_NEAR(RmsOver(0.1f) / one, 2.0f, 0.1f);
}

TEST_F(AudioSourceTest, OneShotsDoNotDisturbTheMainVoice)
{
    const auto music = SineClip(440.0f, 1.0f);
    m_Source.SetClip(music);
    m_Source.Play();
    // Three more one-shots than there are voices, which forces replacement while the main voice is
    // busy too.
    for (int i = 0; i < AudioSource::k_OneShotVoices + 3; ++i)
        m_Source.PlayOneShot(SineClip(660.0f, 1.0f), 0.1f);
    EXPECT_TRUE(m_Source.IsPlaying());
    // With every voice busy the oldest one-shot made way; the count never exceeds the voices.
    EXPECT_EQ(m_Source.PlayingOneShots(), AudioSource::k_OneShotVoices);
    const std::vector<float> mix = RenderLeft(m_System, 0.1f);
    EXPECT_GT(AudioTest::ToneMagnitude(mix, 440.0f, m_System.SampleRate()), 0.1f);
}

TEST_F(AudioSourceTest, NonPositiveOneShotScalePlaysNothing)
{
    m_Source.PlayOneShot(SineClip(440.0f, 0.5f), 0.0f);
    m_Source.PlayOneShot(SineClip(440.0f, 0.5f), -1.0f);
    EXPECT_EQ(m_Source.PlayingOneShots(), 0);
    EXPECT_EQ(PeakOver(0.05f), 0.0f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheClipEnd)
{
    m_Source.SetClip(SineClip(440.0f, 0.1f));
    m_Source.SetLoop(true);
    m_Source.Play();
    // This covers four and a half passes of the 0.1 s clip.
    RenderLeft(m_System, 0.45f);
    EXPECT_TRUE(m_Source.IsPlaying());
    EXPECT_GT(RmsOver(0.1f), 0.1f);

    // Turning the loop off lets the current pass finish.
    m_Source.SetLoop(false);
    // At most one pass of 0.1 s was left when the loop was turned off, so 0.15 s is certain to
    // reach its end.
    RenderLeft(m_System, 0.15f);
    EXPECT_FALSE(m_Source.IsPlaying());
}

TEST_F(AudioSourceTest, StopSilencesMainVoiceAndOneShots)
{
    const auto clip = SineClip(440.0f, 1.0f);
    m_Source.SetClip(clip);
    // A looping clip cannot run out by itself, so the silence below must come from Stop.
    m_Source.SetLoop(true);
    m_Source.Play();
    m_Source.PlayOneShot(clip, 1.0f);
    RenderLeft(m_System, 0.05f);
    m_Source.Stop();
    EXPECT_FALSE(m_Source.IsPlaying());
    EXPECT_EQ(m_Source.PlayingOneShots(), 0);
    EXPECT_EQ(PeakOver(0.1f), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAndChangingTheClipStopsTheMainVoice)
{
    m_Source.SetClip(SineClip(440.0f, 0.2f));
    m_Source.Play();
    RenderLeft(m_System, 0.15f);
    m_Source.Play(); // from the start again: 0.2 s more
    // Together with the first stretch this makes 0.3 s, more than the clip's 0.2 s, so the source
    // is still playing only if the second Play started over.
    RenderLeft(m_System, 0.15f);
    EXPECT_TRUE(m_Source.IsPlaying());

    m_Source.SetClip(SineClip(660.0f, 0.2f));
    EXPECT_FALSE(m_Source.IsPlaying());
    // A null clip is allowed, and Play then leaves the source stopped.
    m_Source.SetClip(nullptr);
    m_Source.Play();
    EXPECT_FALSE(m_Source.IsPlaying());
}

TEST_F(AudioSourceTest, StereoClipsPlay)
{
    std::vector<float> samples;
    // Frames are interleaved left then right, so the tone goes to the left channel and zeros to
    // the right. A mixer that folded or swapped channels would fail one of the two peak checks.
    for (float left : Synth::Tone(Synth::eWaveform::Sine, 440.0f, 0.3f))
    {
        samples.push_back(0.5f * left);
        samples.push_back(0.0f);
    }
    m_Source.SetClip(AudioClip::Create("stereo", std::move(samples), Synth::k_SampleRate, 2));
    m_Source.Play();
    const std::span<const float> mix = m_System.RenderLoopback(4410);
    float right = 0.0f;
    float left = 0.0f;
    for (size_t i = 0; i < mix.size(); i += 2)
    {
        left = std::max(left, std::fabs(mix[i]));
        right = std::max(right, std::fabs(mix[i + 1]));
    }
    EXPECT_GT(left, 0.3f);
    EXPECT_LT(right, 0.01f);
}
} // namespace

// A counting replacement of the global allocator, to prove the one-shot path allocates nothing.
namespace
{
// Both variables are per thread, so allocations made by other threads do not disturb the count.
thread_local bool t_CountAllocations = false;
thread_local int t_Allocations = 0;
} // namespace

// This replaces operator new for the whole test program, and the default array form forwards to
// it. Since malloc may return null for zero bytes, one byte is requested instead, because operator
// new must return a non-null pointer.
void* operator new(std::size_t i_Size)
{
    if (t_CountAllocations)
        ++t_Allocations;
    if (void* memory = std::malloc(i_Size == 0 ? 1 : i_Size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* i_Memory) noexcept
{
    std::free(i_Memory);
}

// The sized form has to be replaced as well, so that memory from malloc goes back through free
// whichever form the compiler calls.
void operator delete(void* i_Memory, std::size_t) noexcept
{
    std::free(i_Memory);
}

namespace
{
TEST_F(AudioSourceTest, OneShotsAllocateNothingAfterWarmUp)
{
    const auto a = SineClip(440.0f, 0.05f);
    const auto b = SineClip(660.0f, 0.05f);
    m_Source.PlayOneShot(a, 1.0f);
    m_Source.PlayOneShot(b, 1.0f);
    // The warm-up plays each clip once and runs 0.1 s, past the end of both 0.05 s clips, so that
    // first-use setup is done before counting starts.
    m_System.Update(0.1f);

    t_Allocations = 0;
    t_CountAllocations = true;
    for (int i = 0; i < 50; ++i)
    {
        // Changing the pitch in every pass brings the repitching of voices that are still sounding
        // into the measured path.
        m_Source.SetPitch(1.0f + 0.01f * static_cast<float>(i));
        m_Source.PlayOneShot(i % 2 ? a : b, 0.8f);
        m_System.Update(1.0f / 60.0f);
    }
    // Counting stops before the assertion, since the test framework may allocate too.
    t_CountAllocations = false;
    EXPECT_EQ(t_Allocations, 0);
}
} // namespace
