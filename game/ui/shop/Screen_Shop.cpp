/*
 * Fills the shop's slots from the active tab, tracks the highlighted slot, and plays a random
 * unlock as a highlight hopping from slot to slot until it reaches the winner. Tab changes,
 * selections, unlocks and the paid requests of ShopButtonsController arrive as events, subscribed
 * while the screen is enabled. A random unlock gets its whole sequence up front; PlayUnlockStep
 * then re-enters itself through delayed calls held in m_UnlockStep, and UnlockItem ends the run.
 * Slot clicks and the close button are blocked at the start and freed by separate steps at the
 * end.
 */
#include "game/ui/shop/Screen_Shop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/shop/ShopItem.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/ShopTabController.h"
#include "game/util/FlashGuard.h"

#include <algorithm>

namespace KestruneSDKSlim
{
using Shop::ItemData;
using Shop::ShopManager;

void Screen_Shop::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    m_ShopItems.clear();
    self.GetComponentsInChildren<ShopItem>(m_ShopItems, true);
    m_CloseButton = self.FindDescendantComponent<ExtendedButton>(k_CloseButtonName);
}

void Screen_Shop::OnEnable()
{
    MenuScreenBase::OnEnable();
    if (m_CloseButton)
        m_CloseButton->Setup([this] { Close(); });
    m_SelectionToken =
        ShopTabController::OnSelectionChanged().Subscribe([this](ShopTab& i_Tab) { OnSelectionChanged(i_Tab); });
    m_SelectToken = ShopManager::OnSelectItem().Subscribe([this](const ItemData& i_Item) { OnSelectItem(i_Item); });
    m_UnlockToken = ShopManager::OnUnlockItem().Subscribe([this](const ItemData& i_Item) { OnUnlockItem(i_Item); });
    m_UnlockSelectedToken = ShopButtonsController::OnUnlockSelectedItem().Subscribe([this] { OnUnlockSelectedItem(); });
    m_RandomToken = ShopButtonsController::OnUnlockRandomItem().Subscribe(
        [this](ShopButtonsController::eRandomUnlockRoute i_Route) { OnUnlockRandomItem(i_Route); });
}

void Screen_Shop::OnDisable()
{
    // Dropping the tokens here lets OnEnable subscribe again without one event being handled
    // twice.
    ShopTabController::OnSelectionChanged().Unsubscribe(m_SelectionToken);
    ShopManager::OnSelectItem().Unsubscribe(m_SelectToken);
    ShopManager::OnUnlockItem().Unsubscribe(m_UnlockToken);
    ShopButtonsController::OnUnlockSelectedItem().Unsubscribe(m_UnlockSelectedToken);
    ShopButtonsController::OnUnlockRandomItem().Unsubscribe(m_RandomToken);
    // The winner is already stored; only its reveal is cut short.
    m_UnlockStep.Kill();
    MenuScreenBase::OnDisable();
}

void Screen_Shop::OnDestroy()
{
    // The pending step captures this screen and a slot by reference, so it must not fire once they
    // are gone.
    m_UnlockStep.Kill();
    MenuScreenBase::OnDestroy();
}

void Screen_Shop::OnSelectionChanged(ShopTab& i_Tab)
{
    m_ActiveTab = &i_Tab;
    // With 9 slots and 6 items, slots 0 to 5 are filled and 6 to 8 get null, which empties and
    // hides them. With 12 items only the first 9 are shown.
    const size_t shown = std::min(m_ShopItems.size(), i_Tab.Items.size());
    for (size_t i = 0; i < m_ShopItems.size(); ++i)
        m_ShopItems[i]->Initialize(i < shown ? i_Tab.Items[i] : nullptr, static_cast<int>(i));
}

void Screen_Shop::OnSelectItem(const ItemData& i_Item)
{
    if (m_SelectedItem)
        m_SelectedItem->Deselect();
    // Emptied slots hold a null item, hence the check before the name is read. An item without a
    // slot on the active tab leaves m_SelectedItem null.
    const auto found = std::find_if(m_ShopItems.begin(), m_ShopItems.end(), [&i_Item](const ShopItem* i_Slot)
                                    { return i_Slot->Item() != nullptr && i_Slot->Item()->Name == i_Item.Name; });
    m_SelectedItem = found != m_ShopItems.end() ? *found : nullptr;
    if (m_SelectedItem)
        m_SelectedItem->Select(false, true);
}

void Screen_Shop::OnUnlockItem(const ItemData& i_Item)
{
    for (ShopItem* slot : m_ShopItems)
        if (slot->Item() != nullptr && slot->Item()->Index == i_Item.Index)
        {
            slot->UpdateState();
            break;
        }
    SetCloseInteractable(true);
}

void Screen_Shop::OnUnlockSelectedItem()
{
    if (!m_SelectedItem || !m_SelectedItem->Item())
        return;
    ShopManager* shop = ShopManager::Instance();
    if (!shop)
        return;
    // The reference is to the item's data, not to the slot, so it can still be passed on after the
    // slot is refreshed.
    const ItemData& item = *m_SelectedItem->Item();
    // The last video needed unlocks the item; before that it shows the new count and stays previewed.
    if (shop->CountWatchedAd(item))
        return;
    // UpdateState takes the frames off an item that is not the stored selection, so OnSelectItem
    // follows to light the preview again. It is called directly, so no selection event is raised.
    m_SelectedItem->UpdateState();
    OnSelectItem(item);
}

void Screen_Shop::OnUnlockRandomItem(ShopButtonsController::eRandomUnlockRoute i_Route)
{
    SetClicksEnabled(false);
    SetCloseInteractable(false);
    m_UnlockStep.Kill();
    m_UnlockSequenceList.clear();

    ShopManager* shop = ShopManager::Instance();
    // Each slot keeps its place in this list, hidden ones as null, because the sequence that comes
    // back holds indices into m_ShopItems. Leaving hidden slots out would shift the later indices
    // onto the wrong slots.
    std::vector<const ItemData*> slots;
    for (const ShopItem* slot : m_ShopItems)
        slots.push_back(slot->GetGameObject().ActiveSelf() ? slot->Item() : nullptr);
    ShopManager::RandomUnlock unlock;
    // Only the coin route goes through the shop instance; the video was the payment for the other.
    // Without a shop or an active tab the sequence stays empty and the request ends as nothing
    // won.
    if (shop && m_ActiveTab)
        unlock = i_Route == ShopButtonsController::eRandomUnlockRoute::Coins
                     ? shop->RandomUnlockWithCoins(m_ActiveTab->TabRarity, slots, Engine::Random::Global())
                     : ShopManager::PickRandomUnlock(slots, Engine::Random::Global());
    for (const int index : unlock.Sequence)
        m_UnlockSequenceList.push_back(m_ShopItems[static_cast<size_t>(index)]);
    if (m_UnlockSequenceList.empty())
    {
        // Announced once every listener of this request has blocked what it blocks.
        m_UnlockStep = Engine::TweenManager::Default().DelayedCall(0.0f,
                                                                   [this]
                                                                   {
                                                                       SetClicksEnabled(true);
                                                                       SetCloseInteractable(true);
                                                                       s_OnRandomUnlockWonNothing.Raise();
                                                                   });
        return;
    }
    PlayUnlockStep(0);
}

void Screen_Shop::PlayUnlockStep(size_t i_Step)
{
    // The last slot also gets its own highlight and delay, so the unlock comes one call after it.
    // The caller has ruled out an empty list, which back() relies on.
    if (i_Step >= m_UnlockSequenceList.size())
    {
        UnlockItem(*m_UnlockSequenceList.back());
        return;
    }
    const Shop::ShopSettings& settings = GameConfig::Required().Shop.ShopSettings;
    ShopItem& slot = *m_UnlockSequenceList[i_Step];
    slot.Select(true, true);
    const Shop::PunchTweenParameters& punch = settings.Tweens.PunchOnUnlockSelect;
    slot.PunchScale(1.0f, punch.Power, punch.Duration, punch.Vibration, punch.Elasticity, 0.0f);
    float delay = settings.RandomUnlock.Delay.Evaluate(static_cast<float>(i_Step));
    // A slot the highlight comes back to waits until it may light again: hopping between two or
    // three slots, the quick first steps would blink each of them several times a second.
    if (i_Step == 0)
        m_UnlockStepTimes.assign(1, 0.0f);
    const float now = m_UnlockStepTimes[i_Step];
    // Looks back for the latest time the next slot was lit, the current step included. With slots
    // A, B, A, delays of 0.1 and a minimum gap of 0.5, B lights at 0.1; its delay becomes max(0.1,
    // 0 + 0.5 - 0.1) = 0.4, so A returns at 0.5.
    if (i_Step + 1 < m_UnlockSequenceList.size())
        for (size_t earlier = i_Step + 1; earlier-- > 0;)
            if (m_UnlockSequenceList[earlier] == m_UnlockSequenceList[i_Step + 1])
            {
                delay = std::max(delay, m_UnlockStepTimes[earlier] + k_MinSecondsBetweenFlashes - now);
                break;
            }
    // These are planned times summed from the delays, not clock readings. Entry i_Step + 1 must
    // exist before the next step reads it.
    m_UnlockStepTimes.push_back(now + delay);
    m_UnlockStep = Engine::TweenManager::Default().DelayedCall(delay,
                                                               [this, &slot, i_Step]
                                                               {
                                                                   slot.Deselect();
                                                                   PlayUnlockStep(i_Step + 1);
                                                               });
}

void Screen_Shop::UnlockItem(ShopItem& i_ShopItem)
{
    if (const ItemData* item = i_ShopItem.Item())
        if (ShopManager* shop = ShopManager::Instance())
            shop->UnlockItem(*item);
    const Shop::PunchTweenParameters& punch = GameConfig::Required().Shop.ShopSettings.Tweens.PunchOnUnlock;
    i_ShopItem.PunchScale(1.0f, punch.Power, punch.Duration, punch.Vibration, punch.Elasticity, 0.0f);
    // Only the slots are freed here; the close button is released in OnUnlockItem, when the unlock
    // event arrives.
    SetClicksEnabled(true);
}

void Screen_Shop::SetClicksEnabled(bool i_Enabled)
{
    for (ShopItem* slot : m_ShopItems)
        i_Enabled ? slot->EnableClick() : slot->DisableClick();
}

void Screen_Shop::SetCloseInteractable(bool i_Value)
{
    if (m_CloseButton)
        m_CloseButton->SetInteractable(i_Value);
}
} // namespace KestruneSDKSlim
