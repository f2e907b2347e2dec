#pragma once

#include "app/LaunchOptions.h"

namespace StillStanding
{
// --show-ad: asks the game's ads manager for one ad of the chosen kind as soon as the network
// has one loaded; a reward video with the debug placement, an interstitial at once (its preview
// first), whatever the pacing says.
class LaunchAdRequest
{
public:
    explicit LaunchAdRequest(eLaunchAd i_Kind) : m_Kind(i_Kind) {}

    // Once a frame, after the game's tick.
    void Update();
    bool IsDone() const { return m_Kind == eLaunchAd::None; }

private:
    eLaunchAd m_Kind;
};
} // namespace StillStanding
