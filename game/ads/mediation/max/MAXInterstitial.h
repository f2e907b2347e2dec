#pragma once

#include "game/ads/mediation/IInterstitial.h"
#include "game/ads/mediation/max/MAXFullScreenAd.h"

#include <memory>
#include <string>

namespace KestruneSDKSlim
{
// Interstitials over the mediation SDK: keeps one loading or loaded after its first load, retries
// failed loads with a growing wait, reports each show once on its record and silences the game
// while one covers it. The SDK's reports reach it on the main thread.
class MAXInterstitial : public MAXFullScreenAd, public IInterstitial
{
public:
    static const char* ClassName() { return "MAXInterstitial"; }

    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios";
    const std::string& PlatformPlacementId() const { return AndroidPlacementId; }

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd) override;
    void LoadInterstitial() override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;

    // The SDK's reports, besides the loads'.
    void OnAdDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode);
    void OnAdDisplayed(const Engine::AdInfo& i_Info);
    void OnAdHidden(const Engine::AdInfo& i_Info);

protected:
    void RequestLoad() override { LoadInterstitial(); }

private:
    void onDisplayed(uint64_t i_ShowId);
    void onHidden(uint64_t i_ShowId);

    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
};
} // namespace KestruneSDKSlim
