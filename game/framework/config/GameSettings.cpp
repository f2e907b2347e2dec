#include "game/framework/config/GameSettings.h"

#include "game/telemetry/remote/RemoteSettingsManager.h"

namespace KestruneSDKSlim
{
namespace
{
// The scene's value set, or one of the same key and default when no remote settings manager is
// present (tools, partial test scenes): either way the store decides.
template <typename F> decltype(auto) WithRateUsSwitch(F&& i_Use)
{
    if (RemoteSettingsManager* remote = RemoteSettingsManager::FindInstance())
        return i_Use(remote->FirebaseRemoteConfig.IsRateUsEnabled);
    FirebaseRemoteConfig fallback;
    return i_Use(fallback.IsRateUsEnabled);
}
} // namespace

bool GameSettings::RateUsBlock::IsRateUsEnabled()
{
    return WithRateUsSwitch([](const FirebaseBoolValue& i_Switch) { return i_Switch.Value(); });
}

void GameSettings::RateUsBlock::SetIsRateUsEnabled(bool i_Enabled)
{
    WithRateUsSwitch([i_Enabled](FirebaseBoolValue& i_Switch)
                     { i_Switch.SetToDefaultValue(i_Enabled, true); });
}
} // namespace KestruneSDKSlim
