#pragma once

#include "game/ads/mediation/AdAdapterComponent.h"
#include "game/ads/mediation/IBanner.h"

#include <memory>
#include <string>

namespace KestruneSDKSlim
{
// The banner of the second network, whose SDK side is not connected: it shows nothing and reports
// only what a simulation asks for.
class IronSourceBanner : public AdAdapterComponent, public IBanner
{
public:
    static const char* ClassName() { return "IronSourceBanner"; }

    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";
    const std::string& PlatformPlacementIds() const { return AndroidPlacementId; }

    void Initialize() override {}
    void ShowBanner(const std::shared_ptr<BannerEvents>& i_Events) override { m_BannerEventsDummy = i_Events; }
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SimulateFailedBannerLoad() override;
    void OnPause(bool) override {}

private:
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
};
} // namespace KestruneSDKSlim
