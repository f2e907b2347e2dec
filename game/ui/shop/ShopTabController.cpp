/*
 * Reuses the tab objects found under it: m_AllTabs holds them all, m_Tabs only those given a
 * rarity at the latest opening. Taps and the stored selection both go through SelectTab, which
 * switches the looks and then announces the tab. Other subscriptions merge the tabs' dots into one
 * flag and block or release the buttons around a random unlock.
 */
#include "game/ui/shop/ShopTabController.h"

#include "engine/core/GameObject.h"
#include "game/economy/shop/ShopManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/shop/Screen_Shop.h"
#include "game/ui/shop/ShopButtonsController.h"
#include "game/ui/shop/ShopTab.h"

#include <algorithm>

namespace KestruneSDKSlim
{
using Shop::ShopManager;

void ShopTabController::SetRefs()
{
    m_AllTabs.clear();
    GetGameObject().GetComponentsInChildren<ShopTab>(m_AllTabs, true);
    m_HasRefs = true;
}

void ShopTabController::Awake()
{
    if (!m_HasRefs)
        SetRefs();
}

void ShopTabController::OnEnable()
{
    m_OpenToken = ShopManager::OnShopOpen().Subscribe([this](Shop::eItemType i_Type) { OnShopOpen(i_Type); });
    m_SelectToken = ShopTab::OnSelect().Subscribe([this](ShopTab& i_Tab) { SelectTab(i_Tab); });
    m_NotificationToken = ShopTab::OnNotificationStateChanged().Subscribe(
        [this](ShopTab&)
        {
            // Checks every tab in use, not just the sender: when one dot goes out while another
            // still shows, the result stays true.
            const bool any = std::any_of(m_Tabs.begin(), m_Tabs.end(),
                                         [](const auto& i_Entry) { return i_Entry.second->IsShowNotification; });
            s_OnUpdateNotification.Raise(any);
        });
    m_RandomToken = ShopButtonsController::OnUnlockRandomItem().Subscribe(
        [this](ShopButtonsController::eRandomUnlockRoute) { SetTabsInteractable(false); });
    // The block ends on either outcome, an item unlocked or nothing won; without both handlers the
    // tabs could stay blocked.
    m_UnlockToken = ShopManager::OnUnlockItem().Subscribe([this](const Shop::ItemData&) { SetTabsInteractable(true); });
    m_RandomEndedToken = Screen_Shop::OnRandomUnlockWonNothing().Subscribe([this] { SetTabsInteractable(true); });
}

void ShopTabController::OnDisable()
{
    ShopManager::OnShopOpen().Unsubscribe(m_OpenToken);
    ShopTab::OnSelect().Unsubscribe(m_SelectToken);
    ShopTab::OnNotificationStateChanged().Unsubscribe(m_NotificationToken);
    ShopButtonsController::OnUnlockRandomItem().Unsubscribe(m_RandomToken);
    ShopManager::OnUnlockItem().Unsubscribe(m_UnlockToken);
    Screen_Shop::OnRandomUnlockWonNothing().Unsubscribe(m_RandomEndedToken);
}

void ShopTabController::OnShopOpen(Shop::eItemType i_Type)
{
    for (ShopTab* tab : m_AllTabs)
        tab->GetGameObject().SetActive(false);
    // ActiveTab is cleared too, since tab objects are reused: SelectTab would otherwise return
    // early for the same object and leave it in the inactive look Initialize gives it.
    m_Tabs.clear();
    ActiveTab = nullptr;

    std::vector<Shop::eItemRarity> rarities = ShopManager::GetUsedRarity(i_Type);
    // A rarity without tab settings sorts as 0, and the stable sort keeps ties in the order
    // GetUsedRarity gave.
    const auto order = [i_Type](Shop::eItemRarity i_Rarity)
    {
        const Shop::UniqueTabData* tab = ShopManager::GetTab(i_Type, i_Rarity);
        return tab ? tab->Order : 0;
    };
    std::stable_sort(rarities.begin(), rarities.end(),
                     [&order](Shop::eItemRarity i_A, Shop::eItemRarity i_B) { return order(i_A) < order(i_B); });
    // All or nothing: 5 rarities with 4 tab objects show no tab. This also keeps the index below
    // in range.
    if (rarities.size() > m_AllTabs.size())
        return;
    for (size_t i = 0; i < rarities.size(); ++i)
    {
        ShopTab& tab = *m_AllTabs[i];
        tab.GetGameObject().SetActive(true);
        tab.Initialize(rarities[i]);
        m_Tabs[rarities[i]] = &tab;
    }
    // With no stored selection, or one whose rarity has no tab, no tab becomes active and nothing
    // is announced.
    if (const Shop::ItemData* selected = ShopManager::GetSelectedItem(i_Type))
    {
        const auto found = m_Tabs.find(selected->ItemRarity);
        if (found != m_Tabs.end())
            SelectTab(*found->second);
    }
}

void ShopTabController::SelectTab(ShopTab& i_Tab)
{
    // OnSelect is static and shared by all tabs, so the sender may be one this controller is not
    // using.
    const bool isOurs = std::any_of(m_Tabs.begin(), m_Tabs.end(),
                                    [&i_Tab](const auto& i_Entry) { return i_Entry.second == &i_Tab; });
    if (ActiveTab == &i_Tab || !isOurs)
        return;
    ActiveTab = &i_Tab;
    // Inactive tabs ignore the animated call, so only a tab that was active fades out.
    for (const auto& [rarity, tab] : m_Tabs)
        tab->Deactivate(true);
    i_Tab.Activate(true);
    s_OnSelectionChanged.Raise(i_Tab);
}

void ShopTabController::SetTabsInteractable(bool i_Value)
{
    for (const auto& [rarity, tab] : m_Tabs)
        if (ExtendedButton* button = tab->TabButton())
            button->SetInteractable(i_Value);
}
} // namespace KestruneSDKSlim
