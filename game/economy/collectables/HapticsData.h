#pragma once

#include "game/framework/config/ConfigChecks.h"
#include "game/framework/haptics/HapticTypes.h"

namespace KestruneSDKSlim::Collectable
{
// The ticks a sender plays as its icons land.
struct HapticsData
{
    bool IsPlayHapticsOnReceive = true;
    HapticTypes ReceivedHaptics = HapticTypes::Selection;
    HapticTypes CompleteHaptics = HapticTypes::MediumImpact;
    // Seconds after a tick during which the same sender plays no other.
    float HapticsCooldown = 0.05f;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("IsPlayHapticsOnReceive", IsPlayHapticsOnReceive);
        i_V.Optional("ReceivedHaptics", ReceivedHaptics);
        i_V.Optional("CompleteHaptics", CompleteHaptics);
        i_V.Optional("HapticsCooldown", HapticsCooldown, k_CheckSeconds);
    }
};
} // namespace KestruneSDKSlim::Collectable
