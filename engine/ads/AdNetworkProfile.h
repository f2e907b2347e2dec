#pragma once

#include <string>

namespace Engine
{
// How the simulated ad network behaves. The shipped profiles ("always", "flaky", "none") are
// authored in assets/config; every time is in seconds of the network's clock.
struct AdNetworkProfile
{
    std::string Name = "always";
    // From InitializeSdk to the initialised callback.
    double InitSeconds = 0.5;
    // Latency of a load, drawn uniformly.
    double LoadSecondsMin = 0.2;
    double LoadSecondsMax = 0.6;
    // Chance that a load fills; an unfilled load fails with LoadErrorCode.
    double FillRate = 1.0;
    int LoadErrorCode = 204;
    // Chance that a show of a loaded ad fails with DisplayErrorCode.
    double DisplayFailureRate = 0.0;
    int DisplayErrorCode = -23;
    // Chance that a created banner reports a load failure with LoadErrorCode.
    double BannerFailureRate = 0.0;
    // Chance that a callback is delivered twice.
    double DuplicateRate = 0.0;
    // Chance that a callback is held back by a delay drawn from [LateSecondsMin, LateSecondsMax].
    double LateRate = 0.0;
    double LateSecondsMin = 0.0;
    double LateSecondsMax = 0.0;
    // How long an interstitial must stay up before it may be closed (and closes by itself when
    // the network closes its own ads, as in headless runs).
    double InterstitialSeconds = 3.0;
    // How long a reward video plays before it grants its reward and may be closed.
    double RewardVideoSeconds = 5.0;
    // Self-closing runs only: chance that the viewer closes a reward video before its reward.
    double EarlyCloseRate = 0.0;
};
} // namespace Engine
