/*
 * Opens the process's sound output through OpenAL and owns what depends on it: the context, the
 * clips' buffers and the list of registered sources. Construction tries the default device if one
 * is wanted, then a loopback device, and stays silent when neither opens; the backend found
 * decides what the later calls do. On loopback, Update turns elapsed time into frames,
 * RenderLoopback pulls them from the library and Record hands them to the WAV writer. Clips are
 * uploaded on demand by BufferFor and stamped with the system's generation.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StderrCapture.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Assert.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback device is an OpenAL Soft extension, declared in its own header; an OpenAL without
// that header (the browser's, on WebAudio) has no loopback, and the open finds that at run time.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define KS_AL_LOOPBACK 1
#else
#define KS_AL_LOOPBACK 0
#endif
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine
{
namespace
{
// Bounds the render buffer: a long frame is mixed in several pieces.
constexpr int k_UpdateChunkFrames = 4096;

// The sound libraries print their own complaints on standard error (pages of them on a machine
// without a sound card); i_Call runs with those taken into io_Chatter instead.
template <typename Call> auto Quietly(std::string& io_Chatter, Call&& i_Call)
{
    StderrCapture capture;
    auto result = i_Call();
    // Finish gives standard error back before the result is returned. If i_Call throws, the
    // capture's destructor does that instead and the text is dropped.
    io_Chatter += capture.Finish();
    return result;
}

// OpenAL starts every backend it has at its first call, loopback or not, and the sound server's
// client among them connects at once, making folders under the home, runtime and temporary
// folders. A system that wants no device starts the library with the null backend alone; the
// library reads the variable once, so it is set only around that first start.
class SoundServerIsolation
{
public:
    explicit SoundServerIsolation(bool i_Active)
    {
        if (!i_Active || s_LibraryStarted)
            return;
        m_Active = true;
        if (const char* previous = std::getenv(k_Drivers))
            m_Previous = previous;
        setenv(k_Drivers, "null", 1);
    }
    ~SoundServerIsolation()
    {
        // Set by an inactive guard too: the device open it surrounded has started the library, and
        // changing the variable afterwards would have no effect.
        s_LibraryStarted = true;
        if (!m_Active)
            return;
        if (m_Previous)
            setenv(k_Drivers, m_Previous->c_str(), 1);
        else
            unsetenv(k_Drivers);
    }
    SoundServerIsolation(const SoundServerIsolation&) = delete;
    SoundServerIsolation& operator=(const SoundServerIsolation&) = delete;

private:
    static constexpr const char* k_Drivers = "ALSOFT_DRIVERS";
    static inline bool s_LibraryStarted = false;
    bool m_Active = false;
    std::optional<std::string> m_Previous;
};
} // namespace

// The OpenAL side of the system, kept out of the header so that its users need no OpenAL includes.
// Device and Context are both null when the backend is Silent.
struct AudioSystem::Output
{
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
#if KS_AL_LOOPBACK
    LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;
#else
    void (*RenderSamples)(ALCdevice*, void*, int) = nullptr; // never set: no loopback here
#endif
    std::string Chatter; // what the libraries printed on standard error while opening
    bool FloatMix = true;
    bool FloatBuffers = false;
    ALenum MonoFloat = 0;
    ALenum StereoFloat = 0;
    std::vector<float> Mix;
    std::vector<int16_t> ShortMix;

    // Needs Device to be open. A false return may leave a context behind, so both callers follow
    // it with Close.
    bool MakeContext(const ALCint* i_Attributes)
    {
        Context = Quietly(Chatter, [&] { return alcCreateContext(Device, i_Attributes); });
        if (!Context || alcMakeContextCurrent(Context) != ALC_TRUE)
            return false;
        FloatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        // The extension's formats by name: not every OpenAL ships the header that defines them.
        MonoFloat = alGetEnumValue("AL_FORMAT_MONO_FLOAT32");
        StereoFloat = alGetEnumValue("AL_FORMAT_STEREO_FLOAT32");
        // Float upload needs the extension and both format values; without one of them BufferFor
        // converts clips to 16 bits.
        FloatBuffers = FloatBuffers && MonoFloat != 0 && StereoFloat != 0;
        // Game sounds are not positional: no distance attenuation, every voice at the listener.
        alDistanceModel(AL_NONE);
        return true;
    }

    void Close()
    {
        // A context must not be current while it is destroyed, and a device closes only once its
        // contexts are gone, which fixes this order.
        alcMakeContextCurrent(nullptr);
        if (Context)
            alcDestroyContext(Context);
        if (Device)
            alcCloseDevice(Device);
        Context = nullptr;
        Device = nullptr;
    }
};

AudioSystem::AudioSystem(const AudioSystemSettings& i_Settings)
    : m_Output(std::make_unique<Output>()), m_SampleRate(i_Settings.LoopbackSampleRate)
{
    KS_CHECK(s_Default == nullptr,
             "one audio system at a time: when one goes, the other would keep freed clips on its list");
    // The first system gets 1, so a clip whose generation is 0 matches no system and BufferFor
    // uploads it.
    m_Generation = ++s_LastGeneration;

    const bool wantsDevice = i_Settings.Preference == eAudioDevicePreference::Auto;
    bool deviceOpen = false;
    bool loopbackOpen = false;
    {
        const SoundServerIsolation isolation(!wantsDevice);
        deviceOpen = wantsDevice && OpenDevice();
        loopbackOpen = !deviceOpen && OpenLoopback();
    }
    // What the sound libraries said while opening is for whoever debugs it, not for the player.
    const std::string chatter = std::move(m_Output->Chatter);
    for (size_t at = 0; at < chatter.size();)
    {
        const size_t end = std::min(chatter.find('\n', at), chatter.size());
        if (end > at)
            spdlog::debug("audio: {}", std::string_view(chatter).substr(at, end - at));
        at = end + 1;
    }
    if (wantsDevice && !deviceOpen)
        spdlog::warn("audio: no sound device; playing silent");
    if (!deviceOpen && !loopbackOpen)
    {
        m_Backend = eAudioBackend::Silent;
        if (!wantsDevice)
            spdlog::warn("audio: no loopback device could be opened; sound is off");
    }
    // Set last, so a constructor that throws leaves Default() null.
    s_Default = this;
}

AudioSystem::~AudioSystem()
{
    m_Recorder.reset();
    // Sources give their voices back first, because OpenAL refuses to delete a buffer that a voice
    // still holds. Detach must not call UnregisterSource, which would change the list under this
    // loop.
    for (AudioSource* source : m_Sources)
        source->Detach();
    m_Sources.clear();
    for (AudioClip* clip : m_Clips)
    {
        alDeleteBuffers(1, &clip->m_Buffer);
        // A clip can outlive the system; with generation 0 it uploads again to the next one
        // instead of using a dead buffer name.
        clip->m_Buffer = 0;
        clip->m_BufferGeneration = 0;
    }
    m_Clips.clear();
    m_Output->Close();
    s_Default = nullptr;
}

AudioSystem* AudioSystem::Default()
{
    return s_Default;
}

bool AudioSystem::OpenDevice()
{
    m_Output->Device = Quietly(m_Output->Chatter, [] { return alcOpenDevice(nullptr); });
    if (!m_Output->Device)
    {
        spdlog::debug("audio: no default output device, mixing through a loopback device");
        return false;
    }
    if (!m_Output->MakeContext(nullptr))
    {
        spdlog::debug("audio: the default device refused a context, mixing through a loopback device");
        m_Output->Close();
        return false;
    }
    // No attributes were passed, so the device picked its own rate; if the query yields nothing
    // positive, the setting stays.
    ALCint rate = 0;
    alcGetIntegerv(m_Output->Device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0)
        m_SampleRate = rate;
    m_Backend = eAudioBackend::Device;
    spdlog::debug("audio: playing on '{}' at {} Hz", alcGetString(m_Output->Device, ALC_DEVICE_SPECIFIER),
                  m_SampleRate);
    return true;
}

bool AudioSystem::OpenLoopback()
{
    if (!KS_AL_LOOPBACK || alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        return false;
#if KS_AL_LOOPBACK
    // Looked up with a null device because the open function is needed before any device exists.
    // All three functions must resolve.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    m_Output->RenderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isFormatSupported || !m_Output->RenderSamples)
        return false;

    m_Output->Device = Quietly(m_Output->Chatter, [&] { return openLoopback(nullptr); });
    if (!m_Output->Device)
        return false;
    // Float is preferred because it keeps the mix unrounded; 16-bit is the fallback, which
    // RenderLoopback converts. When the rate suits neither, there is no loopback.
    ALCenum type = ALC_FLOAT_SOFT;
    if (isFormatSupported(m_Output->Device, m_SampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE)
    {
        type = ALC_SHORT_SOFT;
        if (isFormatSupported(m_Output->Device, m_SampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE)
        {
            spdlog::debug("audio: loopback cannot render stereo at {} Hz", m_SampleRate);
            m_Output->Close();
            return false;
        }
    }
    m_Output->FloatMix = type == ALC_FLOAT_SOFT;
    // Without the extension the HRTF slot below holds 0, which ends the attribute list there, so
    // the ALC_FALSE after it is not read.
    const bool hasHrtf = alcIsExtensionPresent(m_Output->Device, "ALC_SOFT_HRTF") == ALC_TRUE;
    // HRTF would colour the recorded mix; plain stereo panning keeps levels predictable.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 type,
                                 ALC_FREQUENCY,
                                 m_SampleRate,
                                 hasHrtf ? ALC_HRTF_SOFT : 0,
                                 ALC_FALSE,
                                 0};
    if (!m_Output->MakeContext(attributes))
    {
        m_Output->Close();
        return false;
    }
    m_Backend = eAudioBackend::Loopback;
    return true;
#endif
}

// Works through the listener's gain, which multiplies every voice. Without a context only the flag
// changes.
void AudioSystem::SetMuted(bool i_Muted)
{
    m_Muted = i_Muted;
    if (m_Output->Context)
        alListenerf(AL_GAIN, i_Muted ? 0.0f : 1.0f);
}

void AudioSystem::Update(float i_DeltaSeconds)
{
    // The negated comparison rejects NaN as well as zero and negatives; isfinite stops infinity,
    // which has no frame count to convert to.
    if (m_Backend == eAudioBackend::Device || !(i_DeltaSeconds > 0.0f) || !std::isfinite(i_DeltaSeconds))
        return;
    // At 44100 Hz a step of 1/144 s is about 306.25 frames: 306 are rendered and 0.25 is carried,
    // so roughly every fourth call renders 307 and the mix keeps pace with the clock.
    m_PendingFrames += static_cast<double>(i_DeltaSeconds) * m_SampleRate;
    const double whole = std::floor(m_PendingFrames);
    m_PendingFrames -= whole;
    auto frames = static_cast<int64_t>(whole);
    // A quarter second at 44100 Hz is 11025 frames, rendered as 4096, 4096 and 2833.
    while (frames > 0)
    {
        const int chunk = static_cast<int>(std::min<int64_t>(frames, k_UpdateChunkFrames));
        RenderLoopback(chunk);
        frames -= chunk;
    }
}

std::span<const float> AudioSystem::RenderLoopback(int i_Frames)
{
    KS_ASSERT(i_Frames >= 0, "a loopback render asks for zero frames or more");
    if (m_Backend == eAudioBackend::Device || i_Frames <= 0)
        return {};
    const size_t count = static_cast<size_t>(i_Frames) * k_LoopbackChannels;
    std::vector<float>& mix = m_Output->Mix;
    // The buffer only grows, so steady rendering stops allocating. The returned span covers just
    // count samples, leaving out older ones behind them.
    if (mix.size() < count)
        mix.resize(count);
    // Silence is still counted and recorded, so a recording keeps its proper length without a
    // device.
    if (m_Backend == eAudioBackend::Silent)
        std::fill_n(mix.begin(), count, 0.0f);
    else if (m_Output->FloatMix)
        m_Output->RenderSamples(m_Output->Device, mix.data(), i_Frames);
    else
    {
        std::vector<int16_t>& shorts = m_Output->ShortMix;
        if (shorts.size() < count)
            shorts.resize(count);
        m_Output->RenderSamples(m_Output->Device, shorts.data(), i_Frames);
        // Dividing by 32768 maps the lowest value, -32768, to exactly -1, and 16384 to 0.5.
        for (size_t i = 0; i < count; ++i)
            mix[i] = static_cast<float>(shorts[i]) / 32768.0f;
    }
    m_RenderedFrames += static_cast<uint64_t>(i_Frames);
    const std::span<const float> rendered(mix.data(), count);
    Record(rendered);
    return rendered;
}

void AudioSystem::StartRecording(const std::filesystem::path& i_Path)
{
    if (m_Backend == eAudioBackend::Device)
        throw std::runtime_error(
            i_Path.string() +
            ": cannot record: sound goes to an output device, not through the loopback mix");
    // The old writer goes before the new one opens, so the two never hold the same path at once.
    // If opening throws, nothing is recording.
    m_Recorder.reset();
    m_Recorder = std::make_unique<WavWriter>(i_Path, m_SampleRate, k_LoopbackChannels);
}

void AudioSystem::StopRecording()
{
    m_Recorder.reset();
}

void AudioSystem::Record(std::span<const float> i_Samples)
{
    if (!m_Recorder)
        return;
    try
    {
        m_Recorder->Append(i_Samples);
    }
    catch (const std::runtime_error& e)
    {
        // A full disk must not take the game down; the recording simply ends here.
        spdlog::error("audio: {}; recording stopped", e.what());
        m_Recorder.reset();
    }
}

uint32_t AudioSystem::BufferFor(AudioClip& i_Clip)
{
    if (i_Clip.m_BufferGeneration == m_Generation)
        return i_Clip.m_Buffer;
    if (m_Backend == eAudioBackend::Silent)
        return 0;
    KS_ASSERT(std::find(m_Clips.begin(), m_Clips.end(), &i_Clip) == m_Clips.end(), "a clip holds one buffer");

    // Clears an error left by an earlier call, which the check below would otherwise blame on this
    // clip.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        spdlog::warn("audio: no buffer for clip '{}'", i_Clip.Name());
        return 0;
    }
    const bool stereo = i_Clip.Channels() == 2;
    const std::span<const float> samples = i_Clip.Samples();
    if (m_Output->FloatBuffers)
        alBufferData(buffer, stereo ? m_Output->StereoFloat : m_Output->MonoFloat, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), i_Clip.SampleRate());
    else
    {
        // Samples are clamped before the conversion, since 1.5 would not fit in 16 bits: it
        // becomes 32767, while 0.25 becomes 8192. OpenAL copies the data, so this vector may go
        // afterwards.
        std::vector<int16_t> shorts(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            shorts[i] = static_cast<int16_t>(std::lrint(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, shorts.data(),
                     static_cast<ALsizei>(shorts.size() * sizeof(int16_t)), i_Clip.SampleRate());
    }
    if (alGetError() != AL_NO_ERROR)
    {
        spdlog::warn("audio: the device refused the samples of clip '{}'", i_Clip.Name());
        // The clip stays unstamped, so the next call tries the upload again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    i_Clip.m_Buffer = buffer;
    i_Clip.m_BufferGeneration = m_Generation;
    // Listed so that the destructor can reset the clip. The pointer is not owning: a clip
    // destroyed during the system's life must leave through ReleaseBuffer first.
    m_Clips.push_back(&i_Clip);
    return buffer;
}

void AudioSystem::ReleaseBuffer(AudioClip& i_Clip)
{
    KS_ASSERT(i_Clip.m_BufferGeneration == m_Generation,
              "a clip releases its buffer to the system that made it");
    alDeleteBuffers(1, &i_Clip.m_Buffer);
    i_Clip.m_Buffer = 0;
    i_Clip.m_BufferGeneration = 0;
    // The list's order means nothing, so the last entry fills the gap and nothing is shifted.
    // Removing the last entry just assigns it to itself.
    const auto it = std::find(m_Clips.begin(), m_Clips.end(), &i_Clip);
    KS_CHECK(it != m_Clips.end(),
             "a clip with a buffer is listed: removing the end would write past the list");
    *it = m_Clips.back();
    m_Clips.pop_back();
}

void AudioSystem::RegisterSource(AudioSource& i_Source)
{
    KS_ASSERT(std::find(m_Sources.begin(), m_Sources.end(), &i_Source) == m_Sources.end(),
              "a source registers once");
    // The pointer is not owning: a source must unregister before it dies, or the destructor would
    // call Detach on a freed object.
    m_Sources.push_back(&i_Source);
}

void AudioSystem::UnregisterSource(AudioSource& i_Source)
{
    const auto it = std::find(m_Sources.begin(), m_Sources.end(), &i_Source);
    KS_CHECK(it != m_Sources.end(),
             "only a registered source leaves: removing the end would write past the list");
    *it = m_Sources.back();
    m_Sources.pop_back();
}
} // namespace Engine
