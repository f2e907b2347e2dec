/*
 * Turns 16-bit PCM WAV bytes into an immutable clip of float samples. LoadWav reads the whole file
 * and hands it to ParseWav, which walks the chunks, takes the format from one and the samples from
 * another, and passes the result to Create. Malformed or unsupported input ends in an exception
 * that starts with the origin text, so no partly filled clip is returned. On destruction a clip
 * gives its device buffer back, but only to the audio system that issued it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace Engine
{
namespace
{
constexpr uint16_t k_FormatPcm = 1;
constexpr uint16_t k_FormatExtensible = 0xFFFE;

// Assembles the value from single bytes, low byte first, so the result depends on neither the
// host's byte order nor the alignment of the data. The caller must make sure that both bytes
// exist.
uint16_t ReadU16(std::span<const uint8_t> i_Bytes, size_t i_At)
{
    return static_cast<uint16_t>(i_Bytes[i_At] | (i_Bytes[i_At + 1] << 8));
}

uint32_t ReadU32(std::span<const uint8_t> i_Bytes, size_t i_At)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(i_Bytes[i_At]) | (static_cast<uint32_t>(i_Bytes[i_At + 1]) << 8) |
           (static_cast<uint32_t>(i_Bytes[i_At + 2]) << 16) |
           (static_cast<uint32_t>(i_Bytes[i_At + 3]) << 24);
}

// Compares exactly four bytes without a bounds check, so callers test the size first.
bool IsTag(std::span<const uint8_t> i_Bytes, size_t i_At, const char* i_Tag)
{
    return std::memcmp(i_Bytes.data() + i_At, i_Tag, 4) == 0;
}

[[noreturn]] void Fail(const std::string& i_Origin, const std::string& i_What)
{
    throw std::runtime_error(i_Origin + ": " + i_What);
}

// The part of the format that outlives parsing. The bit depth is not kept because ParseFormat
// accepts only 16.
struct WavFormat
{
    uint16_t Channels = 0;
    uint32_t SampleRate = 0;
    uint16_t BlockAlign = 0;
};

WavFormat ParseFormat(std::span<const uint8_t> i_Chunk, const std::string& i_Origin)
{
    if (i_Chunk.size() < 16)
        Fail(i_Origin, "fmt chunk is " + std::to_string(i_Chunk.size()) + " bytes, expected at least 16");
    uint16_t format = ReadU16(i_Chunk, 0);
    if (format == k_FormatExtensible)
    {
        // The sub-format GUID starts with the plain format code.
        if (i_Chunk.size() < 40)
            Fail(i_Origin, "extensible fmt chunk is too short");
        // From here on the sub-format code stands in for the outer one, so extensible files pass
        // the same PCM test as plain ones.
        format = ReadU16(i_Chunk, 24);
    }
    if (format != k_FormatPcm)
        Fail(i_Origin, "sample format " + std::to_string(format) + " is not PCM");
    WavFormat result;
    result.Channels = ReadU16(i_Chunk, 2);
    result.SampleRate = ReadU32(i_Chunk, 4);
    result.BlockAlign = ReadU16(i_Chunk, 12);
    const uint16_t bits = ReadU16(i_Chunk, 14);
    if (bits != 16)
        Fail(i_Origin, std::to_string(bits) + "-bit samples are not supported, only 16-bit");
    if (result.Channels != 1 && result.Channels != 2)
        Fail(i_Origin, std::to_string(result.Channels) + " channels are not supported, only mono or stereo");
    if (result.SampleRate == 0 || result.SampleRate > 384000)
        Fail(i_Origin, "sample rate " + std::to_string(result.SampleRate) + " Hz is out of range");
    // Mono must give 2 and stereo 4. This also guarantees a non-zero value, which ParseWav relies
    // on when it takes a remainder by it.
    if (result.BlockAlign != result.Channels * 2)
        Fail(i_Origin, "block align " + std::to_string(result.BlockAlign) + " does not match " +
                           std::to_string(result.Channels) + " channels of 16 bits");
    return result;
}
} // namespace

AudioClip::AudioClip(std::string i_Name, std::vector<float> i_Samples, int i_SampleRate, int i_Channels)
    : m_Name(std::move(i_Name)), m_Samples(std::move(i_Samples)), m_SampleRate(i_SampleRate),
      m_Channels(i_Channels)
{
    KS_CHECK(i_Channels == 1 || i_Channels == 2, "playback reads mono or stereo frames");
    KS_ASSERT(i_SampleRate > 0, "a clip plays at a positive sample rate");
    KS_CHECK(!m_Samples.empty() && m_Samples.size() % static_cast<size_t>(i_Channels) == 0,
             "playback reads whole frames: a partial one would read past the samples");
}

AudioClip::~AudioClip()
{
    // The generation ties the buffer id to one system. If that system has gone or been replaced,
    // the id means nothing to the current one, and releasing it could hit another clip's buffer.
    if (AudioSystem* system = AudioSystem::Default(); system && m_BufferGeneration == system->Generation())
        system->ReleaseBuffer(*this);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string i_Name, std::vector<float> i_Samples,
                                             int i_SampleRate, int i_Channels)
{
    return std::make_shared<AudioClip>(std::move(i_Name), std::move(i_Samples), i_SampleRate, i_Channels);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& i_Path)
{
    std::ifstream file(i_Path, std::ios::binary);
    if (!file)
        Fail(i_Path.string(), "cannot open the file");
    // Stream buffer iterators copy raw bytes; formatted reading would skip those that look like
    // whitespace.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        Fail(i_Path.string(), "read error");
    return ParseWav(bytes, i_Path.string());
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::span<const uint8_t> i_Bytes, const std::string& i_Origin)
{
    // The length test comes first because both tag comparisons read without checking, up to byte
    // 11.
    if (i_Bytes.size() < 12 || !IsTag(i_Bytes, 0, "RIFF") || !IsTag(i_Bytes, 8, "WAVE"))
        Fail(i_Origin, "not a RIFF/WAVE file");

    std::optional<WavFormat> format;
    std::span<const uint8_t> data;
    bool hasData = false;
    // The RIFF size field is often wrong in the wild; the chunks themselves are bounded by the bytes.
    size_t at = 12;
    // A chunk header takes 8 bytes, a tag and a size. Fewer leftover bytes than that end the walk
    // without an error.
    while (at + 8 <= i_Bytes.size())
    {
        const uint32_t size = ReadU32(i_Bytes, at + 4);
        const size_t body = at + 8;
        // Subtracting from the total cannot wrap, since the loop condition keeps body within the
        // bytes, whereas adding a huge size to body could overflow where size_t has 32 bits.
        if (size > i_Bytes.size() - body)
            Fail(i_Origin, std::string("chunk '") +
                               std::string(reinterpret_cast<const char*>(&i_Bytes[at]), 4) +
                               "' runs past the end of the file");
        const std::span<const uint8_t> chunk = i_Bytes.subspan(body, size);
        if (IsTag(i_Bytes, at, "fmt "))
            format = ParseFormat(chunk, i_Origin);
        else if (IsTag(i_Bytes, at, "data"))
        {
            if (!format)
                Fail(i_Origin, "data chunk comes before the fmt chunk");
            data = chunk;
            hasData = true;
            // The first data chunk wins; whatever follows it is not looked at.
            break;
        }
        // The padding byte is not counted in the size: a chunk of 5 bytes is followed by one more,
        // so the next header starts 6 bytes after body. Chunks with other tags are skipped by this
        // same step.
        at = body + size + (size & 1u); // chunks are padded to even sizes
    }
    if (!format)
        Fail(i_Origin, "no fmt chunk");
    if (!hasData)
        Fail(i_Origin, "no data chunk");
    // Stereo data of 10 bytes fails here, as 10 % 4 leaves 2. Zero bytes would pass, hence the
    // separate test for empty data below.
    if (data.size() % format->BlockAlign != 0)
        Fail(i_Origin, "data chunk ends in the middle of a sample frame");
    if (data.empty())
        Fail(i_Origin, "no samples");

    std::vector<float> samples(data.size() / 2);
    // The cast to int16_t restores the sign: bytes 00 C0 read as 49152, become -16384 and give
    // -0.5. Dividing by 32768 maps the lowest value to exactly -1, while the highest, 32767, stays
    // just under 1.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(static_cast<int16_t>(ReadU16(data, i * 2))) / 32768.0f;
    // The clip is named after the origin without folder or extension: "sfx/step.wav" gives "step".
    std::string name = std::filesystem::path(i_Origin).stem().string();
    return Create(std::move(name), std::move(samples), static_cast<int>(format->SampleRate),
                  format->Channels);
}
} // namespace Engine
