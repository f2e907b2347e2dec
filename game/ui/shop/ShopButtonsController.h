#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/shop/eItemType.h"

#include <array>

namespace Engine
{
class Text;
}

namespace KestruneSDKSlim
{
class ExtendedButton;
class ExtendedButton_RV;
class ShopTab;

namespace Collectable
{
class CollectableSender;
}

namespace Shop
{
struct ItemData;
}

// The unlock routes under the grid: a random unlock for coins or for a video, coins for a video,
// and a video toward the previewed WatchAD item. Idle shows the random routes; previewing a
// WatchAD item shows only its video button. The random routes hide when the active tab has nothing
// left to win.
class ShopButtonsController : public Engine::Component
{
public:
    enum class eState
    {
        Idle = 0,
        Cash = 1,
        RV = 2,
    };
    // How a random unlock was paid for.
    enum class eRandomUnlockRoute
    {
        Coins = 0,
        Video = 1,
    };
    using ButtonPressedEvent = Engine::Event<>;
    using RandomUnlockEvent = Engine::Event<eRandomUnlockRoute>;

    static constexpr const char* k_RVCashButtonName = "RV Cash Button";
    static constexpr const char* k_RVUnlockRandomButtonName = "RV Unlock Random Button";
    static constexpr const char* k_UnlockCashRandomButtonName = "Unlock Cash Random Button";
    static constexpr const char* k_RVUnlockButtonName = "RV Unlock Button";
    static constexpr const char* k_LoseFocusButtonName = "Lose Focus Button";
    static constexpr const char* k_RVCashTextName = "Collectable Text";
    static constexpr const char* k_RandomSkinCostTextName = "Random Skin Cost Text";
    static constexpr const char* k_VideoPlacement = "None";

    // A random unlock was asked for and, with coins, the balance covers it; the screen takes the
    // coins as it picks the winner.
    static Engine::EventSink<eRandomUnlockRoute> OnUnlockRandomItem() { return s_OnUnlockRandomItem; }
    // A video toward the previewed item was watched.
    static Engine::EventSink<> OnUnlockSelectedItem() { return s_OnUnlockSelectedItem; }

    void SetRefs();

    eState State() const { return m_State; }
    ShopTab* ActiveShopTab() const { return m_ActiveShopTab; }
    ExtendedButton_RV* RVCashButton() const { return m_RVCashButton; }
    ExtendedButton_RV* RVUnlockRandomButton() const { return m_RVUnlockRandomButton; }
    ExtendedButton* UnlockCashRandomButton() const { return m_UnlockCashRandomButton; }
    ExtendedButton_RV* RVUnlockButton() const { return m_RVUnlockButton; }
    ExtendedButton* LoseFocusButton() const { return m_LoseFocusButton; }
    Collectable::CollectableSender* CoinSender() const { return m_CoinSender; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelectionChanged(ShopTab& i_Tab);
    void OnSelectItem(const Shop::ItemData& i_Item);
    void OnClickItem(const Shop::ItemData& i_Item);
    void OnCashRandom();
    void OnRVCashWatched();
    void SetIdle();
    void SetRV();
    void UpdateInteractivity();
    void DisableButtons();
    void HideRandomRoutesWhenNothingToWin();
    std::array<ExtendedButton*, 5> RouteButtons() const;
    int RandomSkinCost() const;
    int CashPerRV() const;

    static inline RandomUnlockEvent s_OnUnlockRandomItem;
    static inline ButtonPressedEvent s_OnUnlockSelectedItem;

    Collectable::CollectableSender* m_CoinSender = nullptr;
    ExtendedButton* m_LoseFocusButton = nullptr;
    ExtendedButton_RV* m_RVCashButton = nullptr;
    ExtendedButton_RV* m_RVUnlockRandomButton = nullptr;
    ExtendedButton* m_UnlockCashRandomButton = nullptr;
    ExtendedButton_RV* m_RVUnlockButton = nullptr;
    Engine::Text* m_RVCashText = nullptr;
    Engine::Text* m_RandomSkinCostText = nullptr;
    ShopTab* m_ActiveShopTab = nullptr;
    const Shop::ItemData* m_PreviousSelectedItem = nullptr;
    eState m_State = eState::Idle;
    bool m_HasRefs = false;
    Engine::EventToken m_SelectionToken, m_OpenToken, m_SelectToken, m_ClickToken, m_UnlockToken, m_WonNothingToken;
};
} // namespace KestruneSDKSlim
