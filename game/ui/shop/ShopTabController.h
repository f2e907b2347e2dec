#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/shop/eItemRarity.h"
#include "game/economy/shop/eItemType.h"

#include <map>
#include <vector>

namespace KestruneSDKSlim
{
class ShopTab;

// The row of tabs: at every opening of the shop one tab per rarity of the catalogue (in the tabs'
// Order), then the tab of the stored selection selected. Announces the active tab and whether any
// tab shows its dot. The tabs are blocked while a random unlock plays.
class ShopTabController : public Engine::Component
{
public:
    using SelectionChangedEvent = Engine::Event<ShopTab&>;
    using UpdateNotificationEvent = Engine::Event<bool>;

    static Engine::EventSink<ShopTab&> OnSelectionChanged() { return s_OnSelectionChanged; }
    static Engine::EventSink<bool> OnUpdateNotification() { return s_OnUpdateNotification; }

    ShopTab* ActiveTab = nullptr;

    void SetRefs();
    // Makes i_Tab the active tab; nothing when it already is.
    void SelectTab(ShopTab& i_Tab);

    const std::map<Shop::eItemRarity, ShopTab*>& Tabs() const { return m_Tabs; }
    const std::vector<ShopTab*>& AllTabs() const { return m_AllTabs; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShopOpen(Shop::eItemType i_Type);
    void SetTabsInteractable(bool i_Value);

    static inline SelectionChangedEvent s_OnSelectionChanged;
    static inline UpdateNotificationEvent s_OnUpdateNotification;

    std::map<Shop::eItemRarity, ShopTab*> m_Tabs;
    std::vector<ShopTab*> m_AllTabs;
    bool m_HasRefs = false;
    Engine::EventToken m_OpenToken, m_SelectToken, m_NotificationToken, m_RandomToken, m_UnlockToken,
        m_RandomEndedToken;
};
} // namespace KestruneSDKSlim
