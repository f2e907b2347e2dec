#pragma once

#include "engine/tween/Ease.h"
#include "game/economy/collectables/BaseAnimData.h"
#include "game/economy/collectables/BurstRingData.h"
#include "game/economy/collectables/TweenData.h"

namespace KestruneSDKSlim::Collectable
{
// An icon that bursts out to a random point of a ring, waits and then flies to the counter.
struct BurstFlightData : BurstRingData
{
    float BurstDuration = 0.3f;
    float BurstSizeDeltaAmount = 1.2f;
    Engine::eEase BurstMoveEase = Engine::eEase::OutQuad;
    Engine::eEase BurstSizeDeltaEase = Engine::eEase::OutQuad;
    float WaitSizeDeltaAmount = 1.0f;
    Engine::eEase WaitSizeDeltaEase = Engine::eEase::OutQuad;
    float WaitSizeDeltaDuration = 0.15f;
    Animation::TweenData FinalAnimData;

    template <typename V> void VisitFlight(V& i_V)
    {
        VisitRing(i_V);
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

// The burst flight of a collectable send: its icon count and spacing, and the flight.
struct BurstAnimData : BaseAnimData, BurstFlightData
{
    template <typename V> void Visit(V& i_V)
    {
        VisitBase(i_V);
        VisitFlight(i_V);
    }
};
} // namespace KestruneSDKSlim::Collectable
