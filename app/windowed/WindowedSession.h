#pragma once

#include "app/LaunchOptions.h"
#include "app/headless/LevelDriver.h"
#include "app/windowed/AdOverlay.h"
#include "app/windowed/LaunchAdRequest.h"
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"

#include <chrono>
#include <memory>
#include <vector>

namespace StillStanding
{
class Runtime;

// A run in the runtime's window, one frame at a time, for whichever host owns the loop: the desktop
// loop (RunWindowed) or a browser's animation frames. Sets up the scene, the self-playing parts the
// options ask for and the ad overlay; each Frame pumps the window's events, ticks the game on the
// measured time (the simulated clock for a screenshot) and draws.
class WindowedSession
{
public:
    enum class eFrame
    {
        Drawn,    // a frame was drawn and shown
        Away,     // the window is away: the game stands still and nothing was drawn
        Finished, // the run is over; ExitCode tells how
    };

    using Clock = std::chrono::steady_clock;

    WindowedSession(Runtime& i_Runtime, const LaunchOptions& i_Options);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // False, with the reason on stderr, when nothing can be drawn in the window.
    bool Start();
    eFrame Frame();
    // From now on the game ticks in simulated 1/60 s steps, as many as the time since the last
    // frame holds (at most i_MaxSteps; time beyond is dropped), and draws once a frame: a
    // self-playing page then plays as a headless run does, whatever frame rate its device draws at.
    void TickInFixedSteps(int i_MaxSteps) { m_MaxFixedSteps = i_MaxSteps; }
    // The host went away (true; a hidden browser page) or came back. Away, the game pauses at
    // once, since the host may not call Frame again for a long while, and every Frame reports Away;
    // the time away counts as no frame's time.
    void Hold(bool i_Away);
    int ExitCode() const { return m_ExitCode; }
    // When the last frame began, for a host that paces the loop itself.
    Clock::time_point FrameStartedAt() const { return m_FrameStart; }
    bool IsScreenshotRun() const { return m_Screenshot; }
    // The levels finished so far in a self-playing or counted run.
    int FinishedLevels() const { return m_Driver ? m_Driver->FinishedLevels() : 0; }

private:
    bool Stopping() const;
    // Ticks the fixed steps i_Elapsed makes up; whether the game ticked.
    bool TickFixedSteps(float i_Elapsed);
    void Draw();
    bool WriteScreenshot();

    Runtime& m_Runtime;
    const LaunchOptions m_Options;
    Engine::Renderer m_Renderer;
    std::vector<LevelReport> m_Reports;
    LevelDriver* m_Driver = nullptr;
    // The ad network's screens over the game; while one covers it, the keys wait. Made once the
    // game scene is loading.
    std::unique_ptr<AdOverlay> m_AdOverlay;
    LaunchAdRequest m_LaunchAd;
    Engine::EventToken m_KeyToken;
    Engine::UiDrawList m_Ui;
    Engine::UiDrawList m_AdUi;
    bool m_Screenshot = false;
    int m_FrameLimit = 0;
    int m_Frames = 0;
    float m_VisualSeconds = 0.0f;
    int m_MaxFixedSteps = 0;
    float m_UnsteppedSeconds = 0.0f;
    long m_FixedSteps = 0;
    Clock::time_point m_Last;
    Clock::time_point m_Started;
    Clock::time_point m_FrameStart;
    bool m_Held = false;
    bool m_Finished = false;
    int m_ExitCode = 0;
};
} // namespace StillStanding
