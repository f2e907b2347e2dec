/*
 * Drives the music source and the two effect sources, and keeps their mute state in step with two
 * switches in Prefs. Nothing here caches a switch: the setters store it and then run
 * UpdateAudioSourcesMuteState, which reads it back and pushes it to the sources. The same push on
 * waking applies the choice of an earlier run.
 */
#include "game/framework/sound/SoundManagerBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/sound/SoundManager.h"

namespace KestruneSDKSlim
{
namespace
{
// StorageManagerBase reads and writes the same two keys, but its setters touch only the store; the
// sources follow at the next UpdateAudioSourcesMuteState.
constexpr const char* k_MusicMutedKey = "IsMusicMuted";
constexpr const char* k_SFXMutedKey = "IsSFXMuted";
} // namespace

SoundManagerBase::SoundManagerBase()
{
    SetExecutionOrder(eExecutionOrder::SoundManager);
}

bool SoundManagerBase::IsMusicMuted() const
{
    return Engine::Prefs::GetInt(k_MusicMutedKey, 0) == 1;
}

bool SoundManagerBase::IsSFXMuted() const
{
    return Engine::Prefs::GetInt(k_SFXMutedKey, 0) == 1;
}

void SoundManagerBase::OnAwakeEvent()
{
    Singleton<SoundManager>::OnAwakeEvent();
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::OnEnable()
{
    Singleton<SoundManager>::OnEnable();
    // Goes through the virtual OnGameReset, so a derived class reacts by overriding it, without a
    // subscription of its own.
    m_ResetToken = GameManagerBase::OnGameReset().Subscribe([this] { OnGameReset(); });
}

void SoundManagerBase::OnDisable()
{
    Singleton<SoundManager>::OnDisable();
    GameManagerBase::OnGameReset().Unsubscribe(m_ResetToken);
}

void SoundManagerBase::PlayUIClickSound()
{
    if (SFXUIAudioSource && UIClickSFX)
        SFXUIAudioSource->PlayOneShot(UIClickSFX);
}

void SoundManagerBase::PlaySFX(const std::shared_ptr<Engine::AudioClip>& i_AudioClip, float i_VolumeScale)
{
    if (i_VolumeScale > 0.0f && SFXGameAudioSource && i_AudioClip)
        SFXGameAudioSource->PlayOneShot(i_AudioClip, i_VolumeScale);
}

void SoundManagerBase::PlayMusic(const std::shared_ptr<Engine::AudioClip>& i_AudioClip)
{
    if (MusicSource)
        MusicSource->SetClip(i_AudioClip);
    // Calls the virtual overload, so an override of PlayMusic() also governs music started with a
    // new clip.
    PlayMusic();
}

void SoundManagerBase::PlayMusic()
{
    if (MusicSource)
        MusicSource->Play();
}

void SoundManagerBase::ToggleMusicMute()
{
    SetMusicMute(!IsMusicMuted());
}

void SoundManagerBase::SetMusicMute(bool i_IsMute)
{
    Engine::Prefs::SetInt(k_MusicMutedKey, i_IsMute ? 1 : 0);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleSFXMute()
{
    SetSFXMute(!IsSFXMuted());
}

void SoundManagerBase::SetSFXMute(bool i_IsMute)
{
    Engine::Prefs::SetInt(k_SFXMutedKey, i_IsMute ? 1 : 0);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::UpdateAudioSourcesMuteState()
{
    if (MusicSource)
        MusicSource->SetMute(IsMusicMuted());
    // Without an interface source the game effect source keeps whatever mute it has.
    if (SFXUIAudioSource)
    {
        // Read once, so both effect sources get the same state.
        const bool muted = IsSFXMuted();
        SFXUIAudioSource->SetMute(muted);
        if (SFXGameAudioSource)
            SFXGameAudioSource->SetMute(muted);
    }
}
} // namespace KestruneSDKSlim
