#pragma once

#include "game/ads/AdsManagerBase.h"

namespace KestruneSDKSlim
{
// The game's ads manager: the framework's as it is.
class AdsManager : public AdsManagerBase
{
};
} // namespace KestruneSDKSlim
