#pragma once

#include "app/LaunchOptions.h"
#include "engine/ads/SimulatedAdSdk.h"
#include "engine/analytics/AnalyticsSdks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/store/KeyValueStore.h"

#include <memory>
#include <string>

namespace StillStanding
{
// Everything a run needs before the first frame, in the order it must exist: configuration (a bad
// file stops the program before anything is written), the window of a windowed run (no display
// stops it before anything is written or any device opened), the data folder and the store, the
// seeded random source, the simulated ad network (bound for the game to find), the audio output,
// the scene manager with its scenes, and the frame loop with its systems.
class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // 0 when ready; otherwise the exit code, with the one-line reason already on stderr.
    int Start(const LaunchOptions& i_Options);

    // One frame of the host: the ad network's clock moves on by i_DeltaSeconds, then the game ticks
    // unless it stands still, as a phone app does, while the window has no focus or a full-screen ad
    // covers it. The scenes hear of the pause when that starts and of the resume when it ends.
    // Returns whether the game ticked.
    bool Frame(float i_DeltaSeconds, bool i_HasFocus);
    bool IsSuspended() const { return m_Suspended; }

    Engine::SceneManager& Scenes() { return *m_Scenes; }
    Engine::FrameLoop& Loop() { return *m_Loop; }
    Engine::KeyValueStore& Store() { return m_Store; }
    Engine::AudioSystem& Audio() { return *m_Audio; }
    // Open in windowed runs only.
    Engine::Window& Window() { return m_Window; }

private:
    int OpenWindow(const LaunchOptions& i_Options);
    void StartAdNetwork(const LaunchOptions& i_Options, const Engine::AdNetworkProfile& i_Profile);

    Engine::Window m_Window;
    Engine::KeyValueStore m_Store;
    std::unique_ptr<Engine::SimulatedAdSdk> m_AdSdk;
    double m_AdClock = 0.0;
    bool m_Suspended = false;
    // Bound while the scenes live; closed after them, which writes what they queued.
    std::unique_ptr<Engine::AnalyticsSdks> m_Analytics;
    std::unique_ptr<Engine::AudioSystem> m_Audio;
    std::unique_ptr<Engine::SceneManager> m_Scenes;
    std::unique_ptr<Engine::FrameLoop> m_Loop;
    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
    Engine::EventToken m_TweenToken;
    Engine::EventToken m_EndOfFrameToken;
};

// Where saved progress lives when the command line does not say.
std::filesystem::path DefaultDataFolder();
} // namespace StillStanding
