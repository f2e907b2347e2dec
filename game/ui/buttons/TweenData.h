#pragma once

#include "engine/tween/Ease.h"

namespace KestruneSDKSlim
{
// How one authored tween runs: after Delay seconds, over Duration seconds with Ease, Loops plays.
struct TweenData
{
    float Delay = 0.0f;
    float Duration = 0.25f;
    Engine::eEase Ease = Engine::eEase::OutQuad;
    int Loops = 1;
};
} // namespace KestruneSDKSlim
