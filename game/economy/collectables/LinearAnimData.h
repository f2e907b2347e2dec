#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"
#include "game/economy/collectables/BaseAnimData.h"
#include "game/economy/collectables/TweenData.h"

namespace KestruneSDKSlim::Collectable
{
// An icon that grows, slides by an offset, settles and then flies to the counter.
struct LinearFlightData
{
    float InitialSizeDeltaAmount = 1.2f;
    float InitialSizeDeltaDuration = 0.2f;
    Engine::eEase InitialSizeDeltaEase = Engine::eEase::OutBack;
    // Only x and y move the icon.
    Engine::Vector3 InitialMoveOffset{0.0f, 60.0f, 0.0f};
    Engine::eEase InitialMoveEase = Engine::eEase::OutQuad;
    float FinalSizeDeltaAmount = 1.0f;
    float FinalSizeDeltaDuration = 0.1f;
    Engine::eEase FinalSizeDeltaEase = Engine::eEase::OutQuad;
    Animation::TweenData FinalAnimData;

    template <typename V> void VisitFlight(V& i_V)
    {
        i_V.Optional("InitialSizeDeltaAmount", InitialSizeDeltaAmount);
        i_V.Optional("InitialSizeDeltaDuration", InitialSizeDeltaDuration, k_CheckSeconds);
        i_V.Optional("InitialSizeDeltaEase", InitialSizeDeltaEase);
        i_V.Optional("InitialMoveOffset", InitialMoveOffset);
        i_V.Optional("InitialMoveEase", InitialMoveEase);
        i_V.Optional("FinalSizeDeltaAmount", FinalSizeDeltaAmount);
        i_V.Optional("FinalSizeDeltaDuration", FinalSizeDeltaDuration, k_CheckSeconds);
        i_V.Optional("FinalSizeDeltaEase", FinalSizeDeltaEase);
        i_V.Optional("FinalAnimData", FinalAnimData);
    }
};

// The linear flight of a collectable send: its icon count and spacing, and the flight.
struct LinearAnimData : BaseAnimData, LinearFlightData
{
    template <typename V> void Visit(V& i_V)
    {
        VisitBase(i_V);
        VisitFlight(i_V);
    }
};
} // namespace KestruneSDKSlim::Collectable
