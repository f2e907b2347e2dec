#include "game/economy/shop/ShopManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/framework/config/GameConfig.h"
#include "game/ui/MenuManagerBase.h"

#include <algorithm>

namespace KestruneSDKSlim::Shop
{
namespace
{
const ShopParametersEditor& ShopBlock()
{
    const GameConfig* config = GameConfig::Instance();
    KS_CHECK(config != nullptr, "the configuration is loaded before the shop is used");
    return config->Shop;
}
} // namespace

const ShopsData& ShopManager::ShopData()
{
    return ShopBlock().Shops;
}

std::string ShopManager::SelectionKey(eItemType i_Type)
{
    return std::string(ItemTypeName(i_Type));
}

void ShopManager::SelectItem(const ItemData& i_Item, bool i_IsPossible)
{
    if (!m_IsPossibleElementSelected && ShopBlock().ShopSettings.General.IsCloseShopOnClickingSelectedItem)
    {
        const ItemData* selected = SelectedItem();
        if (selected != nullptr && selected->Name == i_Item.Name)
            CloseShop();
    }
    if (!i_IsPossible)
        Engine::Prefs::SetInt(SelectionKey(i_Item.ItemType), i_Item.Index);
    m_IsPossibleElementSelected = i_IsPossible;
    s_OnSelectItem.Raise(i_Item);
}

void ShopManager::ClickItem(const ItemData& i_Item)
{
    s_OnClickItem.Raise(i_Item);
}

void ShopManager::ResetSelection()
{
    if (!m_IsPossibleElementSelected)
        return;
    m_IsPossibleElementSelected = false;
    if (const ItemData* selected = SelectedItem())
        s_OnSelectItem.Raise(*selected);
}

void ShopManager::OpenShop(eItemType i_Type)
{
    m_ActiveShop = i_Type;
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->OpenMenuScreen(k_ShopScreenName);
    s_OnShopOpen.Raise(i_Type);
    if (const ItemData* selected = GetSelectedItem(i_Type))
        s_OnSelectItem.Raise(*selected);
}

void ShopManager::CloseShop(eItemType i_Type)
{
    m_ActiveShop = i_Type;
    CloseShop();
    s_OnShopClose.Raise(i_Type);
}

void ShopManager::CloseShop()
{
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->CloseMenuScreen(k_ShopScreenName);
}

const std::vector<eItemRarity>& ShopManager::GetCurrentUsedRarity() const
{
    return GetUsedRarity(m_ActiveShop);
}

const std::vector<ItemData>& ShopManager::GetCurrentItems() const
{
    return GetItems(m_ActiveShop);
}

std::vector<ItemData> ShopManager::GetCurrentItemsByRarity(eItemRarity i_Rarity) const
{
    std::vector<ItemData> items = GetItemsByRarity(m_ActiveShop, i_Rarity);
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemData& i_A, const ItemData& i_B) { return i_A.Order < i_B.Order; });
    return items;
}

const ItemData* ShopManager::SelectedItem() const
{
    return GetSelectedItem(m_ActiveShop);
}

const Shop::ShopData* ShopManager::GetShopData(eItemType i_Type)
{
    return ShopData().Find(i_Type);
}

bool ShopManager::IsShopItemExist(eItemType i_Type)
{
    return GetShopData(i_Type) != nullptr;
}

const std::vector<eItemRarity>& ShopManager::GetUsedRarity(eItemType i_Type)
{
    static const std::vector<eItemRarity> s_None;
    const Shop::ShopData* shop = GetShopData(i_Type);
    return shop != nullptr ? shop->UsedRarity() : s_None;
}

const std::vector<ItemData>& ShopManager::GetItems(eItemType i_Type)
{
    static const std::vector<ItemData> s_None;
    const Shop::ShopData* shop = GetShopData(i_Type);
    return shop != nullptr ? shop->Items() : s_None;
}

const std::vector<ItemData>& ShopManager::GetItemsByRarity(eItemType i_Type, eItemRarity i_Rarity)
{
    static const std::vector<ItemData> s_None;
    const Shop::ShopData* shop = GetShopData(i_Type);
    return shop != nullptr ? shop->GetItemsByRarity(i_Rarity) : s_None;
}

const ItemData* ShopManager::GetSelectedItem(eItemType i_ItemType)
{
    const std::vector<ItemData>& items = GetItems(i_ItemType);
    if (items.empty())
        return nullptr;
    const std::string key = SelectionKey(i_ItemType);
    const int index = Engine::Prefs::GetInt(key, 0);
    if (index < 0 || static_cast<size_t>(index) >= items.size())
    {
        // Stored by an older catalogue with more items: wear the default rather than fail.
        Engine::Debug::LogWarning("shop: stored selection \"{}\" = {} is not an item of the {} catalogue ({} "
                                  "items); using the default item",
                                  key, index, ItemTypeName(i_ItemType), items.size());
        return &items.front();
    }
    return &items[static_cast<size_t>(index)];
}

std::vector<std::string> ShopManager::GetItemNames(eItemType i_Type)
{
    std::vector<std::string> names;
    for (const ItemData& item : GetItems(i_Type))
        names.push_back(item.Name);
    return names;
}

void ShopManager::LockAllItems(eItemType i_Type)
{
    for (const ItemData& item : GetItems(i_Type))
        item.LockItem();
}

void ShopManager::UnlockAllItems(eItemType i_Type)
{
    for (const ItemData& item : GetItems(i_Type))
        item.UnlockItem();
}

Engine::Color ShopManager::GetItemRarityColorEditor(eItemRarity i_Rarity)
{
    return ShopBlock().ShopEditorSettings.RarityColor(i_Rarity);
}

Engine::Color ShopManager::GetUnlockMethodColorEditor(eItemUnlockMethod i_Method)
{
    return ShopBlock().ShopEditorSettings.UnlockMethodColor(i_Method);
}
} // namespace KestruneSDKSlim::Shop
