/*
 * Keeps an item's unlock flag and watched-ad count in Prefs and answers questions about them; the
 * selection itself is asked of ShopManager. The methods can be const because this state lives in
 * the store and not in the record. OnAdWatched only counts and reports, so unlocking takes a
 * separate call to UnlockItem.
 */
#include "game/economy/shop/ItemData.h"

#include "engine/core/Assert.h"
#include "engine/store/Prefs.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManagerBase.h"

#include <algorithm>

namespace KestruneSDKSlim::Shop
{
namespace
{
const ShopEditorSettings& EditorSettings()
{
    const GameConfig* config = GameConfig::Instance();
    KS_CHECK(config != nullptr, "the configuration is loaded before the shop is used");
    return config->Shop.ShopEditorSettings;
}
} // namespace

std::string ItemData::Identifier() const
{
    return "Shop_" + std::string(ItemTypeName(ItemType)) + "_" + Name + "_" + std::to_string(Index);
}

bool ItemData::IsUnlocked() const
{
    const std::string key = IsUnlockedKey();
    // The item at index 0 counts as unlocked: the flag is written before every read, so LockItem
    // has no lasting effect on it.
    if (Index == 0)
        Engine::Prefs::SetInt(key, 1);
    return Engine::Prefs::GetInt(key, 0) == 1;
}

bool ItemData::IsSelected() const
{
    const ItemData* selected = ShopManager::GetSelectedItem(ItemType);
    // Comparing Index is enough, since the lookup was already made by ItemType; with nothing
    // selected the answer is false.
    return selected != nullptr && selected->Index == Index;
}

int ItemData::WatchedAds() const
{
    // The store may hold anything; the count reads within what the game counts.
    return std::clamp(Engine::Prefs::GetInt(WatchedAdsKey(), 0), 0, StorageManagerBase::k_MaxStoredCount);
}

void ItemData::SetWatchedAds(int i_Count) const
{
    Engine::Prefs::SetInt(WatchedAdsKey(), i_Count);
}

bool ItemData::OnAdWatched() const
{
    // The count stops at the ceiling instead of growing past it. With RequiredAdsToWatch at 3, the
    // third call stores 3 and returns true, and so does each later call unless the count is set
    // back.
    const int watched = std::min(WatchedAds() + 1, StorageManagerBase::k_MaxStoredCount);
    SetWatchedAds(watched);
    return watched >= RequiredAdsToWatch;
}

void ItemData::UnlockItem() const
{
    Engine::Prefs::SetInt(IsUnlockedKey(), 1);
}

void ItemData::LockItem() const
{
    Engine::Prefs::SetInt(IsUnlockedKey(), 0);
}

Engine::Color ItemData::EditorColorRarity() const
{
    return EditorSettings().RarityColor(ItemRarity);
}

Engine::Color ItemData::EditorColorUnlockMethod() const
{
    return EditorSettings().UnlockMethodColor(UnlockMethod);
}
} // namespace KestruneSDKSlim::Shop
