#pragma once

#include "game/framework/managers/SingletonAsset.h"

namespace KestruneSDKSlim
{
// The services' settings. Each block gains its fields with the service that reads them.
class GameSettings : public SingletonAsset<GameSettings>
{
public:
    struct GeneralBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct ScreenshotsBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct AdsMediationBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct RemoteSettingsBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct AnalyticsBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct RateUsBlock
    {
        template <typename V> void Visit(V&) {}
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
