#include "ConstantCurve.h"
#include "GameWorld.h"
#include "RecordingRumble.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/sound/SoundManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/level/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace KestruneSDKSlim
{
namespace
{
Engine::AudioSystemSettings SignalsLoopback()
{
    Engine::AudioSystemSettings settings;
    settings.Preference = Engine::eAudioDevicePreference::Loopback;
    return settings;
}

// What the player gets at one light change: which light sounds are playing, how loud the mix is
// (music muted, so the effects alone), and which vibrations started.
struct Signal
{
    int GreenSounds = 0;
    int RedSounds = 0;
    float Peak = 0.0f;
    std::vector<Engine::eHapticPattern> Haptics;
};

// The real game scene on the loopback device, level 1 without bots (no kick or death speaks in
// between), the haptic manager on a recording rumble.
class LightSignalsWorld : public RecordedHaptics
{
public:
    LightSignalsWorld() : m_Audio(SignalsLoopback()), m_World(false)
    {
        m_World.Scenes->LoadScene(StillStanding::k_GameSceneName);
        GameConfig::Instance()->Levels.BotsNumber = ConstantCurve(0.0f);
        StorageManager::Instance()->SetIsTutorialShown(true);
        m_World.Frames(1);
        Managers::Instance()->HapticManager->Platform = &Device;
        Sound().SetMusicMute(true);
        m_Token =
            LevelManager::OnStateChanged().Subscribe([this](bool i_IsRed, float) { m_Changed = i_IsRed; });
    }
    ~LightSignalsWorld()
    {
        LevelManager::OnStateChanged().Unsubscribe(m_Token);
        Managers::Instance()->HapticManager->Platform = nullptr;
    }

    SoundManager& Sound() { return *SoundManager::Instance(); }
    GameWorld& World() { return m_World; }

    // Runs until the light next turns i_Red (at most a minute), then reads what that change gave.
    // The frame loop does not pull the loopback mix, so the sounds of the phase before are played
    // out first, as a device would have played them by then.
    Signal Next(bool i_Red)
    {
        m_Audio.RenderLoopback(m_Audio.SampleRate());
        Played.clear();
        m_Changed.reset();
        for (int frame = 0; frame < 3600 && m_Changed != i_Red; ++frame)
            m_World.Frames(1);
        EXPECT_EQ(m_Changed, i_Red) << "the light never turned";
        return Read();
    }
    Signal Read()
    {
        Signal signal;
        Engine::AudioSource& effects = *Sound().SFXGameAudioSource;
        signal.GreenSounds = effects.PlayingOneShotsOf(*Sound().GreenLightClip);
        signal.RedSounds = effects.PlayingOneShotsOf(*Sound().RedLightClip);
        for (float sample : m_Audio.RenderLoopback(m_Audio.SampleRate() / 10))
            signal.Peak = std::max(signal.Peak, std::fabs(sample));
        signal.Haptics = Patterns();
        return signal;
    }

private:
    Engine::AudioSystem m_Audio;
    GameWorld m_World;
    std::optional<bool> m_Changed;
    Engine::EventToken m_Token;
};

using Patterns = std::vector<Engine::eHapticPattern>;
} // namespace

TEST(LightSignals, GreenChimesAndRedBuzzesAndVibratesEachAsTheSettingsAllow)
{
    struct Case
    {
        const char* Name;
        bool EffectsMuted;
        bool VibrationOn;
    };
    const Case cases[] = {
        {"everything on", false, true},
        {"effects muted", true, true},
        {"vibration off", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LightSignalsWorld w;
        w.Sound().SetSFXMute(c.EffectsMuted);
        StorageManager::Instance()->SetIsVibrationOn(c.VibrationOn);
        GameManager::Instance()->StartGame();
        const Signal green = w.Read(); // the first green starts with the level
        EXPECT_EQ(green.GreenSounds, 1);
        EXPECT_EQ(green.RedSounds, 0);
        EXPECT_TRUE(green.Haptics.empty()) << "green is heard, not felt";
        EXPECT_EQ(green.Peak > 0.01f, !c.EffectsMuted);

        const Signal red = w.Next(true);
        EXPECT_EQ(red.RedSounds, 1);
        EXPECT_EQ(red.Peak > 0.01f, !c.EffectsMuted);
        EXPECT_EQ(red.Haptics, c.VibrationOn ? Patterns{Engine::eHapticPattern::Warning} : Patterns{});
    }
}

TEST(LightSignals, TheCycleBehindALevelsEndIsSilent)
{
    LightSignalsWorld w;
    GameManager::Instance()->StartGame();
    w.World().Frames(1);
    GameManager::Instance()->GameOver(true);
    const Signal red = w.Next(true);
    EXPECT_EQ(red.RedSounds, 0);
    EXPECT_TRUE(red.Haptics.empty());
}
} // namespace KestruneSDKSlim
