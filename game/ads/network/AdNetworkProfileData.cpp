/*
 * Turns a profile read from the configuration into the engine's own profile type, field by field.
 */
#include "game/ads/network/AdNetworkProfileData.h"

namespace KestruneSDKSlim
{
Engine::AdNetworkProfile AdNetworkProfileData::ToProfile(const std::string& i_Name) const
{
    Engine::AdNetworkProfile profile;
    // The data holds no name of its own; the caller passes the one it was looked up by.
    profile.Name = i_Name;
    profile.InitSeconds = InitSeconds;
    // The engine keeps a range as two separate numbers, so each MinMaxRange is split here and for
    // LateSeconds.
    profile.LoadSecondsMin = LoadSeconds.Min;
    profile.LoadSecondsMax = LoadSeconds.Max;
    profile.FillRate = FillRate;
    profile.LoadErrorCode = LoadErrorCode;
    profile.DisplayFailureRate = DisplayFailureRate;
    profile.DisplayErrorCode = DisplayErrorCode;
    profile.BannerFailureRate = BannerFailureRate;
    profile.DuplicateRate = DuplicateRate;
    profile.LateRate = LateRate;
    profile.LateSecondsMin = LateSeconds.Min;
    profile.LateSecondsMax = LateSeconds.Max;
    profile.InterstitialSeconds = InterstitialSeconds;
    profile.RewardVideoSeconds = RewardVideoSeconds;
    profile.EarlyCloseRate = EarlyCloseRate;
    return profile;
}
} // namespace KestruneSDKSlim
