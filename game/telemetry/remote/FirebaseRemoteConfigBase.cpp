/*
 * Settings read through to the stored preferences, with a list of their keys and values gathered
 * beside them. Init gathers the list first, because the flush walks it to learn which stored keys
 * to delete. The flush runs when the shipped generation string differs from the stored one, then
 * gathers the list again so that it shows the built-in defaults. Gathering twice adds no
 * duplicates, since SetConfigDefault replaces the entry of a known key.
 */
#include "game/telemetry/remote/FirebaseRemoteConfigBase.h"

#include "engine/core/Assert.h"
#include "engine/store/Prefs.h"
#include "game/framework/config/GameSettings.h"

#include <algorithm>

namespace KestruneSDKSlim
{
void FirebaseRemoteConfigBase::Init()
{
    SetDefaults();
    flushDeviceConfigIfNeeded();
}

void FirebaseRemoteConfigBase::SetDefaults()
{
    AddDefault(ConfigVersion);
    AddDefault(MaxContinueAmount);
    AddDefault(ABTestVersion);
    AddDefault(IsAdsEnabled);
    AddDefault(IsBannerEnabled);
    AddDefault(IsInterstitialEnabled);
    AddDefault(InterstitalSessionStartEnabled);
    AddDefault(InterstitialLevelCompleteCounter);
    AddDefault(InterstitialLevelFailedCounter);
    AddDefault(InterstitialMinLevel);
    AddDefault(IsRewardVideosEnabled);
    AddDefault(RewardVideoCoolDown);
    AddDefault(InterstitialCoolDown);
    AddDefault(IsTestSuiteEnabled);
    AddDefault(IsRateUsEnabled);
}

void FirebaseRemoteConfigBase::SetConfigDefault(const std::string& i_Key, ConfigValue i_Value)
{
    const auto it = std::find_if(ConfigDefaults.begin(), ConfigDefaults.end(),
                                 [&](const auto& i_Entry) { return i_Entry.first == i_Key; });
    if (it != ConfigDefaults.end())
        it->second = std::move(i_Value);
    else
        ConfigDefaults.emplace_back(i_Key, std::move(i_Value));
}

const std::string& FirebaseRemoteConfigBase::FlushDeviceConfig()
{
    const GameSettings* settings = GameSettings::Instance();
    KS_CHECK(settings, "the settings asset is provided before the scene loads");
    return settings->RemoteSettings.FlushDeviceConfig;
}

void FirebaseRemoteConfigBase::flushDeviceConfigIfNeeded()
{
    const std::string& shipped = FlushDeviceConfig();
    // A device with nothing stored counts as "-1": shipping "-1" flushes nothing there, while
    // shipping "2" flushes once and stores "2", so the next start returns here.
    if (Engine::Prefs::GetString(k_FlushDeviceConfigKey, k_NoFlushDeviceConfig) == shipped)
        return;
    Engine::Prefs::SetString(k_FlushDeviceConfigKey, shipped);
    // The generation key itself is not in ConfigDefaults, so this loop leaves it stored.
    for (const auto& [key, value] : ConfigDefaults)
        Engine::Prefs::DeleteKey(key);
    ConfigDefaults.clear();
    SetDefaults();
}

void FirebaseRemoteConfigBase::Fetch(const CompletionHandler&) {}

bool FirebaseRemoteConfigBase::IsInterstitialTimeBased() const
{
    return RewardVideoCoolDown.Value() > 0 || InterstitialCoolDown.Value() > 0;
}
} // namespace KestruneSDKSlim
