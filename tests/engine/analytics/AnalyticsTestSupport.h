#pragma once

#include <gtest/gtest.h>

#include "TempFolder.h"

#include "engine/core/Time.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace AnalyticsTest
{
using ::Testing::ReadBytes;
using ::Testing::WriteBytes;

// The lines of a log, without their line endings; a file that does not end in one fails the test.
inline std::vector<std::string> ReadLines(const std::filesystem::path& i_Path)
{
    const std::string bytes = ReadBytes(i_Path);
    EXPECT_TRUE(bytes.empty() || bytes.back() == '\n') << i_Path << " ends in a torn line";
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start))
    {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Each line parsed; a line that is not one JSON object fails the test.
inline std::vector<nlohmann::json> ParseLines(const std::vector<std::string>& i_Lines)
{
    std::vector<nlohmann::json> parsed;
    for (const std::string& line : i_Lines)
    {
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(value.is_object()) << "not a JSON object: " << line;
        parsed.push_back(std::move(value));
    }
    return parsed;
}

// Every test starts on a clock at zero and leaves it there.
class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Time::Reset(); }
    void TearDown() override { Engine::Time::Reset(); }
};
} // namespace AnalyticsTest
