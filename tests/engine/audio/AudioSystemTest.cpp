/*
 * Checks the audio system itself: which backend it opens, how elapsed time turns into rendered
 * frames, how the mix is recorded to a file, and how it shares lifetimes with sources and clips.
 * Most tests use the loopback backend, where Update or RenderLoopback drives the mixer, so frame
 * counts and levels can be predicted. Sources are never handed a system; they play on the current
 * default one, which the lifetime tests exploit by creating and destroying systems around them.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace Engine;
using AudioTest::RenderLeft;
using AudioTest::SineClip;

namespace
{
const AudioSystemSettings k_Loopback{eAudioDevicePreference::Loopback};

// The running test's name is part of the file name, so tests running at the same time do not share
// a file. It can be called only inside a running test, because there is no current test info
// otherwise.
std::filesystem::path TempPath(const std::string& i_Name)
{
    return std::filesystem::temp_directory_path() /
           (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + i_Name);
}

// The first check also requires that no other system is alive in the process when this test
// starts.
TEST(AudioSystemTest, IsTheDefaultWhileItLives)
{
    EXPECT_EQ(AudioSystem::Default(), nullptr);
    {
        AudioSystem system(k_Loopback);
        EXPECT_EQ(AudioSystem::Default(), &system);
    }
    EXPECT_EQ(AudioSystem::Default(), nullptr);
}

TEST(AudioSystemTest, AutoOpensSomethingAudible)
{
    AudioSystem system;
    // Either a device or loopback is accepted here, so the test also passes on machines without
    // sound hardware.
    EXPECT_NE(system.Backend(), eAudioBackend::Silent);
    if (system.Backend() == eAudioBackend::Device)
    {
        // A real device mixes by itself: there is nothing to pull and nothing to record.
        EXPECT_TRUE(system.RenderLoopback(100).empty());
        EXPECT_THROW(system.StartRecording(TempPath("device.wav")), std::runtime_error);
    }
}

struct UpdateCase
{
    int SampleRate;
    int FramesPerSecond;
};

class AudioSystemUpdateTest : public testing::TestWithParam<UpdateCase>
{
};

// At 44100 Hz and 144 updates per second each update is worth 306.25 frames. Dropping the quarter
// each time would lose 108 frames over the 432 updates, while only one frame of error is allowed.
TEST_P(AudioSystemUpdateTest, RendersTheElapsedTimeKeepingFractions)
{
    AudioSystem system(AudioSystemSettings{eAudioDevicePreference::Loopback, GetParam().SampleRate});
    ASSERT_EQ(system.Backend(), eAudioBackend::Loopback);
    const int fps = GetParam().FramesPerSecond;
    for (int second = 0; second < 3; ++second)
        for (int frame = 0; frame < fps; ++frame)
            system.Update(1.0f / static_cast<float>(fps));
    EXPECT_NEAR(static_cast<double>(system.RenderedFrames()), 3.0 * GetParam().SampleRate, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioSystemUpdateTest,
                         testing::Values(UpdateCase{44100, 60}, UpdateCase{44100, 144}, UpdateCase{48000, 7},
                                         UpdateCase{22050, 1}),
                         [](const auto& i_Info)
                         {
                             return std::to_string(i_Info.param.SampleRate) + "Hz_" +
                                    std::to_string(i_Info.param.FramesPerSecond) + "fps";
                         });

TEST(AudioSystemTest, UpdateIgnoresNonPositiveTimeAndSplitsLongFrames)
{
    AudioSystem system(k_Loopback);
    system.Update(0.0f);
    system.Update(-1.0f);
    EXPECT_EQ(system.RenderedFrames(), 0u);
    // Two seconds at 44100 Hz are 88200 frames, and a single call has to render them all, however
    // long the step is.
    system.Update(2.0f);
    EXPECT_EQ(system.RenderedFrames(), 88200u);
}

TEST(AudioSystemTest, UpdateAdvancesPlayback)
{
    AudioSystem system(k_Loopback);
    AudioSource source;
    source.SetClip(SineClip(440.0f, 0.5f));
    source.Play();
    // 29 updates reach about 0.483 s, just short of the clip's 0.5 s; the 1/30 s step after the
    // loop brings the total to about 0.517 s and past the end.
    for (int frame = 0; frame < 29; ++frame)
        system.Update(1.0f / 60.0f);
    EXPECT_TRUE(source.IsPlaying());
    system.Update(1.0f / 30.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSystemTest, RecordsWhatWasRendered)
{
    const std::filesystem::path path = TempPath("mix.wav");
    AudioSystem system(k_Loopback);
    AudioSource source;
    source.SetClip(SineClip(440.0f, 0.2f));

    system.StartRecording(path);
    EXPECT_TRUE(system.IsRecording());
    // These 0.1 s become the first 4410 frames of the file, showing that recording also covers
    // time in which nothing plays.
    system.Update(0.1f); // silence first
    source.Play();
    std::vector<float> rendered;
    // Ten blocks of 441 frames give another 4410. Each block is copied out before the next render,
    // so the file can be compared with what was actually returned.
    for (int i = 0; i < 10; ++i)
    {
        const std::span<const float> block = system.RenderLoopback(441);
        rendered.insert(rendered.end(), block.begin(), block.end());
    }
    system.StopRecording();
    system.Update(0.1f); // not recorded
    EXPECT_FALSE(system.IsRecording());

    const auto recording = AudioClip::LoadWav(path);
    ASSERT_EQ(recording->Channels(), 2);
    EXPECT_EQ(recording->SampleRate(), 44100);
    // The update after StopRecording would have added a further 4410 frames if it had still been
    // recorded.
    ASSERT_EQ(recording->Frames(), 4410u + 4410u);
    const std::span<const float> samples = recording->Samples();
    // The limit counts samples, not frames: 4410 stereo frames are 8820 values.
    EXPECT_LT(AudioLevels::Measure(samples.first(8820)).Peak, 1e-4f);
    const AudioLevels heard = AudioLevels::Measure(samples.subspan(8820));
    const AudioLevels expected = AudioLevels::Measure(rendered);
    EXPECT_GT(expected.Rms, 0.1f);
    // Levels are compared with a small tolerance because the signal passed through a file and
    // back.
    EXPECT_NEAR(heard.Rms, expected.Rms, 1e-3f);
    EXPECT_NEAR(heard.Peak, expected.Peak, 1e-3f);
    std::filesystem::remove(path);
}

TEST(AudioSystemTest, RecordingToAnUnwritablePathNamesThePath)
{
    AudioSystem system(k_Loopback);
    const std::filesystem::path path = "/nonexistent-folder/mix.wav";
    try
    {
        system.StartRecording(path);
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    // A failed start must leave the system not recording.
    EXPECT_FALSE(system.IsRecording());
}

TEST(AudioSystemTest, FallsBackToSilenceWithOneWarning)
{
    // The capture has to exist before the system does, because the warning is logged during
    // construction.
    AudioTest::LogCapture log;
    // No loopback format exists at 100 Hz, and this preference does not try a device.
    AudioSystem system(AudioSystemSettings{eAudioDevicePreference::Loopback, 100});
    EXPECT_EQ(system.Backend(), eAudioBackend::Silent);
    // This snapshot is the baseline for the last check: using a source on the silent system must
    // not log anything more.
    const auto lines = log.Lines();
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& i_Line) { return i_Line.starts_with("warning"); }),
              1);

    AudioSource source;
    const auto clip = SineClip(440.0f, 0.5f);
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip, 1.0f);
    source.SetPitch(2.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);
    const std::span<const float> mix = system.RenderLoopback(100);
    // Even the silent backend returns a full block, 100 frames of 2 channels, filled with zeros.
    ASSERT_EQ(mix.size(), 200u);
    EXPECT_EQ(AudioLevels::Measure(mix).Peak, 0.0f);
    EXPECT_EQ(log.Lines().size(), lines.size());
}

// No system is created in this test, so playing has nothing to play on and must leave the source
// stopped without failing.
TEST(AudioSystemTest, SourcesWithoutAnySystemAreNoOps)
{
    AudioSource source;
    source.SetClip(SineClip(440.0f, 0.5f));
    source.Play();
    source.PlayOneShot(source.Clip(), 1.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);
}

TEST(AudioSystemTest, SourcesAndClipsOutliveASystemAndPlayOnTheNext)
{
    AudioSource source;
    const auto clip = SineClip(440.0f, 1.0f);
    source.SetClip(clip);
    source.SetVolume(0.5f);
    float firstRms = 0.0f;
    {
        AudioSystem first(k_Loopback);
        source.Play();
        // The one-shot also passes through the source's volume of 0.5, so it is exactly as loud as
        // the main voice, and the two together give twice the level of one.
        source.PlayOneShot(clip, 1.0f);
        firstRms = AudioLevels::Measure(RenderLeft(first, 0.1f)).Rms;
        EXPECT_TRUE(source.IsPlaying());
    }
    EXPECT_FALSE(source.IsPlaying());

    AudioSystem second(k_Loopback);
    // Nothing resumes by itself on the new system: the source stays silent until Play is called
    // again.
    EXPECT_EQ(AudioLevels::Measure(RenderLeft(second, 0.05f)).Peak, 0.0f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Settings made before carry over: same volume, now only the main voice.
    EXPECT_NEAR(AudioLevels::Measure(RenderLeft(second, 0.1f)).Rms, firstRms / 2.0f, 0.01f);
}

TEST(AudioSystemTest, ClipsAndSourcesMayGoFirst)
{
    AudioSystem system(k_Loopback);
    {
        // The source, and the clips it alone keeps, are destroyed at the end of this scope while
        // both voices are still sounding and the system lives on.
        AudioSource source;
        source.PlayOneShot(SineClip(440.0f, 1.0f), 1.0f);
        source.SetClip(SineClip(660.0f, 1.0f));
        source.Play();
        RenderLeft(system, 0.05f);
    }
    // The source's voices and the clips' buffers went with them.
    EXPECT_EQ(AudioLevels::Measure(RenderLeft(system, 0.05f)).Peak, 0.0f);
    AudioSource replaced;
    replaced.SetClip(SineClip(440.0f, 1.0f));
    replaced.Play();
    replaced.SetClip(SineClip(550.0f, 1.0f)); // the first clip dies here, detached first
    replaced.Play();
    EXPECT_GT(AudioTest::ToneMagnitude(RenderLeft(system, 0.1f), 550.0f, system.SampleRate()), 0.1f);
}
} // namespace
