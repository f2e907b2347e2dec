#include "app/Runtime.h"

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/scene/GameSceneAssembly.h"

#include <iostream>
#include <spdlog/spdlog.h>

namespace StillStanding
{
std::filesystem::path DefaultDataFolder()
{
    return Engine::DataFolder("still-standing");
}

Runtime::Runtime() = default;

Runtime::~Runtime()
{
    if (m_Loop)
    {
        m_Loop->OnAfterUpdate().Unsubscribe(m_TweenToken);
        m_Loop->OnEndOfFrame().Unsubscribe(m_EndOfFrameToken);
    }
    // Tweens end while what they animate still exists; then the scenes, whose managers may still
    // write through the store while tearing down.
    Engine::TweenManager::Default().KillAll();
    m_Scenes.reset();
    Engine::BindAnalyticsSdks(nullptr);
    m_Analytics.reset();
    m_Physics.reset();
    m_Audio.reset();
    Engine::Prefs::Unbind();
    m_Store.Close();
    m_Window.Close();
}

int Runtime::OpenWindow(const LaunchOptions& i_Options)
{
    Engine::WindowSettings settings;
    settings.Fullscreen = i_Options.Fullscreen;
    if (m_Window.Open(settings))
        return 0;
    std::cerr << "still-standing: " << m_Window.LastError()
              << "; play with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display\n";
    return 1;
}

int Runtime::Start(const LaunchOptions& i_Options)
{
    const std::filesystem::path configDir =
        i_Options.ConfigDir.empty() ? std::filesystem::path(KS_ASSETS_DIR) / "config" : i_Options.ConfigDir;
    if (std::optional<std::string> error = KestruneSDKSlim::LoadAndProvideConfigs(configDir))
    {
        std::cerr << *error << "\n";
        return 2;
    }
    if (!i_Options.Headless)
    {
        if (const int code = OpenWindow(i_Options); code != 0)
            return code;
    }

    std::filesystem::path dataDir = i_Options.DataDir;
    if (dataDir.empty())
    {
        try
        {
            dataDir = DefaultDataFolder();
        }
        catch (const std::exception& e)
        {
            std::cerr << "still-standing: " << e.what() << "; pass --data-dir\n";
            return 1;
        }
    }
    if (!m_Store.Open(dataDir))
    {
        std::cerr << "still-standing: cannot open the saved progress in " << dataDir.string() << ": "
                  << m_Store.LastError() << "\n";
        return 1;
    }
    Engine::Prefs::Bind(&m_Store);

    // The analytics services log into the data folder, bound before the game scene wakes; the
    // game's storage hands them the launch count when it has counted this one.
    Engine::AnalyticsSdksSettings analytics;
    analytics.DataFolder = dataDir;
    m_Analytics = std::make_unique<Engine::AnalyticsSdks>(analytics);
    Engine::BindAnalyticsSdks(m_Analytics.get());

    Engine::Random::Global().SetSeed(i_Options.Seed);
    Engine::Time::Reset();
    if (i_Options.Headless)
        Engine::Screen::Set(1080, 1920, 0.0f);

    // Headless runs mix into memory on the simulated clock; a window plays on the sound card
    // when there is one.
    Engine::AudioSystemSettings audio;
    audio.Preference =
        i_Options.Headless ? Engine::eAudioDevicePreference::Loopback : Engine::eAudioDevicePreference::Auto;
    m_Audio = std::make_unique<Engine::AudioSystem>(audio);

    m_Scenes = std::make_unique<Engine::SceneManager>();
    Engine::SceneManager::SetMain(m_Scenes.get());
    m_Loop = std::make_unique<Engine::FrameLoop>(*m_Scenes);
    m_Physics = std::make_unique<Engine::PhysicsWorld>(*m_Scenes);
    m_Physics->Attach(*m_Loop);
    m_TweenToken = m_Loop->OnAfterUpdate().Subscribe(
        [] {
            Engine::TweenManager::Default().Update(Engine::Time::DeltaTime(),
                                                   Engine::Time::UnscaledDeltaTime());
        });
    m_EndOfFrameToken = m_Loop->OnEndOfFrame().Subscribe(
        [this]
        {
            m_Audio->Update(Engine::Time::UnscaledDeltaTime());
            Engine::Haptics::Default().Update(Engine::Time::UnscaledDeltaTime());
        });
    RegisterScenes(*m_Scenes);
    return 0;
}
} // namespace StillStanding
