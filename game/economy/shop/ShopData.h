#pragma once

#include "game/economy/shop/ItemData.h"
#include "game/economy/shop/ItemDataArray.h"
#include "game/economy/shop/TabData.h"
#include "game/economy/shop/eItemRarity.h"
#include "game/economy/shop/eItemType.h"
#include "game/framework/config/ConfigChecks.h"

#include <map>
#include <vector>

namespace KestruneSDKSlim::Shop
{
// One catalogue: its items in authored order, its tab settings, and the items grouped by rarity.
//
// The file gives the items and the tabs; Normalise() derives the rest (each item's Index, Order and
// ItemType, the rarity groups and the list of rarities in use, each tab's Label and Order), as the
// authoring tool does whenever the list changes. The loader normalises every catalogue it reads,
// so the queries can rely on it.
class ShopData
{
public:
    const std::vector<ItemData>& Items() const { return m_Items; }
    const TabData& ShopTabData() const { return m_ShopTabData; }
    eItemType ItemType() const { return m_ItemType; }
    // Rarities in the order they first occur among the items.
    const std::vector<eItemRarity>& UsedRarity() const { return m_UsedRarity; }
    const std::map<eItemRarity, ItemDataArray>& ItemsDictionary() const { return m_ItemsDictionary; }

    // The group's items in catalogue order; empty for a rarity the catalogue does not use.
    const std::vector<ItemData>& GetItemsByRarity(eItemRarity i_Rarity) const;

    void SetShopType(eItemType i_Type) { m_ItemType = i_Type; }

    // Authoring operations.
    void SetItems(std::vector<ItemData> i_Items) { m_Items = std::move(i_Items); }
    void SetShopTabData(TabData i_TabData) { m_ShopTabData = std::move(i_TabData); }
    // Names each item type + "_" + rarity + "_" + its position in its rarity group, then normalises.
    void AutoFillNames();
    // Stable sort of the items by rarity, Common first, then normalises.
    void SortByRarity();
    void Normalise();

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("m_Items", m_Items, CheckNotEmpty{});
        i_V.Required("m_ShopTabData", m_ShopTabData);
    }

private:
    std::vector<ItemData> m_Items;
    TabData m_ShopTabData;
    eItemType m_ItemType = eItemType::Skin;
    std::map<eItemRarity, ItemDataArray> m_ItemsDictionary;
    std::vector<eItemRarity> m_UsedRarity;
};
} // namespace KestruneSDKSlim::Shop
