#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadFile(const std::filesystem::path& i_Path)
{
    std::ifstream in(i_Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

ProgramResult RunProgram(const std::vector<std::string>& i_Args)
{
    const char* program = KS_STILL_STANDING;
    TempFolder out("program-output");
    const auto outPath = out.Path() / "stdout", errPath = out.Path() / "stderr";

    const pid_t pid = fork();
    if (pid == 0)
    {
        const int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(o, 1);
        dup2(e, 2);
        dup2(in, 0);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const auto& a : i_Args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ProgramResult result;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.Stdout = ReadFile(outPath);
    result.Stderr = ReadFile(errPath);
    return result;
}

TempFolder::TempFolder(const std::string& i_Name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = i_Name + "-" + std::to_string(getpid());
    if (info)
        unique += std::string("-") + info->name();
    m_Path = std::filesystem::temp_directory_path() / "still-standing-tests" / unique;
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}
