/*
 * Turns banner requests into SDK calls on one ad unit and reports to the record last given to
 * ShowBanner. The first show creates the banner; later shows reuse it until DestroyBanner clears
 * m_IsBannerRequested, after which the next show builds a new one. With no SDK set, the SDK calls
 * are skipped but the record still gets its reports.
 */
#include "game/ads/mediation/max/MAXBanner.h"

#include "engine/ads/AdSdk.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/mediation/max/MAXMediation.h"

namespace KestruneSDKSlim
{
namespace
{
const std::string& BannerAdUnit()
{
    return MAXMediation::AdsSettings().BannerAdUnitId();
}

constexpr int k_SimulatedBannerErrorCode = 100;
} // namespace

void MAXBanner::Initialize()
{
    // Until this is set, OnBannerLoadFailed drops the failures it is handed.
    m_IsListening = true;
}

void MAXBanner::ShowBanner(const std::shared_ptr<BannerEvents>& i_Events)
{
    m_BannerEventsDummy = i_Events;
    if (m_Sdk)
    {
        const std::string& unit = BannerAdUnit();
        if (!m_IsBannerRequested)
        {
            m_IsBannerRequested = true;
            // Removes whatever the SDK may still hold for this unit, so that creation starts
            // afresh.
            m_Sdk->DestroyBanner(unit);
            m_Sdk->CreateBanner(unit, Engine::eBannerPosition::BottomCenter);
            m_Sdk->SetBannerBackgroundColor(unit, Engine::Color::White());
            // A null record and the text "None" both count as unnamed. A record with "None" gets
            // "banner_android" unless that field was changed, while one with "menu" passes "menu"
            // on.
            const bool named = i_Events && i_Events->PlacementId != "None";
            m_Sdk->SetBannerPlacement(unit, named ? i_Events->PlacementId : PlatformPlacementIds());
        }
        m_Sdk->ShowBanner(unit);
    }
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnShown();
}

void MAXBanner::HideBanner()
{
    if (m_Sdk)
        m_Sdk->HideBanner(BannerAdUnit());
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnHidden();
}

void MAXBanner::DestroyBanner()
{
    if (m_Sdk)
        m_Sdk->DestroyBanner(BannerAdUnit());
    m_IsBannerRequested = false;
    if (m_BannerEventsDummy)
    {
        // One destroy makes two reports, destroyed first, so code that follows only the hidden
        // report also learns that the banner has gone.
        m_BannerEventsDummy->OnDestroyed();
        m_BannerEventsDummy->OnHidden();
    }
}

void MAXBanner::OnBannerLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode)
{
    if (m_IsListening && m_BannerEventsDummy)
        m_BannerEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
}

void MAXBanner::SimulateFailedBannerLoad()
{
    // The next line uses the record without a null test, so one has to be in place even if
    // ShowBanner was never called.
    EnsureRecord(m_BannerEventsDummy, AdsManagerBase::BannerEventsGlobal);
    m_BannerEventsDummy->OnFailed(IAdNetworkError(k_SimulatedBannerErrorCode, BannerAdUnit()));
}
} // namespace KestruneSDKSlim
