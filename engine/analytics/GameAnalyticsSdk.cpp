/*
 * Turns each GameAnalytics call into one log line, with a call name and the arguments as members.
 * Every method starts its line through GameAnalyticsLine and chains members onto the returned
 * temporary, which is queued when the statement ends. No state is kept between calls, so their
 * order and limits are recorded but not enforced.
 */
#include "engine/analytics/AnalyticsLogWriter.h"
#include "engine/analytics/AnalyticsSdks.h"

namespace Engine
{
namespace
{
std::string_view ProgressionStatusText(GameAnalyticsSdk::eProgressionStatus i_Status)
{
    switch (i_Status)
    {
    case GameAnalyticsSdk::eProgressionStatus::Start:
        return "Start";
    case GameAnalyticsSdk::eProgressionStatus::Complete:
        return "Complete";
    case GameAnalyticsSdk::eProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value outside the three enumerators; the line then still gets a status.
    return "Unknown";
}

// Returns the line by value, so the open line and its lock pass to the caller's expression and
// nothing is queued in here.
AnalyticsLogWriter::Line GameAnalyticsLine(AnalyticsLogWriter& i_Log, std::string_view i_Call)
{
    return i_Log.Begin(eAnalyticsService::GameAnalytics, i_Call);
}
} // namespace

void GameAnalyticsSdk::ConfigureAvailableCustomDimensions01(std::span<const std::string> i_Values)
{
    GameAnalyticsLine(*m_Log, "configure_dimensions_01").TextArray("values", i_Values);
}

void GameAnalyticsSdk::ConfigureAvailableCustomDimensions02(std::span<const std::string> i_Values)
{
    GameAnalyticsLine(*m_Log, "configure_dimensions_02").TextArray("values", i_Values);
}

void GameAnalyticsSdk::ConfigureAvailableCustomDimensions03(std::span<const std::string> i_Values)
{
    GameAnalyticsLine(*m_Log, "configure_dimensions_03").TextArray("values", i_Values);
}

void GameAnalyticsSdk::Initialize()
{
    GameAnalyticsLine(*m_Log, "initialize");
}

void GameAnalyticsSdk::SetMaxErrorReports(int i_Count)
{
    // Recorded only; NewErrorEvent does not count against it.
    GameAnalyticsLine(*m_Log, "set_max_error_reports").Integer("count", i_Count);
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view i_EventName)
{
    GameAnalyticsLine(*m_Log, "design").Text("event", i_EventName);
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view i_EventName, float i_Value)
{
    // Passing a float picks the overload that writes 0.1f as 0.1. The event without a value has no
    // "value" member, which keeps it distinct from a value of 0.
    GameAnalyticsLine(*m_Log, "design").Text("event", i_EventName).Real("value", i_Value);
}

void GameAnalyticsSdk::NewProgressionEvent(eProgressionStatus i_Status, std::string_view i_Progression)
{
    GameAnalyticsLine(*m_Log, "progression")
        .Text("status", ProgressionStatusText(i_Status))
        .Text("progression", i_Progression);
}

void GameAnalyticsSdk::SetCustomDimension01(std::string_view i_Value)
{
    GameAnalyticsLine(*m_Log, "custom_dimension_01").Text("value", i_Value);
}

void GameAnalyticsSdk::NewErrorEvent(std::string_view i_Message, std::string_view i_StackTrace)
{
    GameAnalyticsLine(*m_Log, "error").Text("message", i_Message).Text("stack", i_StackTrace);
}
} // namespace Engine
