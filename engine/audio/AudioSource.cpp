/*
 * Plays clips through OpenAL with one main voice and a fixed set of one-shot voices per source.
 * The voices are created on the first play that needs them, by Bind, which also registers the
 * source with the audio system; until then the setters only store values. Bind pushes those values
 * to the new voices, and later changes go straight to the device. Each voice keeps a reference to
 * its clip for as long as the clip's buffer is attached, so a buffer must be detached or replaced
 * before that reference is dropped. Detach undoes the binding but leaves unregistering to the
 * destructor.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"

#include <AL/al.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine
{
namespace
{
bool IsVoicePlaying(uint32_t i_Source)
{
    ALint state = AL_STOPPED;
    alGetSourcei(i_Source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Stops the voice and lets go of its buffer before the clip reference is dropped: a buffer
// still attached to a source cannot be deleted.
void StopVoice(uint32_t i_Source)
{
    alSourceStop(i_Source);
    alSourcei(i_Source, AL_BUFFER, 0);
}
} // namespace

AudioSource::~AudioSource()
{
    if (!m_System)
        return;
    // Detach clears m_System, so the pointer is saved for the call that follows it.
    AudioSystem* system = m_System;
    Detach();
    system->UnregisterSource(*this);
}

// Setting the same clip again leaves playback alone. A different one silences the main voice and
// waits for Play; running one-shots carry on.
void AudioSource::SetClip(std::shared_ptr<AudioClip> i_Clip)
{
    if (i_Clip == m_Clip)
        return;
    if (m_System)
        StopVoice(m_Main.Source);
    m_Main.Clip.reset();
    m_Clip = std::move(i_Clip);
}

void AudioSource::SetVolume(float i_Volume)
{
    m_Volume = std::clamp(i_Volume, 0.0f, 1.0f);
    ApplyGains();
}

void AudioSource::SetPitch(float i_Pitch)
{
    m_Pitch = std::max(i_Pitch, 0.0f);
    ApplyPitch();
}

void AudioSource::SetMute(bool i_Mute)
{
    m_Mute = i_Mute;
    ApplyGains();
}

void AudioSource::SetLoop(bool i_Loop)
{
    m_Loop = i_Loop;
    if (m_System)
        alSourcei(m_Main.Source, AL_LOOPING, m_Loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play()
{
    // Bind must succeed before m_System is used below, as it is null until then. With no clip, no
    // device or no free voices, the call does nothing.
    if (!m_Clip || !Bind())
        return;
    const uint32_t buffer = m_System->BufferFor(*m_Clip);
    if (buffer == 0)
        return;
    // OpenAL refuses to change the buffer of a playing source, so the voice is stopped first. This
    // also makes a repeated Play start again from the beginning.
    alSourceStop(m_Main.Source);
    alSourcei(m_Main.Source, AL_BUFFER, static_cast<ALint>(buffer));
    m_Main.Clip = m_Clip;
    alSourcei(m_Main.Source, AL_LOOPING, m_Loop ? AL_TRUE : AL_FALSE);
    alSourcef(m_Main.Source, AL_GAIN, GainOf(m_Main));
    alSourcePlay(m_Main.Source);
}

void AudioSource::Stop()
{
    if (!m_System)
        return;
    // Buffers and clip references stay in place, so the clips remain alive until their voices are
    // reused or detached.
    alSourceStop(m_Main.Source);
    for (const Voice& voice : m_OneShots)
        alSourceStop(voice.Source);
}

bool AudioSource::IsPlaying() const
{
    return m_System && IsVoicePlaying(m_Main.Source);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& i_Clip, float i_VolumeScale)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative scales.
    if (!i_Clip || !(i_VolumeScale > 0.0f) || !Bind())
        return;
    const uint32_t buffer = m_System->BufferFor(*i_Clip);
    if (buffer == 0)
        return;

    // Takes the first idle voice, or else the one started longest ago. With all voices busy and
    // start orders 5, 3 and 4, the voice with 3 is cut off and reused.
    Voice* chosen = nullptr;
    for (Voice& voice : m_OneShots)
    {
        if (!IsVoicePlaying(voice.Source))
        {
            chosen = &voice;
            break;
        }
        if (!chosen || voice.StartOrder < chosen->StartOrder)
            chosen = &voice;
    }
    KS_CHECK(chosen, "a source always has a one-shot voice to take");
    alSourceStop(chosen->Source);
    alSourcei(chosen->Source, AL_BUFFER, static_cast<ALint>(buffer));
    // Assigned after the new buffer is attached: this may drop the last reference to the old clip,
    // whose destructor can release the old buffer.
    chosen->Clip = i_Clip;
    chosen->VolumeScale = i_VolumeScale;
    chosen->StartOrder = ++m_OneShotsStarted;
    alSourcef(chosen->Source, AL_GAIN, GainOf(*chosen));
    alSourcePlay(chosen->Source);
}

int AudioSource::PlayingOneShots() const
{
    if (!m_System)
        return 0;
    return static_cast<int>(std::count_if(m_OneShots.begin(), m_OneShots.end(),
                                          [](const Voice& i_Voice)
                                          { return IsVoicePlaying(i_Voice.Source); }));
}

int AudioSource::PlayingOneShotsOf(const AudioClip& i_Clip) const
{
    if (!m_System)
        return 0;
    return static_cast<int>(std::count_if(m_OneShots.begin(), m_OneShots.end(),
                                          [&i_Clip](const Voice& i_Voice)
                                          {
                                              // A voice keeps its clip after the sound ends, so a
                                              // match alone does not mean it is still heard. Clips
                                              // are compared by address, so two loads of one file
                                              // count separately.
                                              return i_Voice.Clip.get() == &i_Clip &&
                                                     IsVoicePlaying(i_Voice.Source);
                                          }));
}

bool AudioSource::Bind()
{
    AudioSystem* system = AudioSystem::Default();
    if (m_System)
    {
        // A system always detaches its sources before it goes, so a bound source is on the live one.
        KS_ASSERT(m_System == system, "a bound source is on the live system");
        return true;
    }
    // Nothing is remembered about this failure, so the next play tries again and can succeed once
    // a system with a device exists.
    if (!system || system->Backend() == eAudioBackend::Silent)
        return false;

    constexpr int k_Count = 1 + k_OneShotVoices;
    ALuint ids[k_Count] = {};
    // Clears any error left by earlier calls, so the check below reports only on alGenSources.
    alGetError();
    alGenSources(k_Count, ids);
    if (alGetError() != AL_NO_ERROR)
    {
        if (!m_WarnedNoVoices)
            spdlog::warn("audio: the device has no voices left; a source stays silent");
        // Later attempts still run but no longer log, which keeps a sound triggered often from
        // flooding the log.
        m_WarnedNoVoices = true;
        return false;
    }
    for (ALuint id : ids)
    {
        // Relative to a listener at the origin: centred, whatever the listener does.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    m_Main.Source = ids[0];
    for (int i = 0; i < k_OneShotVoices; ++i)
        m_OneShots[static_cast<size_t>(i)].Source = ids[i + 1];
    // Must be set before the calls below, because ApplyPitch and ApplyGains return at once while
    // it is null.
    m_System = system;
    system->RegisterSource(*this);
    ApplyPitch();
    ApplyGains();
    alSourcei(m_Main.Source, AL_LOOPING, m_Loop ? AL_TRUE : AL_FALSE);
    return true;
}

void AudioSource::Detach()
{
    KS_ASSERT(m_System, "only a bound source is detached");
    StopVoice(m_Main.Source);
    alDeleteSources(1, &m_Main.Source);
    // Forgets the clip only after its voice has been stopped, emptied and deleted.
    m_Main = {};
    for (Voice& voice : m_OneShots)
    {
        StopVoice(voice.Source);
        alDeleteSources(1, &voice.Source);
        voice = {};
    }
    m_System = nullptr;
}

float AudioSource::GainOf(const Voice& i_Voice) const
{
    if (m_Mute)
        return 0.0f;
    // The main voice is recognised by its address, so callers must pass the member itself; a copy
    // of it would be treated as a one-shot. At volume 0.5, a one-shot scaled by 0.4 plays at 0.2.
    // Muting leaves both factors stored, so unmuting restores the old level.
    return &i_Voice == &m_Main ? m_Volume : m_Volume * i_Voice.VolumeScale;
}

void AudioSource::ApplyGains() const
{
    if (!m_System)
        return;
    alSourcef(m_Main.Source, AL_GAIN, GainOf(m_Main));
    for (const Voice& voice : m_OneShots)
        alSourcef(voice.Source, AL_GAIN, GainOf(voice));
}

void AudioSource::ApplyPitch() const
{
    if (!m_System)
        return;
    alSourcef(m_Main.Source, AL_PITCH, m_Pitch);
    for (const Voice& voice : m_OneShots)
        alSourcef(voice.Source, AL_PITCH, m_Pitch);
}
} // namespace Engine
