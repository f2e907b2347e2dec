#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Runs the built still-standing program as a child process and captures what it printed.
struct ProgramResult
{
    int ExitCode = -1;
    std::string Stdout;
    std::string Stderr;
};

ProgramResult RunProgram(const std::vector<std::string>& i_Args);

// A fresh, empty folder under the test's temporary directory, removed by the destructor.
class TempFolder
{
public:
    explicit TempFolder(const std::string& i_Name);
    ~TempFolder();
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};
