/*
 * Takes interstitials through load, show, display and close. ShowInterstitial begins a show in
 * m_Show, and a later report acts only if m_Show accepts its show id and lets it mark the next
 * stage; a refused report changes nothing here. Both a close and a failed display ask for the next
 * ad.
 */
#include "game/ads/mediation/max/MAXInterstitial.h"

#include "engine/ads/AdSdk.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/mediation/max/MAXMediation.h"

namespace KestruneSDKSlim
{
namespace
{
const std::string& InterstitialAdUnit()
{
    return MAXMediation::AdsSettings().InterstitialAdUnitId();
}
} // namespace

void MAXInterstitial::Initialize()
{
    // The first load is the ads manager's to ask for.
    m_IsListening = true;
}

bool MAXInterstitial::IsInterstitialAvailable()
{
    return m_Sdk && m_Sdk->IsInterstitialReady(InterstitialAdUnit());
}

void MAXInterstitial::LoadInterstitial()
{
    if (m_Sdk)
        m_Sdk->LoadInterstitial(InterstitialAdUnit());
}

void MAXInterstitial::ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd)
{
    m_InterstitialEventsDummy = i_Events;
    if (!i_IsDummyAd)
    {
        if (!IsInterstitialAvailable())
        {
            // With nothing ready, the call asks for an ad and leaves without beginning a show, so
            // the record gets no opened report from it.
            LoadInterstitial();
            return;
        }
        // The show is begun before the SDK is called, so that its reports find it open. m_Sdk
        // needs no test here, since IsInterstitialAvailable is true only with an SDK.
        m_Show.Begin();
        const bool named = i_Events && i_Events->PlacementId != "None";
        m_Sdk->ShowInterstitial(InterstitialAdUnit(), named ? i_Events->PlacementId : PlatformPlacementId());
    }
    else
    {
        // A dummy ad never reaches the SDK, but it still begins a show, which
        // SimulateShownSuccessAndClose then carries on instead of beginning another.
        m_Show.Begin();
    }
    if (m_InterstitialEventsDummy)
        m_InterstitialEventsDummy->OnOpened();
}

void MAXInterstitial::OnAdDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode)
{
    // The tests run from left to right, so MarkFailed, which changes the show's state, is reached
    // only by an accepted report.
    if (!m_IsListening || !m_Show.Accept(i_Info.ShowId) || !m_Show.MarkFailed())
        return;
    if (m_InterstitialEventsDummy)
        m_InterstitialEventsDummy->OnShownFailed(IAdNetworkError(i_ErrorCode, i_Info.AdUnitId));
    // Nothing covers the game any more, even if the network displayed it before failing.
    m_Muter.UnmuteRemembered();
    LoadInterstitial();
}

void MAXInterstitial::OnAdDisplayed(const Engine::AdInfo& i_Info)
{
    if (m_IsListening)
        onDisplayed(i_Info.ShowId);
}

void MAXInterstitial::OnAdHidden(const Engine::AdInfo& i_Info)
{
    if (m_IsListening)
        onHidden(i_Info.ShowId);
}

void MAXInterstitial::onDisplayed(uint64_t i_ShowId)
{
    if (!m_Show.Accept(i_ShowId) || !m_Show.MarkOpened())
        return;
    if (m_InterstitialEventsDummy)
        m_InterstitialEventsDummy->OnShownSuccess();
    m_Muter.MutePlaying(GetSceneManager());
}

void MAXInterstitial::onHidden(uint64_t i_ShowId)
{
    if (!m_Show.Accept(i_ShowId) || !m_Show.MarkOver())
        return;
    // The next load is requested before OnClosed, so it is already asked for when the record's own
    // code runs.
    LoadInterstitial();
    if (m_InterstitialEventsDummy)
        m_InterstitialEventsDummy->OnClosed();
    m_Muter.UnmuteRemembered();
}

void MAXInterstitial::SimulateShownSuccessAndClose()
{
    EnsureRecord(m_InterstitialEventsDummy, AdsManagerBase::InterstitialEventsGlobal);
    if (!m_Show.IsActive())
        m_Show.Begin();
    // The simulated reports take the same path as real ones, with 0 as the show id because no SDK
    // show supplied one.
    Post([this] { onDisplayed(0); });
    Post([this] { onHidden(0); });
}

void MAXInterstitial::SimulateFailedInterstitialLoad()
{
    EnsureRecord(m_InterstitialEventsDummy, AdsManagerBase::InterstitialEventsGlobal);
    // Only the retry is exercised: nothing is reported on the record, just as OnAdLoadFailed
    // reports nothing there.
    ScheduleRetry();
}
} // namespace KestruneSDKSlim
