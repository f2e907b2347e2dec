#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// Runs the built still-standing program as a child process and captures what it printed.
struct ProgramResult
{
    int ExitCode = -1; // 128 + the signal when a signal ended it
    bool TimedOut = false;
    std::string Stdout;
    std::string Stderr;
};

// What a run's environment changes from the test's own (which the suite sets up for every test).
struct ProgramEnvironment
{
    std::vector<std::string> Unset = {};
    std::vector<std::pair<std::string, std::string>> Set = {};
};

// A fresh, empty folder under the test's temporary directory, removed by the destructor.
class TempFolder
{
public:
    explicit TempFolder(const std::string& i_Name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// A started program, for tests that act on it while it runs. A program still running when this
// goes is killed.
class RunningProgram
{
public:
    explicit RunningProgram(const std::vector<std::string>& i_Args,
                            const ProgramEnvironment& i_Environment = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // True once standard output holds i_Text; false when the program ended or the time ran out first.
    bool WaitForStdout(const std::string& i_Text, std::chrono::milliseconds i_Timeout);
    void Signal(int i_Signal);
    // What it printed and how it ended; a program still running after i_Timeout is killed and the
    // result says TimedOut.
    ProgramResult Wait(std::chrono::milliseconds i_Timeout);
    std::string StdoutSoFar() const;

private:
    bool Reap(bool i_Block);

    TempFolder m_Output;
    pid_t m_Pid = -1;
    int m_Status = 0;
    bool m_Reaped = false;
};

// Runs to the end (killed after i_Timeout, which only a hung program reaches).
ProgramResult RunProgram(const std::vector<std::string>& i_Args, const ProgramEnvironment& i_Environment = {},
                         std::chrono::milliseconds i_Timeout = std::chrono::minutes(10));
