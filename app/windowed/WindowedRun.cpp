/*
 * Drives a WindowedSession from start to exit code: each pass runs one frame, then ends, naps
 * while the window is away, or sleeps off what is left of the frame's time.
 */
#include "app/windowed/WindowedRun.h"

#include "app/windowed/WindowedSession.h"
#include "engine/core/Time.h"

#include <chrono>
#include <thread>

namespace StillStanding
{
int RunWindowed(Runtime& i_Runtime, const LaunchOptions& i_Options)
{
    WindowedSession session(i_Runtime, i_Options);
    if (!session.Start())
        return 1;
    for (;;)
    {
        const WindowedSession::eFrame frame = session.Frame();
        if (frame == WindowedSession::eFrame::Finished)
            break;
        if (frame == WindowedSession::eFrame::Away)
        {
            // An away frame returns without swapping buffers, so nothing else would slow the loop
            // and it would spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        // Vsync usually paces the loop; without it (or above the game's rate) wait out the frame.
        const int targetFps = Engine::Time::TargetFrameRate();
        if (!session.IsScreenshotRun() && targetFps > 0)
        {
            // Counted from the frame's start, so its work is included: at 60 fps, 10 ms of work
            // leaves about 6.7 ms to sleep.
            const auto frameEnd = session.FrameStartedAt() +
                                  std::chrono::duration_cast<WindowedSession::Clock::duration>(
                                      std::chrono::duration<double>(1.0 / static_cast<double>(targetFps)));
            if (WindowedSession::Clock::now() < frameEnd)
                std::this_thread::sleep_until(frameEnd);
        }
    }
    return session.ExitCode();
}
} // namespace StillStanding
