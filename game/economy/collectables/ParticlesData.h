#pragma once

#include <algorithm>

#include "engine/core/MathTypes.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/MinMaxRange.h"

namespace KestruneSDKSlim::Collectable
{
// The sparkles of an earn message: how many for an amount, and how they leave.
struct ParticlesData
{
    // Coins one particle stands for, and the most particles of one message.
    float ItemCost = 10.0f;
    float MaxAmount = 20.0f;
    MinMaxRange ParticlesLifetime{0.4f, 0.8f};
    MinMaxRange ParticlesSize{0.5f, 1.0f};
    MinMaxRange Speed{2.0f, 4.0f};
    float SpawnConeAngle = 30.0f;
    float SpawnConeRadius = 0.2f;
    Engine::Vector3 SpawnParticlesOffset{0.0f};
    float SpawnDelay = 0.1f;

    // Particles of the first burst for i_Amount coins.
    int BurstCount(float i_Amount) const
    {
        const float count = std::clamp(i_Amount / ItemCost, 1.0f, MaxAmount);
        return static_cast<int>(count);
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("ItemCost", ItemCost, CheckNumberBetween{0.001f, 1e9f});
        i_V.Optional("MaxAmount", MaxAmount, CheckNumberBetween{1.0f, 200.0f});
        i_V.Optional("ParticlesLifetime", ParticlesLifetime, k_CheckSeconds);
        i_V.Optional("ParticlesSize", ParticlesSize);
        i_V.Optional("Speed", Speed);
        i_V.Optional("SpawnConeAngle", SpawnConeAngle);
        i_V.Optional("SpawnConeRadius", SpawnConeRadius);
        i_V.Optional("SpawnParticlesOffset", SpawnParticlesOffset);
        i_V.Optional("SpawnDelay", SpawnDelay, k_CheckSeconds);
    }
};
} // namespace KestruneSDKSlim::Collectable
