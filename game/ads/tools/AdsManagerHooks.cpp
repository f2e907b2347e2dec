/*
 * Looks up the ads manager afresh on each call and forwards the request, so no pointer to it is
 * kept between calls.
 */
#include "game/ads/tools/AdsManagerHooks.h"

#include "game/ads/AdsManager.h"

namespace KestruneSDKSlim
{
namespace AdsManagerHooks
{
IMediationNetwork* BoundMediationNetwork()
{
    AdsManager* ads = AdsManager::FindInstance();
    return ads ? ads->IMediationNetwork : nullptr;
}

bool ShowRewardVideoDebug()
{
    AdsManager* ads = AdsManager::FindInstance();
    if (!ads)
        return false;
    ads->ShowRewardVideo_Debug();
    // True means the manager was asked, not that a video was shown.
    return true;
}

bool ShowInterstitialNow()
{
    AdsManager* ads = AdsManager::FindInstance();
    if (!ads)
        return false;
    ads->InvokeInterstitialShown();
    return true;
}

bool IsRewardVideoLoaded()
{
    const AdsManager* ads = AdsManager::FindInstance();
    // A manager that is not yet initialised counts as having nothing loaded.
    return ads && ads->IsInit && ads->IsRewardVideoLoaded();
}

bool IsInterstitialLoaded()
{
    const AdsManager* ads = AdsManager::FindInstance();
    return ads && ads->IsInit && ads->IsInterstitialLoaded();
}
} // namespace AdsManagerHooks
} // namespace KestruneSDKSlim
