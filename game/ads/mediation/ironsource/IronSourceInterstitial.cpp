/*
 * Simulates a whole interstitial show with no SDK involved: two posted steps report shown and then
 * closed, and the sounds playing at the first stay muted until the second.
 */
#include "game/ads/mediation/ironsource/IronSourceInterstitial.h"

#include "game/ads/AdsManagerBase.h"

namespace KestruneSDKSlim
{
void IronSourceInterstitial::SimulateShownSuccessAndClose()
{
    EnsureRecord(m_InterstitialEventsDummy, AdsManagerBase::InterstitialEventsGlobal);
    // Both steps hold their own reference to the record, so a ShowInterstitial that replaces the
    // member in between cannot split the pair.
    Post(
        [this, record = m_InterstitialEventsDummy]
        {
            record->OnShownSuccess();
            m_Muter.MutePlaying(GetSceneManager());
        });
    Post(
        [this, record = m_InterstitialEventsDummy]
        {
            record->OnClosed();
            m_Muter.UnmuteRemembered();
        });
}
} // namespace KestruneSDKSlim
