#pragma once

#include "game/ads/callbacks/AdCallback.h"
#include "game/ads/callbacks/IAdNetworkError.h"

#include <string>

namespace KestruneSDKSlim
{
using BannerDestroyed = AdCallback<const std::string&>;
using BannerShown = AdCallback<const std::string&>;
using BannerHidden = AdCallback<const std::string&>;
using BannerFailed = AdCallback<const std::string&, const IAdNetworkError&>;

// How one banner reports its life; every callback gets the record's placement first.
class BannerEvents
{
public:
    std::string PlacementId = "None";
    BannerDestroyed DestroyedEvent;
    BannerShown ShownEvent;
    BannerHidden HiddenEvent;
    BannerFailed FailedEvent;

    void OnDestroyed() const { DestroyedEvent.Raise(PlacementId); }
    void OnShown() const { ShownEvent.Raise(PlacementId); }
    void OnHidden() const { HiddenEvent.Raise(PlacementId); }
    void OnFailed(const IAdNetworkError& i_Error) const { FailedEvent.Raise(PlacementId, i_Error); }

    // Adds another record's listeners to these (append), or takes them in place of these.
    void InjectCallBacks(const BannerEvents& i_Other, bool i_Append)
    {
        if (!i_Append)
        {
            DestroyedEvent = i_Other.DestroyedEvent;
            ShownEvent = i_Other.ShownEvent;
            HiddenEvent = i_Other.HiddenEvent;
            FailedEvent = i_Other.FailedEvent;
            return;
        }
        DestroyedEvent.Append(i_Other.DestroyedEvent);
        ShownEvent.Append(i_Other.ShownEvent);
        HiddenEvent.Append(i_Other.HiddenEvent);
        FailedEvent.Append(i_Other.FailedEvent);
    }
};
} // namespace KestruneSDKSlim
