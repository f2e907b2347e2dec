/*
 * Builds the services of a run, drives them frame by frame and takes them down again. Start
 * returns a nonzero exit code at the first failure and leaves the later members null, so the
 * destructor has to cope with a half-built run. Frame uses the scenes and the loop without a test
 * and may be called only after Start has returned 0. Game code reaches the ad network, analytics,
 * saved values and scene manager through process-wide bindings to objects owned here, so those
 * bindings must not be used once the Runtime is gone.
 */
#include "app/Runtime.h"

#include "engine/ads/AdSdkBinding.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerThreads.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/network/AdNetworkProfilesLoader.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/scene/GameSceneAssembly.h"

#include <iostream>
#include <spdlog/spdlog.h>

namespace StillStanding
{
// Start catches what this throws and asks for --data-dir instead.
std::filesystem::path DefaultDataFolder()
{
    return Engine::DataFolder("still-standing");
}

Runtime::Runtime() = default;

Runtime::~Runtime()
{
    // The network's worker stops calling into the scene before the scene starts going.
    if (m_AdSdk)
        m_AdSdk->SetListener(nullptr);
    if (m_Loop)
    {
        // The end-of-frame handler uses m_Audio through this, so it has to go before the audio
        // system is released below.
        m_Loop->OnAfterUpdate().Unsubscribe(m_TweenToken);
        m_Loop->OnEndOfFrame().Unsubscribe(m_EndOfFrameToken);
    }
    // Tweens end while what they animate still exists; then the scenes, whose managers may still
    // write through the store while tearing down.
    Engine::TweenManager::Default().KillAll();
    m_Scenes.reset();
    // Unbinding comes before the release, here and for analytics, so that a lookup in between
    // finds null and not a freed object.
    Engine::BindAdSdk(nullptr);
    m_AdSdk.reset();
    Engine::BindAnalyticsSdks(nullptr);
    m_Analytics.reset();
    m_Physics.reset();
    m_Audio.reset();
    // Prefs points at m_Store, so the binding ends before the store closes.
    Engine::Prefs::Unbind();
    m_Store.Close();
    m_Window.Close();
}

int Runtime::OpenWindow(const LaunchOptions& i_Options)
{
    Engine::WindowSettings settings;
    settings.Fullscreen = i_Options.Fullscreen;
    // The width stands for both sides: ParseCommandLine sets the two together or leaves both at
    // zero, which keeps the window's own defaults.
    if (i_Options.WindowWidth > 0)
    {
        settings.Width = i_Options.WindowWidth;
        settings.Height = i_Options.WindowHeight;
    }
    if (m_Window.Open(settings))
        return 0;
    std::cerr << "still-standing: " << m_Window.LastError()
              << "; play with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display\n";
    return 1;
}

void Runtime::StartAdNetwork(const LaunchOptions& i_Options, const Engine::AdNetworkProfile& i_Profile)
{
    // A player's window runs ads in real time and waits for the close button; every other run
    // steps the network with its frames and lets ads close themselves, so a seed replays alike.
    const bool interactive =
        !i_Options.Headless && !i_Options.Autoplay && i_Options.Screenshot.empty() && i_Options.Frames <= 0;
    // A window started with --frames 600, for example, is not interactive: it gets the Host clock
    // and self-closing ads, just like a headless run.
    Engine::SimulatedAdSdkSettings settings;
    settings.Profile = i_Profile;
    settings.Seed = i_Options.Seed;
    settings.Clock = interactive ? Engine::eAdSdkClock::RealTime : Engine::eAdSdkClock::Host;
    settings.SelfClosing = !interactive;
    settings.Delivery = Engine::WorkerThreadsAvailable() ? Engine::eAdSdkDelivery::WorkerThread
                                                         : Engine::eAdSdkDelivery::Caller;
    m_AdSdk = std::make_unique<Engine::SimulatedAdSdk>(std::move(settings));
    // Frame adds its deltas to this and passes on the total, not the step. A double keeps small
    // steps from being rounded away in a long run.
    m_AdClock = 0.0;
    Engine::BindAdSdk(m_AdSdk.get());
}

bool Runtime::Frame(float i_DeltaSeconds, bool i_HasFocus)
{
    if (m_Analytics)
        m_Analytics->Pump();
    // The network moves on before the suspension test and also while the game is suspended;
    // otherwise a self-closing ad on the Host clock could never reach its end.
    if (m_AdSdk)
    {
        m_AdClock += static_cast<double>(i_DeltaSeconds);
        m_AdSdk->AdvanceTo(m_AdClock);
    }
    const bool suspended = !i_HasFocus || (m_AdSdk && m_AdSdk->FullScreenAd().has_value());
    // Only a change is sent on, so ten frames without focus give one pause. The flag is set first,
    // so a scene that asks IsSuspended during the call sees the new state. The frame that pauses
    // does not tick; the one that resumes does.
    if (suspended != m_Suspended)
    {
        m_Suspended = suspended;
        m_Scenes->SendApplicationPause(suspended);
    }
    if (suspended)
        return false;
    m_Loop->Tick(i_DeltaSeconds);
    return true;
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
    const std::string adsProfile =
        i_Options.AdsProfile.empty() ? KestruneSDKSlim::k_DefaultAdNetworkProfile : i_Options.AdsProfile;
    // A wrong profile name ends the run here, before a window opens or the store is touched.
    auto profile = KestruneSDKSlim::LoadAdNetworkProfile(configDir, adsProfile);
    if (!profile.IsOk())
    {
        std::cerr << profile.Error() << "\n";
        return 2;
    }
    if (!i_Options.Headless)
    {
        if (const int code = OpenWindow(i_Options); code != 0)
            return code;
    }

    // A folder given by hand skips the default lookup, so --data-dir works even where that lookup
    // throws.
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
    StartAdNetwork(i_Options, profile.Value());

    // The analytics services log into the data folder, bound before the game scene wakes; the
    // game's storage hands them the launch count when it has counted this one.
    Engine::AnalyticsSdksSettings analytics;
    analytics.DataFolder = dataDir;
    analytics.WorkerThread = Engine::WorkerThreadsAvailable();
    m_Analytics = std::make_unique<Engine::AnalyticsSdks>(analytics);
    Engine::BindAnalyticsSdks(m_Analytics.get());

    Engine::Random::Global().SetSeed(i_Options.Seed);
    Engine::Time::Reset();
    // Without a window the screen size has to be set by hand: --window-size 960x540 gives 960 by
    // 540, and no size gives 1080 by 1920.
    if (i_Options.Headless)
        Engine::Screen::Set(i_Options.WindowWidth > 0 ? i_Options.WindowWidth : 1080,
                            i_Options.WindowHeight > 0 ? i_Options.WindowHeight : 1920, 0.0f);

    // Headless runs mix into memory on the simulated clock; a window plays on the sound card
    // when there is one.
    Engine::AudioSystemSettings audio;
    audio.Preference =
        i_Options.Headless ? Engine::eAudioDevicePreference::Loopback : Engine::eAudioDevicePreference::Auto;
    m_Audio = std::make_unique<Engine::AudioSystem>(audio);

    m_Scenes = std::make_unique<Engine::SceneManager>();
    Engine::SceneManager::SetMain(m_Scenes.get());
    // The loop and the physics world take the scene manager by reference, so it must exist before
    // them.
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
