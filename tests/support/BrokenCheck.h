#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Testing
{
// An engine check that failed inside a test program. The test programs' failure handler records
// the check as a failure of the current test and throws this past it, which ends the test there.
// Not a std::exception on purpose: code under test that catches those must not swallow a broken
// invariant and go on past it (gtest reports it, after the check, as an unknown exception).
struct BrokenCheck
{
    std::string Expression;
    std::string Message;
    std::string File;
    int Line = 0;
};

// Runs i_Body, which is meant to break an engine check, and returns the check it broke; nothing
// when i_Body runs through. The broken check does not fail the test: the caller judges what it got.
std::optional<BrokenCheck> CatchBrokenCheck(const std::function<void()>& i_Body);
} // namespace Testing
