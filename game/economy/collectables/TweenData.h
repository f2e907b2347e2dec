/*
 * Describes one delayed, eased and repeated tween as plain values, set through a constructor or by
 * name through Visit.
 */
#pragma once

#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim::Animation
{
// One authored tween: after Delay seconds, over Duration seconds with Ease, LoopCount plays.
struct TweenData
{
    float Delay = 0.0f;
    float Duration = 0.5f;
    Engine::eEase Ease = Engine::eEase::OutQuad;
    int LoopCount = 1;

    // Declared because the constructor below suppresses the implicit one, which LinearFlightData
    // needs for its FinalAnimData member.
    TweenData() = default;
    TweenData(float i_Delay, float i_Duration, Engine::eEase i_Ease, int i_LoopCount)
        : Delay(i_Delay), Duration(i_Duration), Ease(i_Ease), LoopCount(i_LoopCount)
    {
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("Delay", Delay, k_CheckSeconds);
        i_V.Optional("Duration", Duration, k_CheckSeconds);
        i_V.Optional("Ease", Ease);
        // The range admits -1 and 0, so readers of LoopCount must cope with values below one.
        i_V.Optional("LoopCount", LoopCount, CheckIntBetween{-1, 1000});
    }
};
} // namespace KestruneSDKSlim::Animation
