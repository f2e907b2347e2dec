/*
 * Starts the built program as a child process with its output going to files, and lets a test
 * watch, signal and wait for it. The waiting calls poll those files and the child's state, and the
 * exit status is collected once, through Reap, whose flag the other methods check before they
 * signal the process. RunProgram joins the start and the wait for tests that need only the
 * outcome. TempFolder gives a test a folder of its own that is removed with the object.
 */
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
const std::filesystem::path k_LeakSuppressions =
    std::filesystem::path(KS_ASSETS_DIR) / ".." / "tests" / "lsan.supp";

std::string ReadFile(const std::filesystem::path& i_Path)
{
    std::ifstream in(i_Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds the child's "NAME=value" list from this process's environment: inherited entries that
// i_Changes unsets or replaces are dropped first, then the replacements are added, so a replaced
// name does not appear twice.
std::vector<std::string> ChildEnvironment(const ProgramEnvironment& i_Changes)
{
    const auto changed = [&](const std::string& i_Entry)
    {
        const std::string name = i_Entry.substr(0, i_Entry.find('='));
        return std::find(i_Changes.Unset.begin(), i_Changes.Unset.end(), name) != i_Changes.Unset.end() ||
               std::any_of(i_Changes.Set.begin(), i_Changes.Set.end(),
                           [&](const auto& i_Set) { return i_Set.first == name; });
    };
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e)
        if (!changed(*e) && !std::string_view(*e).starts_with("LSAN_OPTIONS="))
            entries.emplace_back(*e);
    // The program's leak checks let the system libraries' kept allocations pass, and keep their
    // list of them out of its standard error (tests read every line of it). Set here: the
    // suite's per-test environment does not reliably reach the tests.
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    std::string leaks = "LSAN_OPTIONS=suppressions=" + k_LeakSuppressions.string() + ":print_suppressions=0";
    // Options already in the environment are kept by joining them after ours with a colon. The
    // inherited entry itself was skipped in the loop above.
    if (leakOptions && *leakOptions)
        leaks += std::string(":") + leakOptions;
    entries.push_back(leaks);
    for (const auto& [name, value] : i_Changes.Set)
        entries.push_back(name + "=" + value);
    return entries;
}

// A new number for each launch keeps programs started within one test from sharing output files,
// as a TempFolder's path otherwise differs only by process and test name.
std::string NextOutputName()
{
    static int s_Count = 0;
    return "program-output-" + std::to_string(++s_Count);
}
} // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& i_Args,
                               const ProgramEnvironment& i_Environment)
    : m_Output(NextOutputName())
{
    const char* program = KS_STILL_STANDING;
    const auto outPath = m_Output.Path() / "stdout", errPath = m_Output.Path() / "stderr";
    // Everything the child needs is built before the fork: after it only async-signal-safe calls.
    std::vector<std::string> environment = ChildEnvironment(i_Environment);
    // These pointers lead into the strings of environment, which must stay alive and unchanged
    // until execve. The list ends with a null pointer, as execve requires; argv below follows the
    // same rules.
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = i_Args;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    m_Pid = fork();
    if (m_Pid == 0)
    {
        const int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(o, 1);
        dup2(e, 2);
        dup2(in, 0);
        execve(program, argv.data(), envp.data());
        // Reached only if execve failed. _exit leaves without running the test process's exit
        // handlers or flushing its copied buffers, and 127 is the code shells use for a command
        // that could not be run.
        _exit(127);
    }
}

RunningProgram::~RunningProgram()
{
    // A test that stops early still leaves no process behind: the child is killed and then waited
    // for, so it does not linger as a zombie.
    if (m_Pid > 0 && !m_Reaped)
    {
        kill(m_Pid, SIGKILL);
        Reap(true);
    }
}

// Collects the exit status at most once and tells whether the child has ended. After that the
// system may give the process id to another process, so nothing may signal or wait on it again.
bool RunningProgram::Reap(bool i_Block)
{
    if (m_Reaped)
        return true;
    // Without blocking, waitpid returns 0 while the child still runs, so m_Reaped stays false and
    // the caller can poll again.
    const pid_t done = waitpid(m_Pid, &m_Status, i_Block ? 0 : WNOHANG);
    m_Reaped = done == m_Pid;
    return m_Reaped;
}

std::string RunningProgram::StdoutSoFar() const
{
    return ReadFile(m_Output.Path() / "stdout");
}

bool RunningProgram::WaitForStdout(const std::string& i_Text, std::chrono::milliseconds i_Timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + i_Timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (StdoutSoFar().find(i_Text) != std::string::npos)
            return true;
        // The child may have printed the text and ended between the read above and this check, so
        // the output, now final, is read once more before giving up.
        if (Reap(false))
            return StdoutSoFar().find(i_Text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void RunningProgram::Signal(int i_Signal)
{
    if (!m_Reaped)
        kill(m_Pid, i_Signal);
}

ProgramResult RunningProgram::Wait(std::chrono::milliseconds i_Timeout)
{
    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + i_Timeout;
    while (!Reap(false) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!m_Reaped)
    {
        result.TimedOut = true;
        kill(m_Pid, SIGKILL);
        Reap(true);
    }
    // A child ended by a signal reports 128 plus its number, as shells do: SIGKILL is 9, so a run
    // killed at the timeout gives 137, with TimedOut set as well.
    result.ExitCode = WIFEXITED(m_Status) ? WEXITSTATUS(m_Status) : 128 + WTERMSIG(m_Status);
    result.Stdout = StdoutSoFar();
    result.Stderr = ReadFile(m_Output.Path() / "stderr");
    return result;
}

ProgramResult RunProgram(const std::vector<std::string>& i_Args, const ProgramEnvironment& i_Environment,
                         std::chrono::milliseconds i_Timeout)
{
    RunningProgram program(i_Args, i_Environment);
    return program.Wait(i_Timeout);
}

TempFolder::TempFolder(const std::string& i_Name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = i_Name + "-" + std::to_string(getpid());
    // There is no current test outside a test's run, and the name then goes without that part.
    if (info)
        unique += std::string("-") + info->name();
    m_Path = std::filesystem::temp_directory_path() / "still-standing-tests" / unique;
    // Clears what an earlier process with the same id may have left. Two live folders of the same
    // name in one test would share a path, and the second would wipe the first.
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
}

TempFolder::~TempFolder()
{
    // Taking an error code keeps remove_all from throwing file system errors out of the
    // destructor, which would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}
