/*
 * Owns one log writer and the four service objects that write through it, and keeps the pointer by
 * which callers reach the bound set. Launch count, line counters, flush and pump go straight to
 * the shared writer, so they cover all four services together. Binding is separate from
 * construction: BoundAnalyticsSdks does not return a new set until the host binds it.
 */
#include "engine/analytics/AnalyticsSdks.h"

#include "engine/analytics/AnalyticsLogWriter.h"

namespace Engine
{
namespace
{
AnalyticsSdks* s_BoundAnalyticsSdks = nullptr;

AnalyticsLogWriterSettings WriterSettingsOf(const AnalyticsSdksSettings& i_Settings)
{
    // SlotBytes is not set here, so it keeps the writer's default of 2048.
    AnalyticsLogWriterSettings settings;
    settings.Folder = i_Settings.DataFolder / "analytics";
    settings.MaxFileBytes = i_Settings.MaxFileBytes;
    settings.QueueLines = i_Settings.QueueLines;
    settings.LaunchCount = i_Settings.LaunchCount;
    settings.WorkerThread = i_Settings.WorkerThread;
    return settings;
}
} // namespace

// Members initialise in declaration order, so the writer exists before a service takes its
// reference.
AnalyticsSdks::AnalyticsSdks(const AnalyticsSdksSettings& i_Settings)
    : m_Writer(std::make_unique<AnalyticsLogWriter>(WriterSettingsOf(i_Settings))),
      m_GameAnalytics(std::make_unique<GameAnalyticsSdk>(*m_Writer)),
      m_AppsFlyer(std::make_unique<AppsFlyerSdk>(*m_Writer)),
      m_AppMetrica(std::make_unique<AppMetricaSdk>(*m_Writer)),
      m_Facebook(std::make_unique<FacebookSdk>(*m_Writer, i_Settings.FacebookAppIds))
{
}

// The services go first, the writer last: it drains what they queued, then joins.
AnalyticsSdks::~AnalyticsSdks()
{
    // A binding left behind would point callers at freed services.
    if (s_BoundAnalyticsSdks == this)
        s_BoundAnalyticsSdks = nullptr;
}

void AnalyticsSdks::SetLaunchCount(std::int64_t i_Count)
{
    m_Writer->SetLaunchCount(i_Count);
}

std::uint64_t AnalyticsSdks::DroppedLines() const
{
    return m_Writer->DroppedLines();
}

std::uint64_t AnalyticsSdks::FailedLines() const
{
    return m_Writer->FailedLines();
}

void AnalyticsSdks::Flush()
{
    m_Writer->Flush();
}

void AnalyticsSdks::Pump()
{
    m_Writer->Pump();
}

void BindAnalyticsSdks(AnalyticsSdks* i_Sdks)
{
    s_BoundAnalyticsSdks = i_Sdks;
}

AnalyticsSdks* BoundAnalyticsSdks()
{
    return s_BoundAnalyticsSdks;
}
} // namespace Engine
