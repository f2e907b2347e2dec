/*
 * Passes mediation calls on to three child parts. Awake runs SetRefs, which fills the public
 * pointers and copies them into handles; the forwarding calls read only the handles. When a handle
 * yields no part, an action does nothing, an availability question answers false and a part getter
 * returns null.
 */
#include "game/ads/mediation/ironsource/IronSourceMediation.h"

#include "engine/core/GameObject.h"
#include "game/ads/mediation/ironsource/IronSourceBanner.h"
#include "game/ads/mediation/ironsource/IronSourceInterstitial.h"
#include "game/ads/mediation/ironsource/IronSourceRewardVideo.h"

#include <utility>

namespace KestruneSDKSlim
{
namespace
{
// This game never runs inside an authoring tool, where this network claims ads are ready.
constexpr bool k_IronSourceInEditor = false;
} // namespace

void IronSourceMediation::Init(std::function<void()> i_InitializedCallback)
{
    // An empty std::function is left out here, because calling one later would throw
    // std::bad_function_call.
    if (i_InitializedCallback)
        AddOnInitializedCallback(std::move(i_InitializedCallback));
}

void IronSourceMediation::FillMissingRefs()
{
    Engine::GameObject& object = GetGameObject();
    // A pointer that is already set is kept, so running this again only fills gaps. The type is
    // written with its namespace because the member of the same name hides the class inside this
    // scope.
    if (!IronSourceBanner)
        IronSourceBanner = object.GetComponentInChildren<KestruneSDKSlim::IronSourceBanner>(true);
    if (!IronSourceInterstitial)
        IronSourceInterstitial = object.GetComponentInChildren<KestruneSDKSlim::IronSourceInterstitial>(true);
    if (!IronSourceRewardVideo)
        IronSourceRewardVideo = object.GetComponentInChildren<KestruneSDKSlim::IronSourceRewardVideo>(true);
}

void IronSourceMediation::SetRefs()
{
    // The search has to come before the copies below, or the handles would be taken from pointers
    // that are still null.
    FillMissingRefs();
    m_BannerRef = IronSourceBanner;
    m_InterstitialRef = IronSourceInterstitial;
    m_RewardVideoRef = IronSourceRewardVideo;
}

bool IronSourceMediation::IsInterstitialAvailable()
{
    KestruneSDKSlim::IronSourceInterstitial* part = m_InterstitialRef.Get();
    // The constant is false, so the part decides, and the test on part guards the call when the
    // handle yields nothing. IronSourceInterstitial itself answers false, which makes the result
    // false either way.
    return k_IronSourceInEditor || (part && part->IsInterstitialAvailable());
}

bool IronSourceMediation::IsRewardVideoAvailable()
{
    KestruneSDKSlim::IronSourceRewardVideo* part = m_RewardVideoRef.Get();
    return k_IronSourceInEditor || (part && part->IsRewardVideoAvailable());
}

void IronSourceMediation::ShowBanner(const std::shared_ptr<BannerEvents>& i_Events)
{
    if (KestruneSDKSlim::IronSourceBanner* part = m_BannerRef.Get())
        part->ShowBanner(i_Events);
}

void IronSourceMediation::ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd)
{
    if (KestruneSDKSlim::IronSourceInterstitial* part = m_InterstitialRef.Get())
        part->ShowInterstitial(i_Events, i_IsDummyAd);
}

void IronSourceMediation::ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool i_IsDummyAd)
{
    if (KestruneSDKSlim::IronSourceRewardVideo* part = m_RewardVideoRef.Get())
        part->ShowRewardVideo(i_Events, i_IsDummyAd);
}

void IronSourceMediation::HideBanner()
{
    if (KestruneSDKSlim::IronSourceBanner* part = m_BannerRef.Get())
        part->HideBanner();
}

void IronSourceMediation::DestroyBanner()
{
    if (KestruneSDKSlim::IronSourceBanner* part = m_BannerRef.Get())
        part->DestroyBanner();
}

void IronSourceMediation::LoadInterstitial()
{
    if (KestruneSDKSlim::IronSourceInterstitial* part = m_InterstitialRef.Get())
        part->LoadInterstitial();
}

IBanner* IronSourceMediation::Banner()
{
    // Null when there is no live banner part, so a caller has to test the result before using it.
    return m_BannerRef.Get();
}

IInterstitial* IronSourceMediation::Interstitial()
{
    return m_InterstitialRef.Get();
}

IRewardVideo* IronSourceMediation::RewardVideo()
{
    return m_RewardVideoRef.Get();
}
} // namespace KestruneSDKSlim
