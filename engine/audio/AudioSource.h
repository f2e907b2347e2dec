#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace Engine
{
class AudioClip;
class AudioSystem;

// A player of clips through the default audio system: one main voice for Play / Stop / loop and
// a fixed set of voices for overlapping one-shots. Volume, pitch and mute belong to the source
// and apply to every voice, including one-shots still sounding. Device voices are taken on first
// use and kept, so playing allocates nothing after that. Without an audio system every call is
// a silent no-op. Main thread only.
class AudioSource
{
public:
    static constexpr int k_OneShotVoices = 8;

    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the main voice; one-shots keep sounding.
    void SetClip(std::shared_ptr<AudioClip> i_Clip);
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }

    float Volume() const { return m_Volume; }
    // Clamped to [0, 1].
    void SetVolume(float i_Volume);
    float Pitch() const { return m_Pitch; }
    // A playback-rate multiplier; negative values are taken as 0 (no reverse playback).
    void SetPitch(float i_Pitch);
    bool IsMuted() const { return m_Mute; }
    // A muted source keeps playing, unheard.
    void SetMute(bool i_Mute);
    bool IsLooping() const { return m_Loop; }
    void SetLoop(bool i_Loop);

    // Plays the clip from its start on the main voice, restarting it if it was playing.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    // Whether the main voice is playing; one-shots do not count.
    bool IsPlaying() const;

    // Plays i_Clip once at Volume() * i_VolumeScale, over whatever is already sounding. With every
    // one-shot voice busy, the oldest one-shot is cut. A scale of 0 or less plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& i_Clip, float i_VolumeScale = 1.0f);
    int PlayingOneShots() const;
    // The one-shots of i_Clip still sounding.
    int PlayingOneShotsOf(const AudioClip& i_Clip) const;

private:
    friend class AudioSystem;

    struct Voice
    {
        uint32_t Source = 0;
        std::shared_ptr<AudioClip> Clip; // keeps the buffer alive while the voice holds it
        float VolumeScale = 1.0f;
        uint64_t StartOrder = 0;
    };

    // Takes device voices from the default system on first use; false when there is none.
    bool Bind();
    // The audio system is going away: give its voices back.
    void Detach();
    void ApplyGains() const;
    void ApplyPitch() const;
    float GainOf(const Voice& i_Voice) const;

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Mute = false;
    bool m_Loop = false;
    bool m_WarnedNoVoices = false;

    AudioSystem* m_System = nullptr;
    Voice m_Main;
    std::array<Voice, k_OneShotVoices> m_OneShots;
    uint64_t m_OneShotsStarted = 0;
};
} // namespace Engine
