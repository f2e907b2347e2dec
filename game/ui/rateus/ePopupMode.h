#pragma once

namespace KestruneSDKSlim
{
// The moment at which the rate-us popup may be offered.
enum class ePopupMode
{
    LevelLoad = 1,
    LevelComplete = 2,
};
} // namespace KestruneSDKSlim
