#include "game/framework/config/GameSettings.h"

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
} // namespace KestruneSDKSlim
