#pragma once

#include "engine/core/Color.h"
#include "game/economy/shop/CheckNotNegative.h"
#include "game/economy/shop/ShopJsonCodecs.h"
#include "game/economy/shop/SkinLook.h"
#include "game/economy/shop/eItemRarity.h"
#include "game/economy/shop/eItemType.h"
#include "game/economy/shop/eItemUnlockMethod.h"

#include <optional>
#include <string>

namespace KestruneSDKSlim::Shop
{
// One entry of a catalogue. The record itself is authored data and never changes at run time; its
// state (unlocked, reward videos watched) lives in the persistent store under keys built from
// Identifier(), and is read on every query. Renaming or moving an item therefore gives it fresh,
// locked state.
struct ItemData
{
    static constexpr const char* k_IsUnlockedKeyPrefix = "IsUnlocked";
    static constexpr const char* k_WatchedAdsKeyPrefix = "WatchedAds";

    // Position in the catalogue's item array; filled by the catalogue, not authored.
    int Index = 0;
    // Position among the catalogue's items of the same rarity; filled by the catalogue.
    int Order = 0;
    // The catalogue the item belongs to; filled by the catalogue.
    eItemType ItemType = eItemType::Skin;
    // Also the name of the skin model that wears it.
    std::string Name;
    eItemRarity ItemRarity = eItemRarity::Common;
    eItemUnlockMethod UnlockMethod = eItemUnlockMethod::Random;
    // Reward videos needed by a WatchAD item.
    int RequiredAdsToWatch = 0;
    // The level from which the item can be had; also its place on the level-progress track.
    int RequiredLevel = 0;
    // Image names; empty for none.
    std::string ShopSprite;
    std::string RewardSprite;
    // Skins only: how the character wearing it looks.
    std::optional<SkinLook> Look;

    // "Shop_" + type name + "_" + Name + "_" + Index.
    std::string Identifier() const;
    // The item at index 0 is the catalogue's default: asking writes it unlocked first, so it always
    // reads unlocked.
    bool IsUnlocked() const;
    bool IsSelected() const;
    int WatchedAds() const;
    void SetWatchedAds(int i_Count) const;
    // Counts one more watched video; true once the count reaches RequiredAdsToWatch.
    bool OnAdWatched() const;
    void UnlockItem() const;
    void LockItem() const;
    // Authoring colours; white when the editor settings name none.
    Engine::Color EditorColorRarity() const;
    Engine::Color EditorColorUnlockMethod() const;

    std::string IsUnlockedKey() const { return k_IsUnlockedKeyPrefix + Identifier(); }
    std::string WatchedAdsKey() const { return k_WatchedAdsKeyPrefix + Identifier(); }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("Name", Name);
        i_V.Required("ItemRarity", ItemRarity);
        i_V.Required("UnlockMethod", UnlockMethod);
        i_V.Required("RequiredAdsToWatch", RequiredAdsToWatch, CheckNotNegative{});
        i_V.Required("RequiredLevel", RequiredLevel, CheckNotNegative{});
        i_V.Required("ShopSprite", ShopSprite);
        i_V.Required("RewardSprite", RewardSprite);
        i_V.Optional("Look", Look);
    }
};
} // namespace KestruneSDKSlim::Shop
