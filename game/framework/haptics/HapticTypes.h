#pragma once

namespace KestruneSDKSlim
{
// The haptics platform's patterns; the numbers are stored in the configuration.
enum class HapticTypes
{
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};
} // namespace KestruneSDKSlim
