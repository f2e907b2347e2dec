/*
 * Simulates the two endings of a reward video without an SDK. Both post their outcome first and
 * share PostClose for the close; m_IsRVSuccess links the steps, set by the success step and
 * consumed by the close.
 */
#include "game/ads/mediation/ironsource/IronSourceRewardVideo.h"

#include "game/ads/AdsManagerBase.h"

namespace KestruneSDKSlim
{
void IronSourceRewardVideo::SimulateShownSuccessAndClose()
{
    EnsureRecord(m_RewardVideoEventsDummy, AdsManagerBase::RewardVideoEventsGlobal);
    Post(
        [this, record = m_RewardVideoEventsDummy]
        {
            m_IsRVSuccess = true;
            record->OnSuccess();
        });
    PostClose();
}

void IronSourceRewardVideo::SimulateFailedRewardVideoLoad()
{
    EnsureRecord(m_RewardVideoEventsDummy, AdsManagerBase::RewardVideoEventsGlobal);
    Post(
        [this, record = m_RewardVideoEventsDummy]
        {
            record->OnFailed(IAdNetworkError(100, "Simulated RewardVideo Error"));
            m_Muter.UnmuteRemembered();
        });
    PostClose();
}

void IronSourceRewardVideo::PostClose()
{
    PostDelayed(
        [this, record = m_RewardVideoEventsDummy]
        {
            // The flag is read when this step runs, not when it is queued, because the success
            // step that sets it is queued as well. Clearing it afterwards lets a later simulated
            // failure close with false.
            const bool success = m_IsRVSuccess;
            record->OnClosed(success);
            m_IsRVSuccess = false;
            m_Muter.UnmuteRemembered();
        },
        k_CloseDelaySeconds);
}
} // namespace KestruneSDKSlim
