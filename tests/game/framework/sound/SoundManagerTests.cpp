/*
 * Checks how mute switches reach the audio sources and the stored preferences, and how one-shot
 * effects are counted, scaled and stopped. Most tests build a SoundWorld, which loads the game
 * scene over a loopback audio device, runs one frame and then takes the SoundManager instance. The
 * stored-mute test builds its world by hand, because its preference has to be in place before the
 * scene load wakes the manager.
 */
#include "GameWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/Prefs.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/sound/SoundManager.h"

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

namespace
{
struct SoundWorld
{
    SoundWorld() : Audio(Settings()), World(false)
    {
        World.Scenes->LoadScene(StillStanding::k_GameSceneName);
        World.Frames(1);
        Sound = SoundManager::Instance();
    }
    static Engine::AudioSystemSettings Settings()
    {
        Engine::AudioSystemSettings s;
        s.Preference = Engine::eAudioDevicePreference::Loopback;
        return s;
    }
    // Declared before World, so it is constructed first and destroyed last; reordering the members
    // would change that whatever the initialiser list says.
    Engine::AudioSystem Audio;
    GameWorld World;
    SoundManager* Sound = nullptr;
};
} // namespace

TEST(SoundManager, StoredMuteSwitchesApplyAtWake)
{
    Engine::Prefs::Unbind();
    GameWorld world(false);
    Engine::Prefs::SetInt("IsMusicMuted", 1);
    world.Scenes->LoadScene(StillStanding::k_GameSceneName);
    SoundManager* sound = SoundManager::Instance();
    EXPECT_TRUE(sound->MusicSource->IsMuted());
    EXPECT_FALSE(sound->SFXGameAudioSource->IsMuted());
}

TEST(SoundManager, TogglingTwiceRestoresSourcesAndStoredKeys)
{
    SoundWorld w;
    const bool music = w.Sound->MusicSource->IsMuted();
    w.Sound->ToggleMusicMute();
    EXPECT_NE(w.Sound->MusicSource->IsMuted(), music);
    // The key holds the new state as 1 or 0, and the fallback of -1 exposes a key that was never
    // written.
    EXPECT_EQ(Engine::Prefs::GetInt("IsMusicMuted", -1), music ? 0 : 1);
    w.Sound->ToggleMusicMute();
    EXPECT_EQ(w.Sound->MusicSource->IsMuted(), music);
    EXPECT_EQ(Engine::Prefs::GetInt("IsMusicMuted", -1), music ? 1 : 0);

    w.Sound->SetSFXMute(true);
    EXPECT_TRUE(w.Sound->SFXGameAudioSource->IsMuted());
    EXPECT_TRUE(w.Sound->SFXUIAudioSource->IsMuted());
    EXPECT_FALSE(w.Sound->MusicSource->IsMuted());
}

TEST(SoundManager, EffectsOverlapAndAZeroVolumeScalePlaysNothing)
{
    SoundWorld w;
    w.Sound->PlaySFX(w.Sound->ShootClip, 0.0f);
    EXPECT_EQ(w.Sound->SFXGameAudioSource->PlayingOneShots(), 0);
    w.Sound->PlayKickSound();
    w.Sound->PlayKilledSound();
    EXPECT_EQ(w.Sound->SFXGameAudioSource->PlayingOneShots(), 2);
    w.Sound->PlayCompleteSound();
    EXPECT_FLOAT_EQ(w.Sound->SFXGameAudioSource->Pitch(), 1.0f) << "the complete jingle plays at pitch 1";
}

TEST(SoundManager, ALevelLoadStopsTheGameEffects)
{
    SoundWorld w;
    w.Sound->PlayShootSound();
    ASSERT_EQ(w.Sound->SFXGameAudioSource->PlayingOneShots(), 1);
    // No frame runs between the two counts, so the drop from 1 to 0 is the reset's doing.
    GameManager::Instance()->ResetGame();
    EXPECT_EQ(w.Sound->SFXGameAudioSource->PlayingOneShots(), 0);
}
