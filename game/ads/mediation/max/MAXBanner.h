#pragma once

#include "game/ads/mediation/AdAdapterComponent.h"
#include "game/ads/mediation/IBanner.h"

#include <memory>
#include <string>

namespace Engine
{
class IAdSdk;
}

namespace KestruneSDKSlim
{
// The banner over the mediation SDK. It reports shown and hidden when it asks the SDK, not when the
// SDK answers; only a load failure comes from the SDK.
class MAXBanner : public AdAdapterComponent, public IBanner
{
public:
    static const char* ClassName() { return "MAXBanner"; }

    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";
    // The placement a request without one is given, on every platform.
    const std::string& PlatformPlacementIds() const { return AndroidPlacementId; }

    // The SDK its calls go to; the mediation component sets it before Initialize.
    void SetSdk(Engine::IAdSdk* i_Sdk) { m_Sdk = i_Sdk; }

    void Initialize() override;
    void ShowBanner(const std::shared_ptr<BannerEvents>& i_Events) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SimulateFailedBannerLoad() override;
    void OnPause(bool) override {}

    // The SDK's banner load failure, on the main thread.
    void OnBannerLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode);

    bool IsBannerRequested() const { return m_IsBannerRequested; }

private:
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    bool m_IsBannerRequested = false;
    bool m_IsListening = false;
    Engine::IAdSdk* m_Sdk = nullptr;
};
} // namespace KestruneSDKSlim
