#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/shop/eItemRarity.h"

#include <vector>

namespace Engine
{
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton;

namespace Shop
{
struct ItemData;
struct UniqueTabData;
} // namespace Shop

// One tab of the shop: a caption and a panel in the active or inactive colours of its rarity, and a
// dot while a random unlock in it is affordable. Tapping it announces OnSelect.
class ShopTab : public Engine::Component
{
public:
    using SelectEvent = Engine::Event<ShopTab&>;

    static constexpr const char* k_NotificationName = "Notification";

    static Engine::EventSink<ShopTab&> OnSelect() { return s_OnSelect; }
    static Engine::EventSink<ShopTab&> OnNotificationStateChanged() { return s_OnNotificationStateChanged; }

    // The items the tab shows, catalogue entries sorted by Order.
    std::vector<const Shop::ItemData*> Items;
    bool IsShowNotification = false;
    bool IsActive = false;
    Shop::eItemRarity TabRarity = Shop::eItemRarity::Common;

    // The active catalogue's settings of this tab, or nullptr.
    const Shop::UniqueTabData* TabData() const;

    void SetRefs();
    void Initialize(Shop::eItemRarity i_TabRarity);
    void Activate(bool i_IsAnimate);
    void Deactivate(bool i_IsAnimate);
    // Shows the dot when a random unlock of the tab is affordable now.
    void UpdateNotification();
    // Some item of the tab can be won by a random unlock now.
    bool HasRandomUnlockEligibleItem() const;

    ExtendedButton* TabButton() const { return m_TabButton; }
    Engine::Text* TabText() const { return m_TabText; }
    Engine::Image* TabPanel() const { return m_TabPanel; }
    bool IsNotificationShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetLook(bool i_IsActive, bool i_IsAnimate);

    static inline SelectEvent s_OnSelect;
    static inline SelectEvent s_OnNotificationStateChanged;

    Engine::Text* m_TabText = nullptr;
    Engine::Image* m_TabPanel = nullptr;
    ExtendedButton* m_TabButton = nullptr;
    Engine::GameObject* m_Notification = nullptr;
    bool m_HasRefs = false;
    bool m_IsInitialized = false;
    Engine::EventToken m_UnlockToken, m_CoinsToken, m_CollectableToken;
};
} // namespace KestruneSDKSlim
