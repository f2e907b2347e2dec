/*
 * Logs AppsFlyer calls and remembers whether the start call was made.
 */
#include "engine/analytics/AnalyticsLogWriter.h"
#include "engine/analytics/AnalyticsSdks.h"

namespace Engine
{
void AppsFlyerSdk::SetIsDebug(bool i_IsDebug)
{
    m_Log->Begin(eAnalyticsService::AppsFlyer, "set_debug").Bool("debug", i_IsDebug);
}

void AppsFlyerSdk::InitSdk(std::string_view i_DevKey, std::string_view i_AppId)
{
    // The developer key is the service account's credential: the log says only whether one came.
    m_Log->Begin(eAnalyticsService::AppsFlyer, "init")
        .Text("dev_key", i_DevKey.empty() ? "<empty>" : "<set>")
        .Text("app_id", i_AppId);
}

void AppsFlyerSdk::StartSdk()
{
    // Tracks the call, not the log: it turns true even when the line below is dropped, and is
    // never reset.
    m_Started = true;
    m_Log->Begin(eAnalyticsService::AppsFlyer, "start");
}

void AppsFlyerSdk::SendEvent(std::string_view i_EventName, std::span<const Entry> i_Values)
{
    // Kept in a variable because the number of entries varies. Values are text, so 9.99 is logged
    // as "9.99" in quotes.
    AnalyticsLogWriter::Line line = m_Log->Begin(eAnalyticsService::AppsFlyer, "event");
    line.Text("name", i_EventName).BeginObject("params");
    for (const Entry& entry : i_Values)
        line.Text(entry.Key, entry.Value);
    line.EndObject();
}

void AppsFlyerSdk::AfLog(std::string_view i_Tag, std::string_view i_Text)
{
    m_Log->Begin(eAnalyticsService::AppsFlyer, "log").Text("tag", i_Tag).Text("text", i_Text);
}
} // namespace Engine
