#pragma once

namespace KestruneSDKSlim::Collectable
{
// Keys the receive-burst settings in the configuration; stored values are part of its format.
enum class eCollectableReceiveAnimType
{
    Default = 0,
};
} // namespace KestruneSDKSlim::Collectable
