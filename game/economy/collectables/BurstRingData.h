#pragma once

#include "engine/core/MathTypes.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim::Collectable
{
// Where a burst sends an icon: a random point of a ring (optionally within an arc of angles),
// shifted by an offset. Shared by the send and the receive bursts.
struct BurstRingData
{
    float BurstRadius = 200.0f;
    Engine::Vector2 BurstOffset{0.0f};
    // The ring's thickness as a fraction of the radius.
    float RadiusThickness = 0.5f;
    bool IsLimitAngle = false;
    float AngleLimitMin = 0.0f;
    float AngleLimitMax = 360.0f;

    template <typename V> void VisitRing(V& i_V)
    {
        i_V.Optional("BurstRadius", BurstRadius);
        i_V.Optional("BurstOffset", BurstOffset);
        i_V.Optional("RadiusThickness", RadiusThickness, k_CheckFraction);
        i_V.Optional("IsLimitAngle", IsLimitAngle);
        i_V.Optional("AngleLimitMin", AngleLimitMin);
        i_V.Optional("AngleLimitMax", AngleLimitMax);
    }
};
} // namespace KestruneSDKSlim::Collectable
