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
} // namespace

AssertHandler SetAssertHandler(AssertHandler i_Handler)
{
    return s_Handler.exchange(i_Handler != nullptr ? i_Handler : &LogFailure);
}

void AssertFailed(const char* i_Expression, const char* i_Message, const char* i_File, int i_Line)
{
    const AssertHandler handler = s_Handler.load();
    handler(i_Expression, i_Message, i_File, i_Line);
    // A handler that returns leaves nothing to go on with.
    if (handler != &LogFailure)
        LogFailure(i_Expression, i_Message, i_File, i_Line);
    std::abort();
}
} // namespace Engine
