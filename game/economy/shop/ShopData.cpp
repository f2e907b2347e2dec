/*
 * Keeps a catalogue's derived data in step with its authored items. Both authoring edits change
 * m_Items and then hand over to Normalise(), which rebuilds the groups and the rarity list from
 * scratch. The setters do not do this, so after them the groups stay as they were until
 * Normalise() runs.
 */
#include "game/economy/shop/ShopData.h"

#include <algorithm>
#include <iterator>

namespace KestruneSDKSlim::Shop
{
const std::vector<ItemData>& ShopData::GetItemsByRarity(eItemRarity i_Rarity) const
{
    static const std::vector<ItemData> s_None;
    const auto found = m_ItemsDictionary.find(i_Rarity);
    return found == m_ItemsDictionary.end() ? s_None : found->second.Items;
}

void ShopData::AutoFillNames()
{
    std::map<eItemRarity, int> positions;
    for (ItemData& item : m_Items)
    {
        // A rarity not met before starts at 0, so Common, Rare, Common get the positions 0, 0, 1.
        const int position = positions[item.ItemRarity]++;
        item.Name = std::string(ItemTypeName(m_ItemType)) + "_" +
                    std::string(ItemRarityName(item.ItemRarity)) + "_" + std::to_string(position);
    }
    Normalise();
}

void ShopData::SortByRarity()
{
    std::stable_sort(m_Items.begin(), m_Items.end(),
                     [](const ItemData& i_A, const ItemData& i_B)
                     { return static_cast<int>(i_A.ItemRarity) < static_cast<int>(i_B.ItemRarity); });
    // Sorting moves items, so each Index has to be given out again.
    Normalise();
}

void ShopData::Normalise()
{
    m_ItemsDictionary.clear();
    m_UsedRarity.clear();
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        ItemData& item = m_Items[i];
        item.Index = static_cast<int>(i);
        item.ItemType = m_ItemType;
        if (std::find(m_UsedRarity.begin(), m_UsedRarity.end(), item.ItemRarity) == m_UsedRarity.end())
            m_UsedRarity.push_back(item.ItemRarity);
        // The group's size before the item joins it: a third Common item finds two and gets 2.
        item.Order = static_cast<int>(m_ItemsDictionary[item.ItemRarity].Items.size());
        // The groups hold copies taken after Index and Order are final, so both views agree.
        m_ItemsDictionary[item.ItemRarity].Items.push_back(item);
    }
    int tabOrder = 0;
    for (auto& [rarity, tab] : m_ShopTabData.Tabs)
    {
        tab.Label = std::string(ItemRarityName(rarity));
        tab.Order = tabOrder++;
    }
}
} // namespace KestruneSDKSlim::Shop
