/*
 * Bundles the listeners of one reward-video request with the placement they are told about. The
 * reward and the close are separate events, and the record passes them on in whatever order its
 * adapter raises them, without checking one against the other.
 */
#pragma once

#include "game/ads/callbacks/AdCallback.h"
#include "game/ads/callbacks/IAdNetworkError.h"

#include <string>

namespace KestruneSDKSlim
{
using RewardVideoSuccess = AdCallback<const std::string&>;
using RewardVideoOpen = AdCallback<const std::string&>;
using RewardVideoClose = AdCallback<const std::string&, bool>;
using RewardVideoFail = AdCallback<const std::string&, const IAdNetworkError&>;

// How one reward video reports its life; every callback gets the record's placement first. The
// close callback says whether the video was watched to its reward.
class RewardVideoEvents
{
public:
    std::string PlacementId = "None";
    RewardVideoSuccess SuccessEvent;
    RewardVideoOpen OpenEvent;
    RewardVideoClose CloseEvent;
    RewardVideoFail FailEvent;

    void OnSuccess() const { SuccessEvent.Raise(PlacementId); }
    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    // i_Success goes out as given and is not derived from an earlier OnSuccess; the caller has to
    // keep the two in agreement.
    void OnClosed(bool i_Success) const { CloseEvent.Raise(PlacementId, i_Success); }
    void OnFailed(const IAdNetworkError& i_Error) const { FailEvent.Raise(PlacementId, i_Error); }

    // Replaces or extends the four listener lists and leaves PlacementId alone, so one global
    // record can feed requests of different placements.
    void InjectCallBacks(const RewardVideoEvents& i_Other, bool i_Append)
    {
        if (!i_Append)
        {
            SuccessEvent = i_Other.SuccessEvent;
            OpenEvent = i_Other.OpenEvent;
            CloseEvent = i_Other.CloseEvent;
            FailEvent = i_Other.FailEvent;
            return;
        }
        SuccessEvent.Append(i_Other.SuccessEvent);
        OpenEvent.Append(i_Other.OpenEvent);
        CloseEvent.Append(i_Other.CloseEvent);
        FailEvent.Append(i_Other.FailEvent);
    }
};
} // namespace KestruneSDKSlim
