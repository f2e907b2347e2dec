/*
 * Logs AppMetrica events with typed parameters, and requests to send the buffer.
 */
#include "engine/analytics/AnalyticsLogWriter.h"
#include "engine/analytics/AnalyticsSdks.h"

namespace Engine
{
void AppMetricaSdk::ReportEvent(std::string_view i_EventName, std::span<const AnalyticsParam> i_Params)
{
    // This line stays open across the loop and holds the callers' lock until the closing brace
    // queues it, so begin no other line before then.
    AnalyticsLogWriter::Line line = m_Log->Begin(eAnalyticsService::AppMetrica, "event");
    line.Text("name", i_EventName).BeginObject("params");
    for (const AnalyticsParam& param : i_Params)
    {
        // Kind picks the one field to read: Long 3 under "level" gives "level":3, unquoted.
        switch (param.Kind)
        {
        case AnalyticsParam::eKind::Long:
            line.Integer(param.Key, param.Long);
            break;
        case AnalyticsParam::eKind::Double:
            line.Real(param.Key, param.Double);
            break;
        case AnalyticsParam::eKind::String:
            line.Text(param.Key, param.String);
            break;
        }
    }
    line.EndObject();
}

void AppMetricaSdk::SendEventsBuffer()
{
    m_Log->Begin(eAnalyticsService::AppMetrica, "send_events_buffer");
}
} // namespace Engine
