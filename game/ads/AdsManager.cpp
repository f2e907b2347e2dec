/*
 * Counts level loads, wins and losses, and tracks one reward video at a time. Availability is set
 * from outside, a show request stores the requester's two answers, and finishing the video calls
 * the one that fits. Nothing here calls an ad network.
 */
#include "game/ads/AdsManager.h"

#include "game/framework/managers/eExecutionOrder.h"

#include <utility>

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

eRewardVideoCallResult AdsManager::ShowRewardVideo(std::function<void()> i_CloseWithSuccessCallback,
                                                   std::function<void()> i_CloseWithFailCallback,
                                                   const std::string& i_PlacementName)
{
    // Refusing a second request while a video is showing keeps the stored callbacks of the running
    // one from being overwritten.
    if (!m_IsRewardVideoLoaded || m_IsShowingRewardVideo)
        return eRewardVideoCallResult::RewardVideoIsNotAvailable;
    if (i_PlacementName != "None")
        m_LastPlacement = i_PlacementName;
    m_IsShowingRewardVideo = true;
    m_OnWatched = std::move(i_CloseWithSuccessCallback);
    m_OnClosedEarly = std::move(i_CloseWithFailCallback);
    return eRewardVideoCallResult::Success;
}

void AdsManager::SetRewardVideoLoaded(bool i_Loaded)
{
    if (m_IsRewardVideoLoaded == i_Loaded)
        return;
    m_IsRewardVideoLoaded = i_Loaded;
    s_OnRewardVideoAvailabilityChange.Raise(i_Loaded);
}

void AdsManager::FinishRewardVideo(bool i_Watched)
{
    if (!m_IsShowingRewardVideo)
        return;
    // Cleared before either callback runs, so a request made from inside one is not refused as
    // already showing.
    m_IsShowingRewardVideo = false;
    // Taken out first: a callback may ask for the next video.
    std::function<void()> watched = std::exchange(m_OnWatched, nullptr);
    std::function<void()> closedEarly = std::exchange(m_OnClosedEarly, nullptr);
    if (i_Watched && watched)
        watched();
    else if (!i_Watched && closedEarly)
        closedEarly();
}
} // namespace KestruneSDKSlim
