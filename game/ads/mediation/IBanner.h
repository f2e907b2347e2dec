#pragma once

#include "game/ads/callbacks/BannerEvents.h"

#include <memory>

namespace KestruneSDKSlim
{
// The banner part of a network adapter. Records are shared: the adapter keeps the last one it was
// given and raises on it as the banner lives.
class IBanner
{
public:
    virtual ~IBanner() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(const std::shared_ptr<BannerEvents>& i_Events) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void SimulateFailedBannerLoad() = 0;
    virtual void OnPause(bool i_IsPaused) = 0;
};
} // namespace KestruneSDKSlim
