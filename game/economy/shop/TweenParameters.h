#pragma once

#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/ConfigJson.h"
#include "game/framework/config/EasedDuration.h"

namespace KestruneSDKSlim::Shop
{
// One authored tween of the shop screen.
using TweenParameters = EasedDuration;

// One authored punch of a shop slot's scale.
struct PunchTweenParameters
{
    float Power = 0.0f;
    float Duration = 0.0f;
    int Vibration = 0;
    float Elasticity = 0.0f;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("Power", Power);
        i_V.Required("Duration", Duration, k_CheckSeconds);
        i_V.Required("Vibration", Vibration, CheckIntBetween{0, 100});
        i_V.Required("Elasticity", Elasticity);
    }
};
} // namespace KestruneSDKSlim::Shop
