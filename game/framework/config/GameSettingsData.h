#pragma once

#include "game/framework/managers/SingletonAsset.h"

namespace KestruneSDKSlim
{
// Authoring data kept beside the settings; nothing reads it at run time yet.
class GameSettingsData : public SingletonAsset<GameSettingsData>
{
public:
    struct SyncDataBlock
    {
        template <typename V> void Visit(V&) {}
    };
    struct AnalyticsDataBlock
    {
        template <typename V> void Visit(V&) {}
    };

    SyncDataBlock SyncData;
    AnalyticsDataBlock AnalyticsData;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("SyncData", SyncData);
        i_V.Optional("AnalyticsData", AnalyticsData);
    }
};
} // namespace KestruneSDKSlim
