#pragma once

namespace KestruneSDKSlim::Collectable
{
// Keys the currency definitions of the configuration; stored values are part of its format.
enum class eCollectableType
{
    Coin = 0,
};
} // namespace KestruneSDKSlim::Collectable
