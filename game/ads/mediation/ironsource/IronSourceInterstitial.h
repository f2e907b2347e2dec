#pragma once

#include "game/ads/mediation/AdAdapterComponent.h"
#include "game/ads/mediation/IInterstitial.h"
#include "game/framework/sound/PlayingSourcesMuter.h"

#include <memory>
#include <string>

namespace KestruneSDKSlim
{
// The interstitial of the second network, whose SDK side is not connected: nothing loads or shows;
// a simulated show reports shown and closed, silencing the game in between.
class IronSourceInterstitial : public AdAdapterComponent, public IInterstitial
{
public:
    static const char* ClassName() { return "IronSourceInterstitial"; }

    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios";
    const std::string& PlatformPlacementId() const { return AndroidPlacementId; }

    void Initialize() override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool) override
    {
        m_InterstitialEventsDummy = i_Events;
    }
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override {}

protected:
    void OnDestroy() override { m_Muter.UnmuteRemembered(); }

private:
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    PlayingSourcesMuter m_Muter;
};
} // namespace KestruneSDKSlim
