#pragma once

// Keys the coin senders' earn animations in the configuration; stored values are part of its format.
enum class eCoinSenderType
{
    Default = 0,
    LevelComplete_Claim = 1,
    LevelComplete_NoThanks = 2,
    Override = 3,
};
