#pragma once

#include "engine/core/KeyframeCurve.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim::Collectable
{
// A pause multiplier of 1 all along: what a delay curve the file leaves out reads.
inline Engine::KeyframeCurve FlatDelayCurve()
{
    return Engine::KeyframeCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// How many icons a send launches and how they are spaced in time.
struct BaseAnimData
{
    // Most icons one send or burst may launch, whatever a file says: more would stall a frame.
    static constexpr int k_MaxIcons = 200;

    bool IsSpecificAmount = true;
    // Icons launched when IsSpecificAmount.
    int SendAmount = 10;
    // Coins one icon stands for when the count follows the amount.
    int ItemCost = 1;
    // Most icons of a count that follows the amount.
    int MaxAmount = 15;
    // Seconds between two launches, times DelayCurve at i / count.
    float DelayBetween = 0.05f;
    Engine::KeyframeCurve DelayCurve = FlatDelayCurve();

    template <typename V> void VisitBase(V& i_V)
    {
        i_V.Optional("IsSpecificAmount", IsSpecificAmount);
        i_V.Optional("SendAmount", SendAmount, CheckIntBetween{1, k_MaxIcons});
        i_V.Optional("ItemCost", ItemCost, CheckIntBetween{1, 1'000'000'000});
        i_V.Optional("MaxAmount", MaxAmount, CheckIntBetween{0, k_MaxIcons});
        i_V.Optional("DelayBetween", DelayBetween, k_CheckSeconds);
        i_V.Optional("DelayCurve", DelayCurve);
    }
};
} // namespace KestruneSDKSlim::Collectable
