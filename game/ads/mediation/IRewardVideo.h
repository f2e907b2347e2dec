/*
 * Lets callers drive a reward video, real or simulated, without knowing the network behind it;
 * listeners arrive with each show request in a shared record.
 */
#pragma once

#include "game/ads/callbacks/RewardVideoEvents.h"

#include <memory>

namespace KestruneSDKSlim
{
// The reward-video part of a network adapter.
class IRewardVideo
{
public:
    virtual ~IRewardVideo() = default;
    virtual void Initialize() = 0;
    virtual bool IsRewardVideoAvailable() = 0;
    virtual void ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool i_IsDummyAd) = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedRewardVideoLoad() = 0;
};
} // namespace KestruneSDKSlim
