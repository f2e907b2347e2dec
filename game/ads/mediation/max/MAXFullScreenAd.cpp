/*
 * Feeds load results into the retry: a success goes to OnLoaded, a failure schedules another
 * RequestLoad, which the concrete ad kind supplies. Results that arrive before listening starts
 * are ignored.
 */
#include "game/ads/mediation/max/MAXFullScreenAd.h"

#include "engine/core/Object.h"

namespace KestruneSDKSlim
{
void MAXFullScreenAd::OnAdLoaded()
{
    if (m_IsListening)
        m_Retry.OnLoaded();
}

void MAXFullScreenAd::OnAdLoadFailed(int)
{
    if (m_IsListening)
        ScheduleRetry();
}

void MAXFullScreenAd::ScheduleRetry()
{
    // The callback holds a handle rather than this, because the wait may outlast the component.
    m_Retry.OnLoadFailed(
        [self = Engine::Handle<MAXFullScreenAd>(this)]
        {
            if (MAXFullScreenAd* ad = self.Get())
                ad->RequestLoad();
        });
}

void MAXFullScreenAd::OnDestroy()
{
    m_Retry.Cancel();
    m_Muter.UnmuteRemembered();
}
} // namespace KestruneSDKSlim
