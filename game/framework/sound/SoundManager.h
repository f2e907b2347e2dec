#pragma once

#include "game/framework/sound/SoundManagerBase.h"

#include <vector>

namespace KestruneSDKSlim
{
// This game's effects. Each sets the pitch of the shared game effect source first: effects still
// sounding are re-pitched too, which is how the source works.
class SoundManager : public SoundManagerBase
{
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;

    Clip ShootClip;
    std::vector<Clip> KilledClips;
    std::vector<Clip> KickClips;
    std::vector<Clip> ActiveKickClips;
    Clip CompleteClip;
    Clip GreenLightClip;
    Clip RedLightClip;

    void PlayShootSound();
    void PlayKilledSound();
    void PlayKickSound();
    void PlayActiveKickSound();
    void PlayCompleteSound();
    // The light's change, heard: a player need not tell the colours apart.
    void PlayGreenLightSound();
    void PlayRedLightSound();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayWithPitch(const Clip& i_Clip, float i_Pitch, float i_VolumeScale);
    static const Clip* Pick(const std::vector<Clip>& i_Clips);

    Engine::EventToken m_LevelLoadedToken;
};
} // namespace KestruneSDKSlim
