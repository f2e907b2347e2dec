#pragma once

#include "game/telemetry/remote/FirebaseRemoteConfigBase.h"

namespace KestruneSDKSlim
{
// The game's value set: the framework's settings as they are.
class FirebaseRemoteConfig : public FirebaseRemoteConfigBase
{
};
} // namespace KestruneSDKSlim
