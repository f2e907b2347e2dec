/*
 * Converts float samples to 16-bit PCM and appends them to a WAV file. The constructor opens the
 * file and writes a header for zero samples. Append then writes each block at the end and goes
 * back to rewrite the header. Both size fields come from m_DataBytes, so it must match the sample
 * bytes already written.
 */
#include "engine/audio/WavWriter.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{
constexpr size_t k_HeaderBytes = 44;

void PutU16(uint8_t* o_At, uint16_t i_Value)
{
    o_At[0] = static_cast<uint8_t>(i_Value);
    o_At[1] = static_cast<uint8_t>(i_Value >> 8);
}

// Lowest byte first, as WAV requires, whatever the host's byte order: 44100 (0xAC44) becomes 44 AC
// 00 00.
void PutU32(uint8_t* o_At, uint32_t i_Value)
{
    for (int i = 0; i < 4; ++i)
        o_At[i] = static_cast<uint8_t>(i_Value >> (8 * i));
}
} // namespace

WavWriter::WavWriter(const std::filesystem::path& i_Path, int i_SampleRate, int i_Channels)
    : m_Path(i_Path), m_SampleRate(i_SampleRate), m_Channels(i_Channels)
{
    KS_ASSERT(i_SampleRate > 0 && (i_Channels == 1 || i_Channels == 2),
              "a recording is mono or stereo at a positive sample rate");
    m_File = std::fopen(i_Path.c_str(), "wb");
    if (!m_File)
        throw std::runtime_error(i_Path.string() + ": cannot create the recording: " + std::strerror(errno));
    WriteHeader();
}

WavWriter::~WavWriter()
{
    if (m_File)
        std::fclose(m_File);
}

void WavWriter::Append(std::span<const float> i_Samples)
{
    // A partial stereo frame would swap left and right in the samples after it.
    KS_ASSERT(i_Samples.size() % static_cast<size_t>(m_Channels) == 0, "a recording takes whole frames");
    if (i_Samples.empty())
        return;
    const size_t bytes = i_Samples.size() * 2;
    // The RIFF size fields are 32-bit.
    if (bytes > std::numeric_limits<uint32_t>::max() - k_HeaderBytes - m_DataBytes)
        throw std::runtime_error(m_Path.string() + ": recording exceeds the 4 GiB a WAV file can hold");
    m_Scratch.resize(bytes);
    for (size_t i = 0; i < i_Samples.size(); ++i)
    {
        const float clamped = std::clamp(i_Samples[i], -1.0f, 1.0f);
        // The clamp keeps the product inside int16_t: 1.0 gives 32767, -1.0 gives -32767.
        const auto value = static_cast<int16_t>(std::lrint(clamped * 32767.0f));
        PutU16(&m_Scratch[i * 2], static_cast<uint16_t>(value));
    }
    // WriteHeader leaves the position just after the header, so without this seek the block would
    // overwrite the first samples.
    if (std::fseek(m_File, 0, SEEK_END) != 0 || std::fwrite(m_Scratch.data(), 1, bytes, m_File) != bytes)
        FailWrite();
    // Counted only after a full write, so a failed block never enters the header's sizes.
    m_DataBytes += static_cast<uint32_t>(bytes);
    WriteHeader();
}

void WavWriter::WriteHeader()
{
    uint8_t header[k_HeaderBytes];
    const auto channels = static_cast<uint16_t>(m_Channels);
    const auto rate = static_cast<uint32_t>(m_SampleRate);
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own 8-byte prefix: 88200 data bytes give 36 + 88200 = 88236.
    PutU32(header + 4, static_cast<uint32_t>(k_HeaderBytes - 8) + m_DataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutU32(header + 16, 16);
    PutU16(header + 20, 1);
    PutU16(header + 22, channels);
    PutU32(header + 24, rate);
    PutU32(header + 28, rate * channels * 2);
    PutU16(header + 32, static_cast<uint16_t>(channels * 2));
    PutU16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    PutU32(header + 40, m_DataBytes);
    if (std::fseek(m_File, 0, SEEK_SET) != 0 ||
        std::fwrite(header, 1, k_HeaderBytes, m_File) != k_HeaderBytes || std::fflush(m_File) != 0)
        FailWrite();
}

void WavWriter::FailWrite()
{
    throw std::runtime_error(m_Path.string() + ": cannot write the recording: " + std::strerror(errno));
}
} // namespace Engine
