#pragma once

namespace KestruneSDKSlim::Collectable
{
// Keys the earn-message settings in the configuration; stored values are part of its format.
enum class eCollectableEarnMessageAnimType
{
    Default = 0,
};
} // namespace KestruneSDKSlim::Collectable
