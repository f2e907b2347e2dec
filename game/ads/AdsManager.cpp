#include "game/ads/AdsManager.h"

#include "game/framework/managers/eExecutionOrder.h"

namespace KestruneSDKSlim
{
AdsManager::AdsManager()
{
    SetExecutionOrder(eExecutionOrder::AdsManager);
}

void AdsManager::LevelLoaded()
{
    ++m_Counts.Loaded;
}

void AdsManager::LevelCompleted()
{
    ++m_Counts.Completed;
}

void AdsManager::LevelFailed()
{
    ++m_Counts.Failed;
}
} // namespace KestruneSDKSlim
