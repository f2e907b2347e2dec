/*
 * Gives a test its own analytics output: the constructor binds the services to a fresh temporary
 * folder, and the destructor unbinds them and deletes it. Reading goes from the flushed file
 * through RawLines to Take, which turns the lines past a per-service position into short rows.
 */
#include "AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace Testing
{
namespace
{
// Strings go in without their JSON quotes; other values keep their JSON text, such as {"level":1}.
std::string Shown(const nlohmann::ordered_json& i_Value)
{
    if (i_Value.is_string())
        return i_Value.get<std::string>();
    return i_Value.dump();
}

std::vector<std::string> ReadLines(const std::filesystem::path& i_File)
{
    std::vector<std::string> lines;
    std::ifstream in(i_File);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

std::string AnalyticsRow(const std::string& i_Line)
{
    // With exceptions off, malformed text yields a value that is no object and so becomes an
    // "unreadable" row. The ordered type keeps the fields in written order.
    const auto line = nlohmann::ordered_json::parse(i_Line, nullptr, false);
    if (!line.is_object() || !line.contains("call"))
        return "unreadable: " + i_Line;
    std::string row = Shown(line["call"]);
    for (const auto& [key, value] : line.items())
    {
        if (key == "t" || key == "launch" || key == "call")
            continue;
        row += " " + Shown(value);
    }
    return row;
}

AnalyticsLog::AnalyticsLog(std::vector<std::string> i_FacebookAppIds)
{
    // Process id plus counter keeps parallel test programs and several logs in one program apart.
    static int s_Count = 0;
    m_Folder = std::filesystem::temp_directory_path() /
               ("ks-analytics-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Count));
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    Engine::AnalyticsSdksSettings settings;
    settings.DataFolder = m_Folder;
    settings.FacebookAppIds = std::move(i_FacebookAppIds);
    m_Sdks = std::make_unique<Engine::AnalyticsSdks>(settings);
    Engine::BindAnalyticsSdks(m_Sdks.get());
}

AnalyticsLog::~AnalyticsLog()
{
    // Unbinds before the object dies, so the global binding never dangles.
    Engine::BindAnalyticsSdks(nullptr);
    m_Sdks.reset();
    std::error_code error;
    std::filesystem::remove_all(m_Folder, error);
}

std::vector<std::string> AnalyticsLog::RawLines(const std::string& i_Service)
{
    m_Sdks->Flush();
    return ReadLines(m_Folder / "analytics" / (i_Service + ".jsonl"));
}

std::vector<std::string> AnalyticsLog::Take(const std::string& i_Service)
{
    const std::vector<std::string> lines = RawLines(i_Service);
    size_t& read = m_Read[i_Service];
    std::vector<std::string> rows;
    for (size_t i = read; i < lines.size(); ++i)
        rows.push_back(AnalyticsRow(lines[i]));
    read = lines.size();
    return rows;
}

AnalyticsLog::Rows AnalyticsLog::Take()
{
    Rows rows;
    for (const char* service : k_Services)
        rows[service] = Take(service);
    return rows;
}
} // namespace Testing
