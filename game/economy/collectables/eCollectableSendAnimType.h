#pragma once

namespace KestruneSDKSlim::Collectable
{
// Keys the send settings in the configuration; stored values are part of its format.
enum class eCollectableSendAnimType
{
    Default = 0,
    Level_Complete_Claim = 1,
    Level_Complete_No_Thanks = 2,
};
} // namespace KestruneSDKSlim::Collectable
