/*
 * Feeds hand-assembled WAV bytes to the clip parser and checks either the decoded samples or the
 * error text. A small byte builder chains header, format and data chunks; the valid streams go
 * straight to the parser, while the broken ones run as parameters of a single test that expects an
 * exception naming the file and the problem. The last tests go through the disk: one opens a
 * missing path, the other writes a file with WavWriter and loads it again.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace Engine;

namespace
{
// Assembles RIFF files chunk by chunk, so each test can break exactly one thing.
class WavBytes
{
public:
    // Exactly four characters are copied, so shorter chunk names need their trailing space, as in
    // "fmt " and "AVI ".
    WavBytes& Tag(const char* i_Tag)
    {
        m_Bytes.insert(m_Bytes.end(), i_Tag, i_Tag + 4);
        return *this;
    }
    // The low byte goes first, as RIFF requires: 0x1234 is stored as 34 12. U32 builds on this by
    // writing its low half first.
    WavBytes& U16(uint16_t i_Value)
    {
        m_Bytes.push_back(static_cast<uint8_t>(i_Value));
        m_Bytes.push_back(static_cast<uint8_t>(i_Value >> 8));
        return *this;
    }
    WavBytes& U32(uint32_t i_Value)
    {
        U16(static_cast<uint16_t>(i_Value));
        return U16(static_cast<uint16_t>(i_Value >> 16));
    }
    // The RIFF size stays 0 because the builder does not know the final length; the tests that
    // parse successfully show that the parser accepts this.
    WavBytes& Riff() { return Tag("RIFF").U32(0).Tag("WAVE"); }
    WavBytes& Format(uint16_t i_Format, uint16_t i_Channels, uint32_t i_Rate, uint16_t i_Bits)
    {
        // Bytes per sample frame: 2 channels of 16 bits give 4. Deriving it here keeps the header
        // consistent, so a test of a wrong alignment has to write its fmt chunk by hand.
        const auto align = static_cast<uint16_t>(i_Channels * i_Bits / 8);
        return Tag("fmt ")
            .U32(16)
            .U16(i_Format)
            .U16(i_Channels)
            .U32(i_Rate)
            .U32(i_Rate * align)
            .U16(align)
            .U16(i_Bits);
    }
    // Each sample takes two bytes, so the chunk size is always even and no pad byte is needed.
    WavBytes& Data(std::initializer_list<int16_t> i_Samples)
    {
        Tag("data").U32(static_cast<uint32_t>(i_Samples.size() * 2));
        for (int16_t sample : i_Samples)
            U16(static_cast<uint16_t>(sample));
        return *this;
    }
    WavBytes& Raw(std::initializer_list<uint8_t> i_Bytes)
    {
        m_Bytes.insert(m_Bytes.end(), i_Bytes);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

TEST(AudioClipTest, ParsesMonoPcmSkippingOtherChunks)
{
    const auto bytes = WavBytes()
                           .Riff()
                           .Tag("LIST")
                           .U32(3)
                           .Raw({'a', 'b', 'c', 0}) // odd chunk plus its pad byte
                           .Format(1, 1, 22050, 16)
                           .Data({0, 16384, -32768, 32767})
                           .Bytes();
    const auto clip = AudioClip::ParseWav(bytes, "sounds/hit.wav");
    EXPECT_EQ(clip->Name(), "hit");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    ASSERT_EQ(clip->Frames(), 4u);
    // Samples are divided by 32768, so 16384 becomes 0.5 and -32768 becomes -1. The largest
    // positive value, 32767, ends just short of 1, which is why it gets a tolerance.
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -1.0f);
    EXPECT_NEAR(clip->Samples()[3], 1.0f, 1e-4f);
    EXPECT_NEAR(clip->Length(), 4.0f / 22050.0f, 1e-7f);
}

TEST(AudioClipTest, ParsesExtensibleStereoPcm)
{
    WavBytes bytes;
    // The extensible format chunk is 40 bytes: the usual 16, a 2-byte extension size, and the 22
    // bytes that size announces. The real format is in the first two bytes of the sub-format
    // identifier, here 1 for PCM, and not in the leading 0xFFFE.
    bytes.Riff().Tag("fmt ").U32(40).U16(0xFFFE).U16(2).U32(8000).U32(32000).U16(4).U16(16);
    bytes.U16(22).U16(16).U32(3).U16(1).Raw({0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    bytes.Data({100, -100, 200, -200});
    const auto clip = AudioClip::ParseWav(bytes.Bytes(), "x.wav");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 2u);
}

// Name becomes the suffix of the test's name, and Message is a fragment that has to appear
// somewhere in the exception text.
struct BadWav
{
    const char* Name;
    std::vector<uint8_t> Bytes;
    const char* Message;
};

class AudioClipBadWavTest : public testing::TestWithParam<BadWav>
{
};

TEST_P(AudioClipBadWavTest, NamesTheFileAndTheProblem)
{
    // A plain try block is used because the message has to be inspected as well as the type. If
    // nothing is thrown, FAIL ends the test.
    try
    {
        AudioClip::ParseWav(GetParam().Bytes, "bad.wav");
        FAIL() << "parsed a broken file";
    }
    catch (const std::runtime_error& e)
    {
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with("bad.wav: ")) << message;
        EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
    }
}

// The numbers carry the defect in several cases. BadAlign declares 2 bytes per frame where 2
// channels of 16 bits need 4, Truncated announces 1000 data bytes but supplies 4, and HalfFrame
// puts 3 samples into 2 channels, which is one and a half frames.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipBadWavTest,
    testing::Values(
        BadWav{"Empty", {}, "not a RIFF/WAVE file"},
        BadWav{"NotWave", WavBytes().Tag("RIFF").U32(4).Tag("AVI ").Bytes(), "not a RIFF/WAVE file"},
        BadWav{"NoFormat", WavBytes().Riff().Bytes(), "no fmt chunk"},
        BadWav{"NoData", WavBytes().Riff().Format(1, 1, 44100, 16).Bytes(), "no data chunk"},
        BadWav{"DataFirst", WavBytes().Riff().Data({1}).Format(1, 1, 44100, 16).Bytes(),
               "before the fmt chunk"},
        BadWav{"Compressed", WavBytes().Riff().Format(3, 1, 44100, 32).Data({1, 2}).Bytes(), "not PCM"},
        BadWav{"EightBit", WavBytes().Riff().Format(1, 1, 44100, 8).Data({1}).Bytes(), "8-bit"},
        BadWav{"ThreeChannels", WavBytes().Riff().Format(1, 3, 44100, 16).Data({1, 2, 3}).Bytes(),
               "3 channels"},
        BadWav{"ZeroRate", WavBytes().Riff().Format(1, 1, 0, 16).Data({1}).Bytes(), "sample rate 0"},
        BadWav{
            "BadAlign",
            WavBytes().Riff().Tag("fmt ").U32(16).U16(1).U16(2).U32(8000).U32(32000).U16(2).U16(16).Bytes(),
            "block align"},
        BadWav{"ShortFormat", WavBytes().Riff().Tag("fmt ").U32(4).U32(1).Bytes(), "fmt chunk is 4 bytes"},
        BadWav{"Truncated", WavBytes().Riff().Format(1, 1, 44100, 16).Tag("data").U32(1000).U32(0).Bytes(),
               "'data' runs past the end"},
        BadWav{"HalfFrame", WavBytes().Riff().Format(1, 2, 44100, 16).Data({1, 2, 3}).Bytes(),
               "middle of a sample frame"},
        BadWav{"NoSamples", WavBytes().Riff().Format(1, 1, 44100, 16).Data({}).Bytes(), "no samples"}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(AudioClipTest, MissingFileIsNamed)
{
    // The inner handler compares the text and then rethrows, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try
            {
                AudioClip::LoadWav("/nonexistent/sound.wav");
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "/nonexistent/sound.wav: cannot open the file");
                throw;
            }
        },
        std::runtime_error);
}

TEST(AudioClipTest, WrittenFilesReadBack)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "AudioClipTest_roundtrip.wav";
    const std::vector<float> samples = {0.0f, 0.25f, -0.5f, 1.0f, -1.0f, 0.75f, 2.0f, -3.0f};
    {
        // The writer's scope closes before the file is loaded, so the reader never meets a file
        // that is still being written.
        WavWriter writer(path, 16000, 2);
        // Two appends of 4 stereo samples add 2 frames each, and the second has to continue where
        // the first ended.
        writer.Append(std::span(samples).first(4));
        writer.Append(std::span(samples).subspan(4));
        EXPECT_EQ(writer.FramesWritten(), 4u);
    }
    const auto clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip->SampleRate(), 16000);
    EXPECT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->Samples().size(), samples.size());
    // The inputs 2.0 and -3.0 lie outside the sample range and are expected back as 1 and -1. The
    // tolerance of 1/16384 is two 16-bit steps, which leaves room for rounding.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(clip->Samples()[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 16384.0f) << i;
    std::filesystem::remove(path);
}
} // namespace
