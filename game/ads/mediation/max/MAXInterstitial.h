#pragma once

#include "game/ads/mediation/AdAdapterComponent.h"
#include "game/ads/mediation/AdLoadRetry.h"
#include "game/ads/mediation/FullScreenAdShow.h"
#include "game/ads/mediation/IInterstitial.h"
#include "game/framework/sound/PlayingSourcesMuter.h"

#include <memory>
#include <string>

namespace Engine
{
class IAdSdk;
struct AdInfo;
} // namespace Engine

namespace KestruneSDKSlim
{
// Interstitials over the mediation SDK: keeps one loading or loaded after its first load, retries
// failed loads with a growing wait, reports each show once on its record and silences the game
// while one covers it. The SDK's reports reach it on the main thread.
class MAXInterstitial : public AdAdapterComponent, public IInterstitial
{
public:
    static const char* ClassName() { return "MAXInterstitial"; }

    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios";
    const std::string& PlatformPlacementId() const { return AndroidPlacementId; }

    void SetSdk(Engine::IAdSdk* i_Sdk) { m_Sdk = i_Sdk; }

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd) override;
    void LoadInterstitial() override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;

    // The SDK's reports.
    void OnAdLoaded();
    void OnAdLoadFailed(int i_ErrorCode);
    void OnAdDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode);
    void OnAdDisplayed(const Engine::AdInfo& i_Info);
    void OnAdHidden(const Engine::AdInfo& i_Info);

    int RetryAttempt() const { return m_Retry.RetryAttempt(); }
    double RetryDelay() const { return m_Retry.RetryDelay(); }

protected:
    void OnDestroy() override;

private:
    void onDisplayed(uint64_t i_ShowId);
    void onHidden(uint64_t i_ShowId);
    void ScheduleRetry();

    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    AdLoadRetry m_Retry;
    FullScreenAdShow m_Show;
    PlayingSourcesMuter m_Muter;
    bool m_IsListening = false;
    Engine::IAdSdk* m_Sdk = nullptr;
};
} // namespace KestruneSDKSlim
