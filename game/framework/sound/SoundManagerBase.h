#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

#include <memory>

namespace Engine
{
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KestruneSDKSlim
{
class SoundManager;

// Music and effects through three sources, honouring the two stored mute switches
// ("IsMusicMuted", "IsSFXMuted"). The sources are set by the scene; a missing one skips its step.
class SoundManagerBase : public Singleton<SoundManager>
{
public:
    SoundManagerBase();

    Engine::AudioSource* MusicSource = nullptr;
    Engine::AudioSource* SFXGameAudioSource = nullptr;
    Engine::AudioSource* SFXUIAudioSource = nullptr;
    std::shared_ptr<Engine::AudioClip> UIClickSFX;

    bool IsMusicMuted() const;
    bool IsSFXMuted() const;

    virtual void OnGameReset() {}
    virtual void PlayUIClickSound();
    // A one-shot on the game effect source, overlapping the ones still sounding; nothing at a
    // volume scale of 0 or less.
    virtual void PlaySFX(const std::shared_ptr<Engine::AudioClip>& i_AudioClip, float i_VolumeScale);
    virtual void PlayMusic(const std::shared_ptr<Engine::AudioClip>& i_AudioClip);
    virtual void PlayMusic();
    virtual void ToggleMusicMute();
    virtual void SetMusicMute(bool i_IsMute);
    virtual void ToggleSFXMute();
    virtual void SetSFXMute(bool i_IsMute);

    void UpdateAudioSourcesMuteState();

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken m_ResetToken;
};
} // namespace KestruneSDKSlim
