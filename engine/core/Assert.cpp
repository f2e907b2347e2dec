#include "engine/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Engine
{
namespace
{
void LogFailure(const char* i_Expression, const char* i_Message, const char* i_File, int i_Line)
{
    // Straight to the stream rather than through the logger: the logger may be what broke.
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", i_File, i_Line, i_Expression, i_Message);
    std::fflush(stderr);
}

std::atomic<AssertHandler> s_Handler{&LogFailure};

// Failed checks being handled on this thread; a handler that breaks a check of its own would
// otherwise recurse until the stack runs out.
thread_local int s_Handling = 0;

struct HandlingScope
{
    HandlingScope() { ++s_Handling; }
    // Also when the handler throws: the next test on this thread starts afresh.
    ~HandlingScope() { --s_Handling; }
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;
};
} // namespace

AssertHandler SetAssertHandler(AssertHandler i_Handler)
{
    return s_Handler.exchange(i_Handler != nullptr ? i_Handler : &LogFailure);
}

void AssertFailed(const char* i_Expression, const char* i_Message, const char* i_File, int i_Line)
{
    if (s_Handling > 0)
    {
        std::fputs("check failed while a failed check was being handled:\n", stderr);
        LogFailure(i_Expression, i_Message, i_File, i_Line);
        std::abort();
    }
    const AssertHandler handler = s_Handler.load();
    {
        const HandlingScope scope;
        handler(i_Expression, i_Message, i_File, i_Line);
    }
    // A handler that returns leaves nothing to go on with.
    if (handler != &LogFailure)
        LogFailure(i_Expression, i_Message, i_File, i_Line);
    std::abort();
}
} // namespace Engine
