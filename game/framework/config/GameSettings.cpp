#include "game/framework/config/GameSettings.h"

#include "game/telemetry/remote/RemoteSettingsManager.h"

namespace KestruneSDKSlim
{
namespace
{
#ifdef __ANDROID__
constexpr bool k_IsAndroid = true;
#else
constexpr bool k_IsAndroid = false;
#endif

const std::string& ForPlatform(const std::string& i_Android, const std::string& i_IOS)
{
    return k_IsAndroid ? i_Android : i_IOS;
}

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

const std::string& GameSettings::AdsMediationBlock::BannerAdUnitId() const
{
    return ForPlatform(MAXBannerAdUnitIdAndroid, MAXBannerAdUnitIdIOS);
}

const std::string& GameSettings::AdsMediationBlock::InterstitialAdUnitId() const
{
    return ForPlatform(MAXInterstitialAdUnitIdAndroid, MAXInterstitialAdUnitIdIOS);
}

const std::string& GameSettings::AdsMediationBlock::RewardVideoAdUnitId() const
{
    return ForPlatform(MAXRewardVideoAdUnitIdAndroid, MAXRewardVideoAdUnitIdIOS);
}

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
