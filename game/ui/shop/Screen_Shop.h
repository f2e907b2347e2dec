#pragma once

#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/menus/MenuScreenBase.h"
#include "game/ui/shop/ShopButtonsController.h"

#include <vector>

namespace KestruneSDKSlim
{
class ShopItem;
class ShopTab;

namespace Shop
{
struct ItemData;
}

// The shop screen: the slots of the active tab, the close button, and the random unlock played
// out over the slots. During a random unlock the slots, tabs and close button are blocked until
// the unlock is announced.
class Screen_Shop : public MenuScreenBase
{
public:
    static constexpr const char* k_CloseButtonName = "CloseButton";

    // A random unlock found nothing to win among the slots (the tab holds more items than the screen
    // has slots) and took no coins; what it blocked is free again.
    static Engine::EventSink<> OnRandomUnlockWonNothing() { return s_OnRandomUnlockWonNothing; }

    void SetRefs() override;
    // Unlocks the slot's item, punches the slot and frees the slots again.
    void UnlockItem(ShopItem& i_ShopItem);

    const std::vector<ShopItem*>& ShopItems() const { return m_ShopItems; }
    ExtendedButton* CloseButton() const { return m_CloseButton; }
    // The slots of the random unlock playing or last played, in highlight order.
    const std::vector<ShopItem*>& UnlockSequence() const { return m_UnlockSequenceList; }
    ShopItem* SelectedItem() const { return m_SelectedItem; }
    bool IsPlayingUnlock() const { return m_UnlockStep.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSelectionChanged(ShopTab& i_Tab);
    void OnSelectItem(const Shop::ItemData& i_Item);
    void OnUnlockItem(const Shop::ItemData& i_Item);
    void OnUnlockSelectedItem();
    void OnUnlockRandomItem(ShopButtonsController::eRandomUnlockRoute i_Route);
    void PlayUnlockStep(size_t i_Step);
    void SetClicksEnabled(bool i_Enabled);
    void SetCloseInteractable(bool i_Value);

    static inline Engine::Event<> s_OnRandomUnlockWonNothing;

    std::vector<ShopItem*> m_ShopItems;
    ExtendedButton* m_CloseButton = nullptr;
    std::vector<ShopItem*> m_UnlockSequenceList;
    // When each step of the unlock lit its slot, seconds from the first step.
    std::vector<float> m_UnlockStepTimes;
    ShopItem* m_SelectedItem = nullptr;
    ShopTab* m_ActiveTab = nullptr;
    Engine::TweenHandle m_UnlockStep;
    Engine::EventToken m_SelectionToken, m_SelectToken, m_UnlockToken, m_UnlockSelectedToken, m_RandomToken;
};
} // namespace KestruneSDKSlim
