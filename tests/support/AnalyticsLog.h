#pragma once

#include "engine/analytics/AnalyticsSdks.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing
{
// The four analytics services bound for the object's lifetime, writing into a folder of their own.
// Take() reads back what each service logged since the last Take, one row per line: the call and
// what it carries, without the time and the launch count (for example
// `design LevelStarted:LevelId:01 0`, `progression Start 01`, `event level_start {"level":1}`).
class AnalyticsLog
{
public:
    static constexpr const char* k_Services[] = {"gameanalytics", "appsflyer", "appmetrica", "facebook"};

    explicit AnalyticsLog(std::vector<std::string> i_FacebookAppIds = {});
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // Service name to its new rows, every service present.
    using Rows = std::map<std::string, std::vector<std::string>>;
    Rows Take();
    // The new rows of one service; the others' stay to be taken.
    std::vector<std::string> Take(const std::string& i_Service);

    // Every line one service logged, as written.
    std::vector<std::string> RawLines(const std::string& i_Service);

    const std::filesystem::path& DataFolder() const { return m_Folder; }
    Engine::AnalyticsSdks& Sdks() { return *m_Sdks; }

private:
    std::filesystem::path m_Folder;
    std::unique_ptr<Engine::AnalyticsSdks> m_Sdks;
    std::map<std::string, size_t> m_Read;
};

// A row as Take() gives it, from one logged line's JSON text.
std::string AnalyticsRow(const std::string& i_Line);
} // namespace Testing
