#pragma once

#include "game/economy/collectables/BurstAnimData.h"
#include "game/economy/collectables/LinearAnimData.h"

namespace KestruneSDKSlim::Collectable
{
// One entry of the send settings: the flight mode and the sub-record of each mode.
struct SendAnimData
{
    enum class eAnimMode
    {
        Linear = 0,
        Burst = 1,
    };

    eAnimMode AnimMode = eAnimMode::Burst;
    LinearAnimData LinearAnimMode;
    BurstAnimData BurstAnimMode;

    // The sub-record of the chosen mode: its base part holds the icon count and spacing.
    const BaseAnimData& Base() const
    {
        return AnimMode == eAnimMode::Burst ? static_cast<const BaseAnimData&>(BurstAnimMode)
                                            : LinearAnimMode;
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("AnimMode", AnimMode);
        i_V.Optional("LinearAnimMode", LinearAnimMode);
        i_V.Optional("BurstAnimMode", BurstAnimMode);
    }
};
} // namespace KestruneSDKSlim::Collectable
