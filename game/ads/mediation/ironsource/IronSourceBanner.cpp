/*
 * Acts out a failed banner load by raising a made-up error on a dummy record, created if there is
 * none yet.
 */
#include "game/ads/mediation/ironsource/IronSourceBanner.h"

#include "game/ads/AdsManagerBase.h"

namespace KestruneSDKSlim
{
void IronSourceBanner::SimulateFailedBannerLoad()
{
    EnsureRecord(m_BannerEventsDummy, AdsManagerBase::BannerEventsGlobal);
    m_BannerEventsDummy->OnFailed(IAdNetworkError(100, "Dummy Description"));
}
} // namespace KestruneSDKSlim
