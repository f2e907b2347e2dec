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

// The scene's switch, or one of the same key and default when no remote settings manager is
// present (tools, partial test scenes): either way the store keeps what is written.
void AuthorRateUsSwitch(bool i_Enabled)
{
    if (RemoteSettingsManager* remote = RemoteSettingsManager::FindInstance())
    {
        remote->FirebaseRemoteConfig.IsRateUsEnabled.SetToDefaultValue(i_Enabled, true);
        return;
    }
    FirebaseRemoteConfig fallback;
    fallback.IsRateUsEnabled.SetToDefaultValue(i_Enabled, true);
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
    return RemoteSettingsManager::Values().IsRateUsEnabled.Value();
}

void GameSettings::RateUsBlock::SetIsRateUsEnabled(bool i_Enabled)
{
    AuthorRateUsSwitch(i_Enabled);
}
} // namespace KestruneSDKSlim
