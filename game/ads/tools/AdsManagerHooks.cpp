#include "game/ads/tools/AdsManagerHooks.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AdsManagerBase.h"

#include <type_traits>

namespace KestruneSDKSlim
{
namespace
{
// i_Ask(the scene's ads manager), or i_None when there is none. Written against the manager type
// as a parameter, with generic questions, so that it compiles whichever ads manager the scene has:
// one not built on the framework base is never asked and answers i_None.
template <typename TManager = AdsManager, typename Ask, typename Answer>
Answer AskManager(Ask&& i_Ask, Answer i_None)
{
    if constexpr (std::is_base_of_v<AdsManagerBase, TManager>)
    {
        TManager* manager = TManager::FindInstance();
        return manager ? i_Ask(*manager) : i_None;
    }
    else
        return i_None;
}
} // namespace

namespace AdsManagerHooks
{
IMediationNetwork* BoundMediationNetwork()
{
    return AskManager([](auto& i_Ads) { return i_Ads.IMediationNetwork; },
                      static_cast<IMediationNetwork*>(nullptr));
}

bool ShowRewardVideoDebug()
{
    return AskManager(
        [](auto& i_Ads)
        {
            i_Ads.ShowRewardVideo_Debug();
            return true;
        },
        false);
}

bool ShowInterstitialNow()
{
    return AskManager(
        [](auto& i_Ads)
        {
            i_Ads.InvokeInterstitialShown();
            return true;
        },
        false);
}

bool IsRewardVideoLoaded()
{
    return AskManager([](auto& i_Ads) { return i_Ads.IsInit && i_Ads.IsRewardVideoLoaded(); }, false);
}

bool IsInterstitialLoaded()
{
    return AskManager([](auto& i_Ads) { return i_Ads.IsInit && i_Ads.IsInterstitialLoaded(); }, false);
}
} // namespace AdsManagerHooks
} // namespace KestruneSDKSlim
