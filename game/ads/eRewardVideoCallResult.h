#pragma once

namespace KestruneSDKSlim
{
// The answer to a reward-video request.
enum class eRewardVideoCallResult
{
    Success = 0,
    AdsMediationNotInitialized = 1,
    AdsMediationIsDisabledByRemoteSettings = 2,
    RewardVideoIsDisabledByRemoteSettings = 3,
    RewardVideoIsNotAvailable = 4,
};
} // namespace KestruneSDKSlim
