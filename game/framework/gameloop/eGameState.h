#pragma once

namespace KestruneSDKSlim
{
enum class eGameState
{
    Idle = 0,
    Playing = 1,
    Paused = 2,
    GamePreOver = 3,
    GameOver = 4,
    Finished = 5,
    IsReloading = 6, // defined for callers; nothing sets it
};
} // namespace KestruneSDKSlim
