#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"
#include "game/economy/collectables/BaseAnimData.h"
#include "game/economy/collectables/TweenData.h"

namespace KestruneSDKSlim::Collectable
{
// An icon that bursts out to a random point of a ring, waits and then flies to the counter.
struct BurstAnimData : BaseAnimData
{
    float BurstRadius = 200.0f;
    Engine::Vector2 BurstOffset{0.0f};
    // The ring's thickness as a fraction of the radius.
    float RadiusThickness = 0.5f;
    bool IsLimitAngle = false;
    float AngleLimitMin = 0.0f;
    float AngleLimitMax = 360.0f;
    float BurstDuration = 0.3f;
    float BurstSizeDeltaAmount = 1.2f;
    Engine::eEase BurstMoveEase = Engine::eEase::OutQuad;
    Engine::eEase BurstSizeDeltaEase = Engine::eEase::OutQuad;
    float WaitSizeDeltaAmount = 1.0f;
    Engine::eEase WaitSizeDeltaEase = Engine::eEase::OutQuad;
    float WaitSizeDeltaDuration = 0.15f;
    Animation::TweenData FinalAnimData;

    template <typename V> void Visit(V& i_V)
    {
        VisitBase(i_V);
        i_V.Optional("BurstRadius", BurstRadius);
        i_V.Optional("BurstOffset", BurstOffset);
        i_V.Optional("RadiusThickness", RadiusThickness, k_CheckFraction);
        i_V.Optional("IsLimitAngle", IsLimitAngle);
        i_V.Optional("AngleLimitMin", AngleLimitMin);
        i_V.Optional("AngleLimitMax", AngleLimitMax);
        i_V.Optional("BurstDuration", BurstDuration, k_CheckSeconds);
        i_V.Optional("BurstSizeDeltaAmount", BurstSizeDeltaAmount);
        i_V.Optional("BurstMoveEase", BurstMoveEase);
        i_V.Optional("BurstSizeDeltaEase", BurstSizeDeltaEase);
        i_V.Optional("WaitSizeDeltaAmount", WaitSizeDeltaAmount);
        i_V.Optional("WaitSizeDeltaEase", WaitSizeDeltaEase);
        i_V.Optional("WaitSizeDeltaDuration", WaitSizeDeltaDuration, k_CheckSeconds);
        i_V.Optional("FinalAnimData", FinalAnimData);
    }
};
} // namespace KestruneSDKSlim::Collectable
