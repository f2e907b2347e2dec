/*
 * Raises real signals in the test process to check that StopSignals records the first one instead
 * of letting it end the program.
 */
#include "engine/platform/StopSignals.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace Engine;

TEST(StopSignals, EachSignalIsRecordedAndTheProcessGoesOn)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        // Installed anew for each signal; the zero after Uninstall shows that nothing carries over
        // to the next round.
        StopSignals::Install();
        EXPECT_EQ(StopSignals::Received(), 0);
        raise(signal);
        EXPECT_EQ(StopSignals::Received(), signal);
        StopSignals::Uninstall();
        EXPECT_EQ(StopSignals::Received(), 0);
    }
}

TEST(StopSignals, SdlStartedAfterwardsLeavesThemToUs)
{
    // Must come before SDL starts: SDL takes these signals only where no other handler is set.
    StopSignals::Install();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    raise(SIGTERM);
    SDL_PumpEvents();
    EXPECT_EQ(StopSignals::Received(), SIGTERM);
    EXPECT_FALSE(SDL_HasEvent(SDL_QUIT)) << "SDL turned the signal into its own quit event";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    StopSignals::Uninstall();
}

TEST(StopSignalsDeathTest, ASecondSignalEndsTheProcessAtOnce)
{
    // Runs in a child process. Exit code 3 means the first signal was not recorded, 0 that the
    // second was survived; both fail the check.
    EXPECT_EXIT(
        {
            StopSignals::Install();
            raise(SIGINT);
            if (StopSignals::Received() != SIGINT)
                _exit(3);
            raise(SIGINT);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}
