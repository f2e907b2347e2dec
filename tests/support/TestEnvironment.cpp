// The environment every test program runs in, set from inside the program: CTest's per-test
// ENVIRONMENT property does not survive test discovery as a list, so only its first entry arrived.

#include "engine/core/Assert.h"

#include "BrokenCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" KS_LSAN_SUPPRESSIONS;
}

namespace
{
// Before main, so that no audio library has looked yet. A value the caller set wins.
const bool k_EnvironmentSet = []
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

// Calls of CatchBrokenCheck under way on this thread: a check they wait for is no failure.
thread_local int s_ExpectingBrokenCheck = 0;

// A failed engine check fails the current test, with the check's message at its place in the
// source, and unwinds out of it; the rest of the program goes on. Where unwinding cannot leave
// (a destructor or another noexcept function, or a thread of the code under test) the exception
// ends in std::terminate: the failure is on standard output by then, and the program stops. Under
// CTest every test runs in a program of its own, so that costs this test alone.
void FailCurrentTest(const char* i_Expression, const char* i_Message, const char* i_File, int i_Line)
{
    // Outside a test there is nothing to fail, and a death test's child is meant to die: the
    // default report and abort serve both.
    if (testing::UnitTest::GetInstance()->current_test_info() == nullptr ||
        testing::internal::InDeathTestChild())
        return;
    if (s_ExpectingBrokenCheck == 0)
    {
        GTEST_FAIL_AT(i_File, i_Line) << "check failed: " << i_Expression << " (" << i_Message << ")";
        std::fflush(stdout);
    }
    throw ::Testing::BrokenCheck{i_Expression, i_Message, i_File, i_Line};
}

const bool k_AssertHandlerSet = []
{
    Engine::SetAssertHandler(&FailCurrentTest);
    return true;
}();
} // namespace

namespace Testing
{
std::optional<BrokenCheck> CatchBrokenCheck(const std::function<void()>& i_Body)
{
    struct Expecting
    {
        Expecting() { ++s_ExpectingBrokenCheck; }
        ~Expecting() { --s_ExpectingBrokenCheck; }
        Expecting(const Expecting&) = delete;
        Expecting& operator=(const Expecting&) = delete;
    };
    const Expecting expecting;
    try
    {
        i_Body();
    }
    catch (const BrokenCheck& broken)
    {
        return broken;
    }
    return std::nullopt;
}
} // namespace Testing
