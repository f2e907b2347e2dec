#pragma once

#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim
{
// An authored length of time with the easing that goes over it.
struct EasedDuration
{
    float Duration = 0.0f;
    Engine::eEase Ease = Engine::eEase::Unset;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("Duration", Duration, k_CheckSeconds);
        i_V.Required("Ease", Ease);
    }
};
} // namespace KestruneSDKSlim
