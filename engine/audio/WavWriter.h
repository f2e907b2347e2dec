#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

namespace Engine
{
// Writes 16-bit PCM WAV. The header is kept valid after every append, so a run that dies
// mid-recording still leaves a readable file.
class WavWriter
{
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    WavWriter(const std::filesystem::path& i_Path, int i_SampleRate, int i_Channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Interleaved float samples, clamped to [-1, 1]. Throws std::runtime_error on a write error.
    void Append(std::span<const float> i_Samples);
    uint64_t FramesWritten() const { return m_DataBytes / (2u * static_cast<uint32_t>(m_Channels)); }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    void WriteHeader();
    [[noreturn]] void FailWrite();

    std::filesystem::path m_Path;
    std::FILE* m_File = nullptr;
    std::vector<uint8_t> m_Scratch;
    uint32_t m_DataBytes = 0;
    int m_SampleRate = 0;
    int m_Channels = 0;
};
} // namespace Engine
