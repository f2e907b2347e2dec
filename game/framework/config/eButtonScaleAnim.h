#pragma once

namespace KestruneSDKSlim
{
// How a pressed button animates its scale.
enum class eButtonScaleAnim
{
    ScaleInOut = 0,
    Punch = 1,
};
} // namespace KestruneSDKSlim
