#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
class AudioSystem;

// Immutable PCM sound: interleaved float samples in [-1, 1], mono or stereo. The samples stay
// in memory so a clip can be uploaded again to a later audio system and inspected by tests.
// Sources share clips through shared_ptr; a clip outlives every voice that plays it.
class AudioClip
{
public:
    // Built in code. Channels 1 or 2, a positive rate and at least one whole frame.
    AudioClip(std::string i_Name, std::vector<float> i_Samples, int i_SampleRate, int i_Channels = 1);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> Create(std::string i_Name, std::vector<float> i_Samples,
                                             int i_SampleRate, int i_Channels = 1);
    // A 16-bit PCM WAV file, mono or stereo. Throws std::runtime_error naming the file and what
    // is wrong with it.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& i_Path);
    // The same, from bytes already in memory; i_Origin names them in error messages.
    static std::shared_ptr<AudioClip> ParseWav(std::span<const uint8_t> i_Bytes, const std::string& i_Origin);

    const std::string& Name() const { return m_Name; }
    std::span<const float> Samples() const { return m_Samples; }
    int SampleRate() const { return m_SampleRate; }
    int Channels() const { return m_Channels; }
    size_t Frames() const { return m_Samples.size() / static_cast<size_t>(m_Channels); }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(m_SampleRate); }

private:
    friend class AudioSystem;

    std::string m_Name;
    std::vector<float> m_Samples;
    int m_SampleRate = 0;
    int m_Channels = 1;
    // The device buffer of the audio system that last played this clip; a generation that does
    // not match the live system means "not uploaded there yet".
    uint32_t m_Buffer = 0;
    uint64_t m_BufferGeneration = 0;
};
} // namespace Engine
