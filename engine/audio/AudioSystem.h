#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{
class AudioClip;
class AudioSource;
class WavWriter;

enum class eAudioBackend
{
    Device,   // a real output device mixes on its own thread
    Loopback, // the engine pulls the mix itself, frame by frame
    Silent,   // nothing could be opened: every call is a no-op
};

enum class eAudioDevicePreference
{
    Auto,     // the default device, else loopback (one warning: no sound device, playing silent)
    Loopback, // headless runs and tests: output follows the simulated clock and can be recorded;
              // the system's sound server is never contacted
};

struct AudioSystemSettings
{
    eAudioDevicePreference Preference = eAudioDevicePreference::Auto;
    int LoopbackSampleRate = 44100;
};

// The process's audio output. At most one exists at a time; while it lives it is the default
// every AudioSource plays through. Main thread only.
class AudioSystem
{
public:
    static constexpr int k_LoopbackChannels = 2;

    explicit AudioSystem(const AudioSystemSettings& i_Settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system, or null before one is made and after it is gone.
    static AudioSystem* Default();

    eAudioBackend Backend() const { return m_Backend; }
    // Output rate of the loopback mix (also reported, unused, for the other backends).
    int SampleRate() const { return m_SampleRate; }
    // Distinguishes successive systems, so clips and sources notice a new device.
    uint64_t Generation() const { return m_Generation; }

    // Silences the whole output, or gives it back, leaving every source's own volume and mute as
    // they are: for an app whose page or window goes to the background.
    void SetMuted(bool i_Muted);
    bool IsMuted() const { return m_Muted; }

    // Called by the frame loop once per frame. With loopback it renders the samples that match
    // the elapsed time, carrying the fractional frame to the next call; otherwise it does nothing.
    void Update(float i_DeltaSeconds);
    // Renders i_Frames frames of the loopback mix (interleaved stereo) and passes them to the
    // recorder. Silent renders zeros; a device backend renders nothing and returns an empty span.
    // The span is valid until the next render.
    std::span<const float> RenderLoopback(int i_Frames);
    uint64_t RenderedFrames() const { return m_RenderedFrames; }

    // Appends every rendered frame to a 16-bit stereo WAV file until stopped. Throws
    // std::runtime_error when the file cannot be written or the output goes to a real device.
    void StartRecording(const std::filesystem::path& i_Path);
    void StopRecording();
    bool IsRecording() const { return m_Recorder != nullptr; }

private:
    friend class AudioClip;
    friend class AudioSource;
    struct Output;

    bool OpenDevice();
    bool OpenLoopback();
    // The clip's buffer on this device, uploaded on first use; 0 when the upload failed.
    uint32_t BufferFor(AudioClip& i_Clip);
    void ReleaseBuffer(AudioClip& i_Clip);
    void RegisterSource(AudioSource& i_Source);
    void UnregisterSource(AudioSource& i_Source);
    void Record(std::span<const float> i_Samples);

    std::unique_ptr<Output> m_Output;
    std::unique_ptr<WavWriter> m_Recorder;
    std::vector<AudioSource*> m_Sources;
    std::vector<AudioClip*> m_Clips;
    eAudioBackend m_Backend = eAudioBackend::Silent;
    int m_SampleRate = 44100;
    uint64_t m_Generation = 0;
    uint64_t m_RenderedFrames = 0;
    double m_PendingFrames = 0.0;
    bool m_Muted = false;

    static inline AudioSystem* s_Default = nullptr;
    static inline uint64_t s_LastGeneration = 0;
};
} // namespace Engine
