#pragma once

#include "engine/core/Random.h"

namespace KestruneSDKSlim
{
// A (min, max) tunable. Loaders guarantee Min <= Max.
struct MinMaxRange
{
    float Min = 0.0f;
    float Max = 0.0f;

    // Uniform in [Min, Max], both ends included.
    float Draw(Engine::Random& i_Random = Engine::Random::Global()) const { return i_Random.Range(Min, Max); }

    friend bool operator==(const MinMaxRange&, const MinMaxRange&) = default;
};
} // namespace KestruneSDKSlim
