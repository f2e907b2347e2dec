/*
 * Counts level events: each hook for a level loaded, started, completed, failed or continued adds
 * one to its own field of m_Counts and then writes a debug log line, with a win and a loss both
 * logged as level_finish.
 */
#include "game/telemetry/analytics/AnalyticsManager.h"

#include "game/framework/managers/eExecutionOrder.h"

namespace KestruneSDKSlim
{
AnalyticsManager::AnalyticsManager()
{
    SetExecutionOrder(eExecutionOrder::AnalyticsManager);
}

void AnalyticsManager::LevelLoaded()
{
    ++m_Counts.Loaded;
    Engine::Debug::Log("analytics: level loaded");
}

void AnalyticsManager::LevelStarted()
{
    ++m_Counts.Started;
    Engine::Debug::Log("analytics: level_start");
}

void AnalyticsManager::LevelCompleted()
{
    ++m_Counts.Completed;
    Engine::Debug::Log("analytics: level_finish win");
}

void AnalyticsManager::LevelFailed()
{
    ++m_Counts.Failed;
    Engine::Debug::Log("analytics: level_finish lose");
}

void AnalyticsManager::LevelContinued()
{
    ++m_Counts.Continued;
    Engine::Debug::Log("analytics: level continued");
}
} // namespace KestruneSDKSlim
