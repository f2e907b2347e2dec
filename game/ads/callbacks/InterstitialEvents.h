/*
 * Bundles the listeners of one interstitial request with the placement they are told about.
 * Raising a step passes the record's own PlacementId first, so the placement has to be set before
 * the ad starts reporting. Listeners come in one by one or in bulk from another record, which is
 * how those of a global record reach a single request.
 */
#pragma once

#include "game/ads/callbacks/AdCallback.h"
#include "game/ads/callbacks/IAdNetworkError.h"

#include <string>

namespace KestruneSDKSlim
{
using InterstitialOpen = AdCallback<const std::string&>;
using InterstitialClose = AdCallback<const std::string&>;
using InterstitialShown = AdCallback<const std::string&>;
using InterstitialShownFail = AdCallback<const std::string&, const IAdNetworkError&>;

// How one interstitial reports its life; every callback gets the record's placement first.
class InterstitialEvents
{
public:
    std::string PlacementId = "None";
    InterstitialOpen OpenEvent;
    InterstitialClose CloseEvent;
    InterstitialShown ShownEvent;
    InterstitialShownFail ShownFailEvent;

    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    void OnClosed() const { CloseEvent.Raise(PlacementId); }
    void OnShownSuccess() const { ShownEvent.Raise(PlacementId); }
    void OnShownFailed(const IAdNetworkError& i_Error) const { ShownFailEvent.Raise(PlacementId, i_Error); }

    // Only listeners move: PlacementId stays, so a record still at "None" goes on reporting
    // "None". Without i_Append the present listeners are lost, even for an event on which i_Other
    // has none.
    void InjectCallBacks(const InterstitialEvents& i_Other, bool i_Append)
    {
        if (!i_Append)
        {
            OpenEvent = i_Other.OpenEvent;
            CloseEvent = i_Other.CloseEvent;
            ShownEvent = i_Other.ShownEvent;
            ShownFailEvent = i_Other.ShownFailEvent;
            return;
        }
        OpenEvent.Append(i_Other.OpenEvent);
        CloseEvent.Append(i_Other.CloseEvent);
        ShownEvent.Append(i_Other.ShownEvent);
        ShownFailEvent.Append(i_Other.ShownFailEvent);
    }
};
} // namespace KestruneSDKSlim
