/*
 * Plays the game's effects by setting the pitch of the one shared source and then handing the clip
 * to PlaySFX, which applies the volume rules. Volumes are read from GameConfig at each call, and
 * where a list of takes exists one is picked at random. While enabled, a level load stops whatever
 * the source still plays.
 */
#include "game/framework/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"

namespace KestruneSDKSlim
{
void SoundManager::OnEnable()
{
    SoundManagerBase::OnEnable();
    // The callback captures this, so OnDisable has to drop the subscription with the same token
    // before the object goes away.
    m_LevelLoadedToken = GameManagerBase::OnLevelLoaded().Subscribe(
        [this]
        {
            if (SFXGameAudioSource)
                SFXGameAudioSource->Stop();
        });
}

void SoundManager::OnDisable()
{
    SoundManagerBase::OnDisable();
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LevelLoadedToken);
}

const SoundManager::Clip* SoundManager::Pick(const std::vector<Clip>& i_Clips)
{
    if (i_Clips.empty())
        return nullptr;
    // Needs Range to leave out its upper bound: three clips must give 0, 1 or 2. The pointer leads
    // into the caller's vector, so it holds only until that list changes.
    return &i_Clips[static_cast<size_t>(Engine::Random::Global().Range(0, static_cast<int>(i_Clips.size())))];
}

void SoundManager::PlayWithPitch(const Clip& i_Clip, float i_Pitch, float i_VolumeScale)
{
    if (SFXGameAudioSource)
        SFXGameAudioSource->SetPitch(i_Pitch);
    PlaySFX(i_Clip, i_VolumeScale);
}

void SoundManager::PlayShootSound()
{
    const SoundsData& sounds = GameConfig::Instance()->Sounds;
    PlayWithPitch(ShootClip, sounds.ShootPitch, sounds.ShootVolume);
}

void SoundManager::PlayKilledSound()
{
    const SoundsData& sounds = GameConfig::Instance()->Sounds;
    const float pitch = sounds.KilledPitch.Draw();
    if (const Clip* clip = Pick(KilledClips))
        PlayWithPitch(*clip, pitch, sounds.KilledVolume);
}

void SoundManager::PlayKickSound()
{
    const SoundsData& sounds = GameConfig::Instance()->Sounds;
    const float pitch = sounds.KickPitch.Draw();
    if (const Clip* clip = Pick(KickClips))
        PlayWithPitch(*clip, pitch, sounds.KickVolume);
}

void SoundManager::PlayActiveKickSound()
{
    const SoundsData& sounds = GameConfig::Instance()->Sounds;
    const float pitch = sounds.ActiveKickPitch.Draw();
    if (const Clip* clip = Pick(ActiveKickClips))
        PlayWithPitch(*clip, pitch, sounds.ActiveKickVolume);
}

void SoundManager::PlayCompleteSound()
{
    // The pitch of 1 is passed explicitly because the source keeps the last one set, such as a
    // drawn kick pitch.
    PlayWithPitch(CompleteClip, 1.0f, GameConfig::Instance()->Sounds.CompleteVolume);
}

void SoundManager::PlayGreenLightSound()
{
    PlayWithPitch(GreenLightClip, 1.0f, GameConfig::Instance()->Sounds.LightSignals.GreenVolume);
}

void SoundManager::PlayRedLightSound()
{
    PlayWithPitch(RedLightClip, 1.0f, GameConfig::Instance()->Sounds.LightSignals.RedVolume);
}
} // namespace KestruneSDKSlim
