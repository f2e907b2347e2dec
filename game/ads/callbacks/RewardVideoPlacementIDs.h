#pragma once

namespace KestruneSDKSlim
{
// The placements of reward videos; they travel with each request into its record and on to
// analytics.
struct RewardVideoPlacementIDs
{
    static constexpr const char* None = "None";
    static constexpr const char* LevelFailedRevive_ReviveRV = "LevelFailedRevive_ReviveRV";
    static constexpr const char* LevelCompleted_ClaimRV = "LevelCompleted_ClaimRV";
};
} // namespace KestruneSDKSlim
