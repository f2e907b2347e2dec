/*
 * Logs Facebook calls and completes initialisation synchronously.
 */
#include "engine/analytics/AnalyticsLogWriter.h"
#include "engine/analytics/AnalyticsSdks.h"

namespace Engine
{
void FacebookSdk::Init(const std::function<void()>& i_OnInitComplete)
{
    m_Log->Begin(eAnalyticsService::Facebook, "init");
    // Set before the callback, which therefore sees IsInitialized() true. The init line was queued
    // at its semicolon and its lock released, so the callback may log too.
    m_Initialized = true;
    if (i_OnInitComplete)
        i_OnInitComplete();
}

void FacebookSdk::ActivateApp()
{
    m_Log->Begin(eAnalyticsService::Facebook, "activate");
}
} // namespace Engine
