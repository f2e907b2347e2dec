/*
 * Turns SIGINT and SIGTERM into a number the program can poll. Install and Uninstall switch both
 * signals together, and the handler shares just one variable with the rest.
 */
#include "engine/platform/StopSignals.h"

#include <SDL2/SDL.h>

#include <csignal>

namespace Engine
{
namespace
{
volatile std::sig_atomic_t s_Received = 0;

void Record(int i_Signal)
{
    s_Received = i_Signal;
}

void SetAction(void (*i_Handler)(int), int i_Flags)
{
    struct sigaction action = {};
    action.sa_handler = i_Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = i_Flags;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
} // namespace

void StopSignals::Install()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Cleared before the handlers go in, so a signal arriving right afterwards is not wiped out.
    s_Received = 0;
    // SA_RESTART: a write interrupted by the signal finishes rather than failing half-way.
    SetAction(Record, SA_RESETHAND | SA_RESTART);
}

void StopSignals::Uninstall()
{
    // Default actions return first, so Record cannot set the value again after it is cleared.
    SetAction(SIG_DFL, 0);
    s_Received = 0;
}

int StopSignals::Received()
{
    return s_Received;
}

const char* StopSignals::Name(int i_Signal)
{
    switch (i_Signal)
    {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "a signal";
    }
}
} // namespace Engine
