#pragma once

#include "game/framework/config/ConfigChecks.h"
#include "game/framework/managers/SingletonAsset.h"
#include "game/ui/rateus/ePopupMode.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
// The services' settings. Each block gains its fields with the service that reads them.
class GameSettings : public SingletonAsset<GameSettings>
{
public:
    struct GeneralBlock
    {
        // The attribution service's developer key: a credential, never written to a log.
        std::string AppsFlyerId;
        // The game's ids in the two app stores.
        std::string GooglePlayId;
        std::string AppStoreId;
        std::string AdjustId;
        std::string AppMetricaId;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("AppsFlyerId", AppsFlyerId);
            i_V.Optional("GooglePlayId", GooglePlayId);
            i_V.Optional("AppStoreId", AppStoreId);
            i_V.Optional("AdjustId", AdjustId);
            i_V.Optional("AppMetricaId", AppMetricaId);
        }
    };
    struct ScreenshotsBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct AdsMediationBlock
    {
        // The publisher account's key: a secret, handed to the SDK and never written to a log.
        std::string MAXSDKKey;
        std::string MAXBannerAdUnitIdAndroid;
        std::string MAXBannerAdUnitIdIOS;
        std::string MAXInterstitialAdUnitIdAndroid;
        std::string MAXInterstitialAdUnitIdIOS;
        std::string MAXRewardVideoAdUnitIdAndroid;
        std::string MAXRewardVideoAdUnitIdIOS;

        // The ad units of the platform the game runs on: Android's there, iOS's everywhere else.
        const std::string& BannerAdUnitId() const;
        const std::string& InterstitialAdUnitId() const;
        const std::string& RewardVideoAdUnitId() const;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("MAXSDKKey", MAXSDKKey);
            i_V.Optional("MAXBannerAdUnitIdAndroid", MAXBannerAdUnitIdAndroid);
            i_V.Optional("MAXBannerAdUnitIdIOS", MAXBannerAdUnitIdIOS);
            i_V.Optional("MAXInterstitialAdUnitIdAndroid", MAXInterstitialAdUnitIdAndroid);
            i_V.Optional("MAXInterstitialAdUnitIdIOS", MAXInterstitialAdUnitIdIOS);
            i_V.Optional("MAXRewardVideoAdUnitIdAndroid", MAXRewardVideoAdUnitIdAndroid);
            i_V.Optional("MAXRewardVideoAdUnitIdIOS", MAXRewardVideoAdUnitIdIOS);
        }
    };
    struct RemoteSettingsBlock
    {
        // The generation of the shipped remote settings: a device that stored another one forgets
        // its stored values once.
        std::string FlushDeviceConfig = "1";
        // Seconds to wait for a fetch before announcing that no fresh values came.
        float FirebaseRemoteConfigTimeout = 3.0f;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("FlushDeviceConfig", FlushDeviceConfig);
            i_V.Optional("FirebaseRemoteConfigTimeout", FirebaseRemoteConfigTimeout, k_CheckSeconds);
        }
    };
    struct AnalyticsBlock
    {
        // The values each custom dimension of the design-event service may take.
        std::vector<std::string> GameAnalyticsCustomDimensions01;
        std::vector<std::string> GameAnalyticsCustomDimensions02;
        std::vector<std::string> GameAnalyticsCustomDimensions03;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("GameAnalyticsCustomDimensions01", GameAnalyticsCustomDimensions01);
            i_V.Optional("GameAnalyticsCustomDimensions02", GameAnalyticsCustomDimensions02);
            i_V.Optional("GameAnalyticsCustomDimensions03", GameAnalyticsCustomDimensions03);
        }
    };
    struct RateUsBlock
    {
        // The reported level numbers at which the popup may be offered, and the moment.
        std::vector<int> RateUsLevels{6, 15, 25};
        ePopupMode RateUsPopupMode = ePopupMode::LevelComplete;

        // The remote switch "IsRateUsEnabled", read at every call. Setting it makes the value both
        // the switch's default and its stored value.
        static bool IsRateUsEnabled();
        static void SetIsRateUsEnabled(bool i_Enabled);

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("RateUsLevels", RateUsLevels);
            i_V.Optional("RateUsPopupMode", RateUsPopupMode);
        }
    };
    struct ShortcutsBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct SyncBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct VersionsDiffBlock
    {
        template <typename V> void Visit(V&) {}
    };

    GeneralBlock General;
    ScreenshotsBlock Screenshots;
    AdsMediationBlock AdsMediation;
    RemoteSettingsBlock RemoteSettings;
    AnalyticsBlock Analytics;
    RateUsBlock RateUs;
    ShortcutsBlock Shortcuts;
    SyncBlock Sync;
    VersionsDiffBlock VersionsDiff;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("General", General);
        i_V.Optional("Screenshots", Screenshots);
        i_V.Optional("AdsMediation", AdsMediation);
        i_V.Optional("RemoteSettings", RemoteSettings);
        i_V.Optional("Analytics", Analytics);
        i_V.Optional("RateUs", RateUs);
        i_V.Optional("Shortcuts", Shortcuts);
        i_V.Optional("Sync", Sync);
        i_V.Optional("VersionsDiff", VersionsDiff);
    }
};
} // namespace KestruneSDKSlim
