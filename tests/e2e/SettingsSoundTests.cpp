// The settings screen's switches, pressed through the pointer as a finger would, decide what the
// audio layer actually mixes: checked on the loopback recording of a headless run.
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/sound/SoundManager.h"
#include "game/scene/GameSceneAssembly.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ToggleButton2.h"
#include "game/ui/screens/Screen_Settings.h"
#include "game/ui/screens/SettingsButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace
{
using namespace KestruneSDKSlim;
constexpr float k_Frame = 1.0f / 60.0f;

template <typename T> T* Find(Engine::SceneManager& i_Scenes)
{
    return i_Scenes.FindObjectOfType<T>(true);
}

// Root mean square of a 16-bit PCM WAV's samples.
double Loudness(const std::filesystem::path& i_Wav)
{
    std::ifstream in(i_Wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Samples are read from byte 44 on, the size of a plain PCM WAV header; a file with extra
    // chunks in front would have them counted as sound.
    constexpr size_t k_Header = 44;
    double sum = 0.0;
    size_t count = 0;
    // Channels are not told apart: interleaved samples all go into one sum. A lone last byte is
    // skipped.
    for (size_t i = k_Header; i + 1 < bytes.size(); i += 2, ++count)
    {
        // Little-endian, low byte first. The casts to uint8_t keep a negative char from spreading
        // its sign bits over the high byte: FF FF becomes 65535 and then -1.
        const auto sample =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        sum += static_cast<double>(sample) * sample;
    }
    // Scaled so that full swing is about 1: samples of +16384 and -16384 give 0.5. A missing file,
    // or one with a header alone, gives 0 instead of dividing by zero.
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) / 32768.0 : 0.0;
}

struct SoundRun
{
    explicit SoundRun(const TempFolder& i_Folder) : Folder(i_Folder)
    {
        StillStanding::LaunchOptions options;
        options.Headless = true;
        options.Seed = 1;
        options.DataDir = Folder.Path() / "data";
        // EXPECT, since a fatal gtest assertion returns and cannot be used in a constructor; a
        // failed start is recorded and the constructor carries on.
        EXPECT_EQ(Runtime.Start(options), 0);
        Runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
        Run(4.0f); // past the splash, the welcome screen is up
    }
    void Run(float i_Seconds)
    {
        // The cast drops the fraction, so rounding can cost a frame: 2 seconds come to 119 or 120
        // ticks.
        for (int i = 0; i < static_cast<int>(i_Seconds / k_Frame); ++i)
            Runtime.Loop().Tick(k_Frame);
    }
    // A tap on the middle of a button, through the single pointer.
    void Tap(const ExtendedButton& i_Button)
    {
        const auto* rect = i_Button.GetGameObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const Engine::Vector2 at = rect->ScreenPosition();
        Engine::Pointer::Press(at);
        // The frames between press and release let the game see the button held before it is let
        // go.
        Run(0.1f);
        Engine::Pointer::Release();
        Run(0.6f); // the press animation and any screen fade
    }
    // What the mix holds over two seconds, with i_During run at their start.
    template <typename During = void (*)()>
    double Record(
        const char* i_Name, During&& i_During = [] {})
    {
        const auto path = Folder.Path() / i_Name;
        Runtime.Audio().StartRecording(path);
        // Called after recording starts and before the first tick, so a sound it triggers falls
        // inside the two seconds.
        i_During();
        Run(2.0f);
        Runtime.Audio().StopRecording();
        return Loudness(path);
    }
    // Held by reference, so the folder has to outlive the run; the tests declare it first.
    const TempFolder& Folder;
    StillStanding::Runtime Runtime;
};
} // namespace

TEST(SettingsSound, MusicSwitchSilencesAndRestoresTheMix)
{
    TempFolder folder("settings-sound");
    SoundRun run(folder);
    // The baseline for the later checks, which are shares of it: at 0.1, the muted mix must stay
    // under 0.005 and the restored one must pass 0.05.
    const double playing = run.Record("before.wav");
    EXPECT_GT(playing, 0.001) << "the welcome screen should have music";

    auto* settingsButton = Find<SettingsButton>(run.Runtime.Scenes());
    ASSERT_NE(settingsButton, nullptr);
    ASSERT_NE(settingsButton->Button(), nullptr);
    run.Tap(*settingsButton->Button());
    auto* settings = Find<Screen_Settings>(run.Runtime.Scenes());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->GetGameObject().ActiveInHierarchy()) << "the settings screen did not open";
    ASSERT_FALSE(settings->Toggles().empty());
    ToggleButton2& music = *settings->Toggles().front();
    ASSERT_TRUE(music.IsOn());

    run.Tap(*music.Button());
    EXPECT_FALSE(music.IsOn());
    auto* sound = Find<SoundManager>(run.Runtime.Scenes());
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsMusicMuted());
    EXPECT_LT(run.Record("muted.wav"), playing * 0.05);

    run.Tap(*music.Button());
    EXPECT_TRUE(music.IsOn());
    EXPECT_GT(run.Record("after.wav"), playing * 0.5);
}

TEST(SettingsSound, EffectsSwitchSilencesTheGameSounds)
{
    TempFolder folder("settings-sfx");
    SoundRun run(folder);
    auto* settingsButton = Find<SettingsButton>(run.Runtime.Scenes());
    ASSERT_TRUE(settingsButton && settingsButton->Button());
    run.Tap(*settingsButton->Button());
    auto* settings = Find<Screen_Settings>(run.Runtime.Scenes());
    ASSERT_TRUE(settings && settings->Toggles().size() >= 2);
    auto* sound = Find<SoundManager>(run.Runtime.Scenes());
    ASSERT_NE(sound, nullptr);
    // Music off, so the mix holds the effects alone.
    run.Tap(*settings->Toggles()[0]->Button());
    ASSERT_TRUE(sound->IsMusicMuted());
    const auto shoot = [sound] { sound->PlayShootSound(); };
    // This first shot is the yardstick: with the music muted, hearing it proves that the recording
    // picks effects up, so the quiet after the same call below comes from the switch.
    const double audible = run.Record("shot.wav", shoot);
    EXPECT_GT(audible, 0.001);

    ToggleButton2& effects = *settings->Toggles()[1];
    run.Tap(*effects.Button());
    EXPECT_FALSE(effects.IsOn());
    EXPECT_TRUE(sound->IsSFXMuted());
    EXPECT_LT(run.Record("muted-shot.wav", shoot), audible * 0.05);
}
