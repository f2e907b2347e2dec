/*
 * Polls the ads hooks until one show call succeeds, then goes idle.
 */
#include "app/windowed/LaunchAdRequest.h"

#include "game/ads/tools/AdsManagerHooks.h"

namespace StillStanding
{
void LaunchAdRequest::Update()
{
    namespace Hooks = KestruneSDKSlim::AdsManagerHooks;
    // Short-circuiting asks for a show only once that kind is loaded; a refusal leaves m_Kind set
    // for the next call.
    const bool asked =
        (m_Kind == eLaunchAd::RewardVideo && Hooks::IsRewardVideoLoaded() && Hooks::ShowRewardVideoDebug()) ||
        (m_Kind == eLaunchAd::Interstitial && Hooks::IsInterstitialLoaded() && Hooks::ShowInterstitialNow());
    if (asked)
        m_Kind = eLaunchAd::None;
}
} // namespace StillStanding
