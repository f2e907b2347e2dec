#pragma once

#include "game/ads/mediation/AdAdapterComponent.h"
#include "game/ads/mediation/AdLoadRetry.h"
#include "game/ads/mediation/FullScreenAdShow.h"
#include "game/framework/sound/PlayingSourcesMuter.h"

namespace Engine
{
class IAdSdk;
struct AdInfo;
} // namespace Engine

namespace KestruneSDKSlim
{
// What the mediation SDK's full-screen ad kinds share: the SDK their calls go to, the loads retried
// with a growing wait, the show on screen whose reports count, and the sounds they silence. Their
// reports arrive on the main thread, and only after Initialize.
class MAXFullScreenAd : public AdAdapterComponent
{
public:
    // The SDK its calls go to; the mediation component sets it before Initialize.
    void SetSdk(Engine::IAdSdk* i_Sdk) { m_Sdk = i_Sdk; }

    void OnAdLoaded();
    void OnAdLoadFailed(int i_ErrorCode);

    int RetryAttempt() const { return m_Retry.RetryAttempt(); }
    double RetryDelay() const { return m_Retry.RetryDelay(); }

protected:
    // Asks the SDK for the next ad of this kind.
    virtual void RequestLoad() = 0;
    void ScheduleRetry();
    void OnDestroy() override;

    Engine::IAdSdk* m_Sdk = nullptr;
    bool m_IsListening = false;
    FullScreenAdShow m_Show;
    PlayingSourcesMuter m_Muter;

private:
    AdLoadRetry m_Retry;
};
} // namespace KestruneSDKSlim
