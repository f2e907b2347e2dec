#pragma once

#include "game/telemetry/analytics/AnalyticsManagerBase.h"

namespace KestruneSDKSlim
{
// The game's analytics manager: the framework's, as it is.
class AnalyticsManager : public AnalyticsManagerBase
{
};
} // namespace KestruneSDKSlim
