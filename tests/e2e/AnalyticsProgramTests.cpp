#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
std::vector<std::string> FileLines(const std::filesystem::path& i_File)
{
    std::vector<std::string> lines;
    std::ifstream in(i_File);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The progression steps the design service was sent, as "Start 01", "Complete 01", ...
std::vector<std::string> Progressions(const std::filesystem::path& i_Data)
{
    static const std::regex k_Progression(
        R"re("call":"progression","status":"(\w+)","progression":"(\d+)")re");
    std::vector<std::string> steps;
    for (const std::string& line : FileLines(i_Data / "analytics" / "gameanalytics.jsonl"))
    {
        std::smatch match;
        if (std::regex_search(line, match, k_Progression))
            steps.push_back(match[1].str() + " " + match[2].str());
    }
    return steps;
}

// What each level of the report should have logged: its start, then its end.
std::vector<std::string> ExpectedProgressions(const std::string& i_Stdout)
{
    std::vector<std::string> steps;
    std::istringstream in(i_Stdout);
    for (std::string line; std::getline(in, line);)
    {
        int level = 0;
        char result[8] = {};
        if (std::sscanf(line.c_str(), "level %d grid %*s bots %*d rounds %*d result %7s", &level, result) !=
            2)
            continue;
        char label[16];
        std::snprintf(label, sizeof label, "%02d", level);
        steps.push_back(std::string("Start ") + label);
        steps.push_back(std::string(result) == "win" ? std::string("Complete ") + label
                                                     : std::string("Fail ") + label);
    }
    return steps;
}

// A log line without its time, the one part a second run may change.
std::vector<std::string> Untimed(const std::vector<std::string>& i_Lines)
{
    static const std::regex k_Time(R"re(^\{"t":[0-9.]+,)re");
    std::vector<std::string> lines;
    for (const std::string& line : i_Lines)
        lines.push_back(std::regex_replace(line, k_Time, "{"));
    return lines;
}
} // namespace

// A headless run logs every level's start and end for the designers, and the same seed logs the
// same lines.
TEST(AnalyticsProgram, EveryLevelIsLoggedAndTheSameSeedLogsTheSameLines)
{
    TempFolder first("first"), second("second");
    const auto run = [](const TempFolder& i_Data)
    {
        return RunProgram({"--headless", "--autoplay", "--levels", "2", "--seed", "1", "--data-dir",
                           i_Data.Path().string()});
    };
    const ProgramResult a = run(first);
    const ProgramResult b = run(second);
    ASSERT_EQ(a.ExitCode, 0) << a.Stderr;
    ASSERT_EQ(b.ExitCode, 0) << b.Stderr;
    const std::vector<std::string> expected = ExpectedProgressions(a.Stdout);
    ASSERT_EQ(expected.size(), 4u) << a.Stdout;
    EXPECT_EQ(Progressions(first.Path()), expected);
    for (const char* service : {"gameanalytics", "appsflyer", "appmetrica", "facebook"})
    {
        SCOPED_TRACE(service);
        const std::string file = std::string(service) + ".jsonl";
        const std::vector<std::string> lines = FileLines(first.Path() / "analytics" / file);
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(Untimed(lines), Untimed(FileLines(second.Path() / "analytics" / file)));
    }
}
