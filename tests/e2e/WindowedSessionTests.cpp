// A windowed session stepped by a host that owns the loop (a browser page): held while the host
// is away, and ticking fixed steps that make up the time between the frames it draws.
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "app/windowed/WindowedSession.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using StillStanding::WindowedSession;

namespace
{
class WindowedSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_Options.Autoplay = true;
        m_Options.Seed = 1;
        m_Options.DataDir = m_Data.Path();
        if (m_Runtime.Start(m_Options) != 0)
            GTEST_SKIP() << "no OpenGL context for a window here: " << m_Runtime.Window().LastError();
        m_Session = std::make_unique<WindowedSession>(m_Runtime, m_Options);
        ASSERT_TRUE(m_Session->Start());
        ASSERT_EQ(m_Session->Frame(), WindowedSession::eFrame::Drawn);
    }
    void TearDown() override { m_Session.reset(); }

    // The game's ticks that one frame made, after i_Wait of the host's time.
    uint64_t TicksOfAFrameAfter(std::chrono::milliseconds i_Wait)
    {
        std::this_thread::sleep_for(i_Wait);
        const uint64_t before = Engine::Time::FrameCount();
        EXPECT_EQ(m_Session->Frame(), WindowedSession::eFrame::Drawn);
        return Engine::Time::FrameCount() - before;
    }

    TempFolder m_Data{"session"};
    StillStanding::LaunchOptions m_Options;
    StillStanding::Runtime m_Runtime;
    std::unique_ptr<WindowedSession> m_Session;
};
} // namespace

TEST_F(WindowedSessionTest, AHeldSessionPausesAtOnceAndDrawsNothingUntilBack)
{
    const uint64_t ticks = Engine::Time::FrameCount();
    m_Session->Hold(true);
    EXPECT_TRUE(m_Runtime.IsSuspended()) << "paused in the call, not at the next frame";
    EXPECT_EQ(m_Session->Frame(), WindowedSession::eFrame::Away);
    EXPECT_EQ(Engine::Time::FrameCount(), ticks);
    m_Session->Hold(false);
    EXPECT_EQ(m_Session->Frame(), WindowedSession::eFrame::Drawn);
    EXPECT_FALSE(m_Runtime.IsSuspended());
    EXPECT_EQ(Engine::Time::FrameCount(), ticks + 1);
}

TEST_F(WindowedSessionTest, FixedStepsMakeUpTheTimeBetweenFramesUpToTheirLimit)
{
    m_Session->TickInFixedSteps(3);
    TicksOfAFrameAfter(std::chrono::milliseconds(0)); // the time of the set-up's frames goes
    EXPECT_EQ(TicksOfAFrameAfter(std::chrono::milliseconds(250)), 3u) << "15 steps of time, 3 at most";
    m_Session->TickInFixedSteps(30);
    const uint64_t steps = TicksOfAFrameAfter(std::chrono::milliseconds(100));
    EXPECT_GE(steps, 5u);
    EXPECT_LE(steps, 30u);
}
