/*
 * Lets callers drive an interstitial, real or simulated, without knowing the network behind it;
 * the record is passed as a shared pointer so an adapter can hold it beyond the call.
 */
#pragma once

#include "game/ads/callbacks/InterstitialEvents.h"

#include <memory>

namespace KestruneSDKSlim
{
// The interstitial part of a network adapter.
class IInterstitial
{
public:
    virtual ~IInterstitial() = default;
    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedInterstitialLoad() = 0;
};
} // namespace KestruneSDKSlim
