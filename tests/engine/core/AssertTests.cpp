/*
 * Tests what happens when a KS_CHECK fails: which text and place the handler receives, how the
 * failure reaches gtest, and how misbehaving handlers end. Failures that can be caught are tested
 * in this process. Those that must fail a test or kill the program run in a second copy of this
 * executable, started with an environment variable that makes the scenarios register, and the
 * parent judges its exit status and output. Death tests cover handlers that return or break a
 * check themselves. Most cases break the same check, so its text and place can be compared.
 */
#include "engine/core/Assert.h"

#include "BrokenCheck.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

using namespace Engine;
using ::Testing::BrokenCheck;
using ::Testing::CatchBrokenCheck;

namespace
{
void BreakScenarioCheck(int i_Count = 3)
{
    KS_CHECK(i_Count < 3, "a scenario count stays below three");
}

// The place of the check above, as the test environment's handler reports it.
BrokenCheck ScenarioCheck()
{
    const std::optional<BrokenCheck> broken = CatchBrokenCheck([] { BreakScenarioCheck(); });
    if (!broken)
        throw std::logic_error("the scenario check did not break");
    return *broken;
}

// Scenarios for a child run of this very program, where a failed check is allowed to fail its
// test. Registered only in the child, so that they neither show up nor fail here.
class AssertScenario : public testing::Test
{
public:
    explicit AssertScenario(void (*i_Body)()) : m_Body(i_Body) {}
    void TestBody() override { m_Body(); }

private:
    void (*m_Body)();
};

// Runs during static initialisation, before main, because gtest accepts new tests just until
// RUN_ALL_TESTS starts. The presence of the variable decides, not its value.
const bool k_AssertScenariosRegistered = []
{
    if (std::getenv("KS_ASSERT_SCENARIO") == nullptr)
        return false;
    const auto add = [](const char* i_Name, void (*i_Body)())
    {
        // gtest deletes the object the factory returns. The body is a plain function pointer, so
        // scenario lambdas cannot capture.
        testing::RegisterTest("AssertScenario", i_Name, nullptr, nullptr, __FILE__, __LINE__,
                              [i_Body]() -> testing::Test* { return new AssertScenario(i_Body); });
    };
    add("BreaksACheck",
        []
        {
            BreakScenarioCheck();
            // This line reaches the output only if the failed check lets control continue; the
            // parent asserts that it is absent.
            std::puts("went on past the broken check");
        });
    // Code under test that guards against library errors must not swallow the broken check.
    add("BreaksACheckInsideACatchOfStdException",
        []
        {
            try
            {
                // The exception gets past the catch below only while its type does not derive from
                // std::exception.
                BreakScenarioCheck();
            }
            catch (const std::exception&)
            {
            }
            std::puts("went on past the broken check");
        });
    add("RunsAfterwards", [] { std::puts("the next test ran"); });
    add("BreaksACheckInADestructor",
        []
        {
            struct BreaksOnDestruction
            {
                // Destructors are noexcept by default, so an exception leaving this one calls
                // std::terminate.
                ~BreaksOnDestruction() { BreakScenarioCheck(); }
            };
            {
                const BreaksOnDestruction breaks;
            }
            std::puts("went on past the broken check");
        });
    return true;
}();

struct ChildRun
{
    int Status = 0;     // as waitpid tells it
    std::string Output; // standard output and error together
};

ChildRun RunScenarios(const std::string& i_Filter)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // exec replaces the shell, so the status belongs to the test program itself; with a shell in
    // between, death by a signal could show up as an ordinary exit code. Merging the streams with
    // 2>&1 lets one pipe carry both.
    const std::string command =
        "exec env KS_ASSERT_SCENARIO=1 '" + self + "' '--gtest_filter=" + i_Filter + "' 2>&1";
    ChildRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot start " + self);
    char buffer[4096];
    // Read to the end before pclose: a child with more output than the pipe holds would otherwise
    // be cut off or stall.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.Output.append(buffer, n);
    run.Status = pclose(pipe);
    return run;
}

bool OutputHolds(const std::string& i_Text, const std::string& i_Part)
{
    return i_Text.find(i_Part) != std::string::npos;
}

struct RecordedCheck
{
    std::string Expression, Message, File;
    int Line = 0;
};
// Handlers are plain functions without captures, so the recording one leaves its result here. The
// strings are copies and do not depend on the caller's pointers.
RecordedCheck s_RecordedCheck;

struct RecordedCheckThrown
{
};

void RecordCheckAndThrow(const char* i_Expression, const char* i_Message, const char* i_File, int i_Line)
{
    s_RecordedCheck = {i_Expression, i_Message, i_File, i_Line};
    throw RecordedCheckThrown{};
}

void IgnoreCheck(const char*, const char*, const char*, int) {}

void BreakAnotherCheck(const char*, const char*, const char*, int)
{
    KS_CHECK(false, "the handler breaks a check of its own");
}
} // namespace

TEST(AssertHandler, AReplacedHandlerGetsTheSourceTextMessageAndPlace)
{
    const AssertHandler previous = SetAssertHandler(&RecordCheckAndThrow);
    EXPECT_THROW(BreakScenarioCheck(), RecordedCheckThrown);
    // Null brings back the default, which is neither handler.
    EXPECT_EQ(SetAssertHandler(nullptr), &RecordCheckAndThrow);
    // Each call returns the handler it replaces, so this one restores the environment's and
    // reveals the default. It must come before ScenarioCheck below, which needs the environment's
    // handler.
    const AssertHandler fallback = SetAssertHandler(previous);
    EXPECT_NE(fallback, &RecordCheckAndThrow);
    EXPECT_NE(fallback, previous);

    EXPECT_EQ(s_RecordedCheck.Expression, "i_Count < 3");
    EXPECT_EQ(s_RecordedCheck.Message, "a scenario count stays below three");
    EXPECT_TRUE(s_RecordedCheck.File.ends_with("AssertTests.cpp")) << s_RecordedCheck.File;
    EXPECT_EQ(s_RecordedCheck.Line, ScenarioCheck().Line);
    EXPECT_GT(s_RecordedCheck.Line, 0);
}

TEST(AssertHandler, AHeldCheckEvaluatesItsConditionOnceAndGoesOn)
{
    int evaluated = 0;
    int asserted = 0;
    const std::optional<BrokenCheck> broken = CatchBrokenCheck(
        [&]
        {
            KS_CHECK(++evaluated == 1, "evaluated once");
            KS_ASSERT(++asserted >= 0, "never fails");
        });
    EXPECT_FALSE(broken.has_value());
    EXPECT_EQ(evaluated, 1);
#ifdef NDEBUG
    // With NDEBUG the condition disappears together with its side effect, so code must not rely on
    // work done inside KS_ASSERT.
    EXPECT_EQ(asserted, 0);
#else
    EXPECT_EQ(asserted, 1);
#endif
}

#ifndef NDEBUG
TEST(AssertHandler, AssertIsCheckedInDebugBuilds)
{
    const std::optional<BrokenCheck> broken =
        CatchBrokenCheck([] { KS_ASSERT(1 + 1 == 3, "arithmetic holds"); });
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->Expression, "1 + 1 == 3");
    EXPECT_EQ(broken->Message, "arithmetic holds");
}
#endif

TEST(AssertHandler, TheTestEnvironmentRecordsABrokenCheckAsAFatalFailureOfTheTest)
{
    // The failure is caught here by gtest's own spy; the throw that ends the test, by the catch.
    EXPECT_FATAL_FAILURE(
        {
            try
            {
                BreakScenarioCheck();
            }
            catch (const BrokenCheck&)
            {
            }
        },
        "check failed: i_Count < 3 (a scenario count stays below three)");
}

TEST(AssertHandler, AFailedCheckFailsItsTestWithItsMessageAndTheProgramGoesOn)
{
    const BrokenCheck check = ScenarioCheck();
    const ChildRun run = RunScenarios(
        "AssertScenario.BreaksACheck:AssertScenario.BreaksACheckInsideACatchOfStdException:AssertScenario."
        "RunsAfterwards");
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 1) << run.Output;
    // The trailing space matters: without it, the longer scenario name that begins the same way
    // would match too.
    EXPECT_TRUE(OutputHolds(run.Output, "[  FAILED  ] AssertScenario.BreaksACheck ")) << run.Output;
    EXPECT_TRUE(
        OutputHolds(run.Output, "[  FAILED  ] AssertScenario.BreaksACheckInsideACatchOfStdException "))
        << run.Output;
    EXPECT_TRUE(OutputHolds(run.Output, "[       OK ] AssertScenario.RunsAfterwards ")) << run.Output;
    EXPECT_TRUE(OutputHolds(run.Output, "the next test ran")) << run.Output;
    // At the check's own place, with what it protects.
    EXPECT_TRUE(OutputHolds(run.Output, check.File + ":" + std::to_string(check.Line) + ": Failure"))
        << run.Output;
    EXPECT_TRUE(OutputHolds(run.Output, "check failed: i_Count < 3 (a scenario count stays below three)"))
        << run.Output;
    EXPECT_FALSE(OutputHolds(run.Output, "went on past the broken check")) << run.Output;
}

TEST(AssertHandler, ACheckFailingInADestructorIsReportedBeforeTheProgramStops)
{
    const BrokenCheck check = ScenarioCheck();
    const ChildRun run = RunScenarios("AssertScenario.BreaksACheckInADestructor");
    // Unwinding cannot leave a destructor: the exception ends in std::terminate.
    ASSERT_TRUE(WIFSIGNALED(run.Status)) << run.Output;
    // std::terminate aborts by default. The failure has to be printed when the check breaks, since
    // the test never gets to finish.
    EXPECT_EQ(WTERMSIG(run.Status), SIGABRT) << run.Output;
    EXPECT_TRUE(OutputHolds(run.Output, check.File + ":" + std::to_string(check.Line) + ": Failure"))
        << run.Output;
    EXPECT_TRUE(OutputHolds(run.Output, "check failed: i_Count < 3 (a scenario count stays below three)"))
        << run.Output;
    EXPECT_FALSE(OutputHolds(run.Output, "went on past the broken check")) << run.Output;
}

TEST(AssertHandlerDeathTest, AHandlerThatReturnsEndsTheProcessWithTheFailureOnStandardError)
{
    // The statement runs in a child process, so the replaced handler does not reach other tests.
    // Parentheses are escaped because the expected text is a regular expression.
    EXPECT_DEATH(
        {
            SetAssertHandler(&IgnoreCheck);
            BreakScenarioCheck();
        },
        "AssertTests.cpp:[0-9]+: check failed: i_Count < 3 \\(a scenario count stays below three\\)");
}

TEST(AssertHandlerDeathTest, ABrokenCheckStillDiesInADeathTest)
{
    // gtest does not count a statement that throws as a death, so here the failed check has to end
    // the process and not just throw.
    EXPECT_DEATH(BreakScenarioCheck(), "a scenario count stays below three");
}

TEST(AssertHandlerDeathTest, AHandlerThatBreaksACheckEndsTheProcessInsteadOfRecursing)
{
    // The second check breaks while the first is still being handled. Calling the same handler
    // again would never end, so the process must stop with the second message.
    EXPECT_DEATH(
        {
            SetAssertHandler(&BreakAnotherCheck);
            BreakScenarioCheck();
        },
        "while a failed check was being handled:\n.*the handler breaks a check of its own");
}
