/*
 * Loads the shipped configuration and gathers the key names that the store targets read, write and
 * build seeds from. The two steps are ordered: the shop's item keys come from the provided
 * configuration, so a list taken earlier lacks them, and a target that keeps its list in a static
 * would never gain them.
 */
#include "fuzz/support/StoredKeys.h"

#include "fuzz/support/FuzzTarget.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/remote/FirebaseRemoteConfig.h"

#include <filesystem>

namespace Fuzz
{
void ProvideShippedConfigs()
{
    // The static's initialiser runs on the first call only, so calling this for every input costs
    // one load per process. A failed load aborts inside it.
    static const bool s_Provided = []
    {
        if (const auto error =
                KestruneSDKSlim::LoadAndProvideConfigs(std::filesystem::path(KS_ASSETS_DIR) / "config"))
            Fail("the shipped configuration does not load: " + *error);
        return true;
    }();
    static_cast<void>(s_Provided);
}

std::vector<std::string> GameStoredKeys()
{
    using KestruneSDKSlim::StorageManager;
    // Order matters: the stored values target picks a key by its index here, modulo the size plus
    // one, so inserting or reordering entries changes what its saved inputs mean.
    std::vector<std::string> keys = {
        StorageManager::k_GameLaunchCountKey,
        StorageManager::k_IsGDPRConsentGivenKey,
        StorageManager::k_CurrentLevelAttemptsKey,
        StorageManager::k_TotalAttemptsKey,
        StorageManager::k_TotalGameWinsKey,
        StorageManager::k_HighScoreKey,
        StorageManager::k_HighScoreLevelKey,
        StorageManager::k_IsSFXMutedKey,
        StorageManager::k_IsMusicMutedKey,
        StorageManager::k_IsVibrationOnKey,
        StorageManager::k_TotalVideosWatchedKey,
        StorageManager::k_TotalInterstitialsWatchedKey,
        StorageManager::k_IsTutorialShownKey,
        KestruneSDKSlim::FirebaseRemoteConfigBase::k_FlushDeviceConfigKey,
    };
    // The remote settings list their own keys.
    KestruneSDKSlim::FirebaseRemoteConfig remote;
    remote.SetDefaults();
    for (const auto& [key, value] : remote.ConfigDefaults)
        keys.push_back(key);

    using namespace KestruneSDKSlim::Shop;
    for (const eItemType type : {eItemType::Skin, eItemType::Weapon})
        keys.push_back(ShopManager::SelectionKey(type));
    // With no configuration the list ends at the selection keys, without an error.
    if (const KestruneSDKSlim::GameConfig* config = KestruneSDKSlim::GameConfig::Instance())
        for (const auto& [type, shop] : config->Shop.Shops.ShopData)
            for (const ItemData& item : shop.Items())
            {
                keys.push_back(item.IsUnlockedKey());
                keys.push_back(item.WatchedAdsKey());
            }
    return keys;
}
} // namespace Fuzz
