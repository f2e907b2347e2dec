#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace AnalyticsTest
{
// A fresh folder under the system temp folder, removed with everything in it.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "analytics-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_Path = pattern;
    }
    ~TempDir()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

inline std::string ReadBytes(const std::filesystem::path& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& i_Path, const std::string& i_Bytes)
{
    std::ofstream out(i_Path, std::ios::binary | std::ios::trunc);
    out.write(i_Bytes.data(), static_cast<std::streamsize>(i_Bytes.size()));
}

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
