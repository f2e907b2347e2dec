/*
 * Decides which unlock buttons are shown and which can be pressed, and turns presses and watched
 * videos into requests. Visibility follows the layout chosen by SetIdle and SetRV, while
 * interactivity follows the coin balance in UpdateInteractivity; the two are set separately. Tab,
 * click and select events drive the layout, and the active tab supplies the price and the coins
 * per video. Random and previewed unlocks are only announced through static events, which
 * Screen_Shop carries out. After a random request the buttons stay disabled until an unlock or a
 * win of nothing is reported back.
 */
#include "game/ui/shop/ShopButtonsController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/shop/ShopManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/shop/Screen_Shop.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/ShopTabController.h"

#include <array>
#include <string>

namespace KestruneSDKSlim
{
using Shop::eItemUnlockMethod;
using Shop::ItemData;
using Shop::ShopManager;

namespace
{
void ShowRouteButton(ExtendedButton* i_Button, bool i_Show)
{
    if (i_Button)
        i_Button->GetGameObject().SetActive(i_Show);
}

void SetRouteInteractable(ExtendedButton* i_Button, bool i_Value)
{
    if (i_Button)
        i_Button->SetInteractable(i_Value);
}

// RV buttons follow the video's availability when made interactable.
void SetRouteInteractable(ExtendedButton_RV* i_Button, bool i_Value)
{
    if (i_Button)
        i_Button->SetInteractable(i_Value);
}

bool IsSameItem(const ItemData* i_A, const ItemData& i_B)
{
    // Items are compared by type and index rather than by address, and a null first item matches
    // nothing.
    return i_A != nullptr && i_A->ItemType == i_B.ItemType && i_A->Index == i_B.Index;
}
} // namespace

void ShopButtonsController::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_CoinSender = self.GetComponentInChildren<Collectable::CollectableSender>(true);
    m_LoseFocusButton = self.FindDescendantComponent<ExtendedButton>(k_LoseFocusButtonName);
    m_RVCashButton = self.FindDescendantComponent<ExtendedButton_RV>(k_RVCashButtonName);
    m_RVUnlockRandomButton = self.FindDescendantComponent<ExtendedButton_RV>(k_RVUnlockRandomButtonName);
    m_UnlockCashRandomButton = self.FindDescendantComponent<ExtendedButton>(k_UnlockCashRandomButtonName);
    m_RVUnlockButton = self.FindDescendantComponent<ExtendedButton_RV>(k_RVUnlockButtonName);
    // The text is searched for under the cash button only, so without that button there is no text
    // either.
    m_RVCashText = m_RVCashButton ? m_RVCashButton->GetGameObject().FindDescendantComponent<Engine::Text>(k_RVCashTextName)
                                  : nullptr;
    m_RandomSkinCostText = self.FindDescendantComponent<Engine::Text>(k_RandomSkinCostTextName);
    // The layouts hide and show these buttons; hiding one must not drop its callbacks. They are
    // reset here when the controller goes.
    for (ExtendedButton* button : RouteButtons())
        if (button)
            button->ResetOnDisable = false;
    // Their interactivity after a watched video is the controller's to decide.
    for (ExtendedButton_RV* button : {m_RVCashButton, m_RVUnlockRandomButton, m_RVUnlockButton})
        if (button)
            button->DisableButtonAfterAdShown = false;
    m_HasRefs = true;
}

void ShopButtonsController::Awake()
{
    if (!m_HasRefs)
        SetRefs();
}

void ShopButtonsController::OnEnable()
{
    m_SelectionToken =
        ShopTabController::OnSelectionChanged().Subscribe([this](ShopTab& i_Tab) { OnSelectionChanged(i_Tab); });
    // Forgetting the last item on opening keeps the first tap of a new visit from counting as a
    // second tap that ends a preview.
    m_OpenToken = ShopManager::OnShopOpen().Subscribe([this](Shop::eItemType) { m_PreviousSelectedItem = nullptr; });
    m_SelectToken = ShopManager::OnSelectItem().Subscribe([this](const ItemData& i_Item) { OnSelectItem(i_Item); });
    m_ClickToken = ShopManager::OnClickItem().Subscribe([this](const ItemData& i_Item) { OnClickItem(i_Item); });
    // An unlock can change both the balance and what is left to win, so the buttons are worked out
    // afresh.
    m_UnlockToken = ShopManager::OnUnlockItem().Subscribe([this](const ItemData&) { UpdateInteractivity(); });
    m_WonNothingToken = Screen_Shop::OnRandomUnlockWonNothing().Subscribe([this] { UpdateInteractivity(); });

    if (m_LoseFocusButton)
        m_LoseFocusButton->Setup([this] { SetIdle(); });
    if (m_UnlockCashRandomButton)
        m_UnlockCashRandomButton->Setup([this] { OnCashRandom(); });
    if (m_RVUnlockRandomButton)
        m_RVUnlockRandomButton->Setup({},
                                      [this]
                                      {
                                          // The buttons are disabled before the event goes out, so
                                          // that anything a listener enables again during the call
                                          // is not overwritten afterwards.
                                          DisableButtons();
                                          s_OnUnlockRandomItem.Raise(eRandomUnlockRoute::Video);
                                      },
                                      {}, k_VideoPlacement);
    if (m_RVCashButton)
        m_RVCashButton->Setup({}, [this] { OnRVCashWatched(); }, {}, k_VideoPlacement);
    if (m_RVUnlockButton)
        m_RVUnlockButton->Setup({},
                                [this]
                                {
                                    DisableButtons();
                                    s_OnUnlockSelectedItem.Raise();
                                    UpdateInteractivity();
                                },
                                [this] { UpdateInteractivity(); }, k_VideoPlacement);
}

void ShopButtonsController::OnDisable()
{
    ShopTabController::OnSelectionChanged().Unsubscribe(m_SelectionToken);
    ShopManager::OnShopOpen().Unsubscribe(m_OpenToken);
    ShopManager::OnSelectItem().Unsubscribe(m_SelectToken);
    ShopManager::OnClickItem().Unsubscribe(m_ClickToken);
    ShopManager::OnUnlockItem().Unsubscribe(m_UnlockToken);
    Screen_Shop::OnRandomUnlockWonNothing().Unsubscribe(m_WonNothingToken);
    // ResetOnDisable was turned off in SetRefs, so the callbacks that capture this controller have
    // to be cleared by hand here.
    for (ExtendedButton* button : RouteButtons())
        if (button)
            button->ResetState();
}

std::array<ExtendedButton*, 5> ShopButtonsController::RouteButtons() const
{
    return {m_LoseFocusButton, m_UnlockCashRandomButton, m_RVCashButton, m_RVUnlockRandomButton, m_RVUnlockButton};
}

int ShopButtonsController::RandomSkinCost() const
{
    const Shop::UniqueTabData* tab = m_ActiveShopTab ? m_ActiveShopTab->TabData() : nullptr;
    // Zero stands for no tab as well as for a tab without a price.
    return tab ? tab->RandomSkinCost : 0;
}

int ShopButtonsController::CashPerRV() const
{
    const Shop::UniqueTabData* tab = m_ActiveShopTab ? m_ActiveShopTab->TabData() : nullptr;
    return tab ? tab->CashPerRV() : 0;
}

void ShopButtonsController::OnSelectionChanged(ShopTab& i_Tab)
{
    // The tab is stored first because the price, the coins per video and the check for something
    // left to win all read it.
    m_ActiveShopTab = &i_Tab;
    if (m_CoinSender)
        m_CoinSender->Set(CashPerRV());
    if (m_RVCashText)
        m_RVCashText->SetText(std::to_string(CashPerRV()));
    if (m_RandomSkinCostText)
        m_RandomSkinCostText->SetText(std::to_string(RandomSkinCost()));
    SetIdle();
    UpdateInteractivity();
}

void ShopButtonsController::OnSelectItem(const ItemData& i_Item)
{
    if (!m_ActiveShopTab)
        return;
    // An item that is locked and not unlocked by videos leaves the layout as it is. Tapping one
    // WatchAD item three times gives the preview, then idle, then the preview again, since the
    // state is Idle by the third tap.
    if (i_Item.IsUnlocked())
        SetIdle();
    else if (i_Item.UnlockMethod == eItemUnlockMethod::WatchAD)
    {
        // A second tap on the previewed item ends the preview.
        if (IsSameItem(m_PreviousSelectedItem, i_Item) && m_State == eState::RV)
            SetIdle();
        else
            SetRV();
    }
    m_PreviousSelectedItem = &i_Item;
}

void ShopButtonsController::OnClickItem(const ItemData& i_Item)
{
    if (i_Item.IsUnlocked())
        return;
    // These are the locked items that cannot be previewed, so tapping one closes any open preview.
    // With the player at level 4, an item requiring level 5 goes idle here; at level 5 it is left
    // for OnSelectItem to handle.
    if (i_Item.UnlockMethod == eItemUnlockMethod::Random)
        SetIdle();
    else if (i_Item.RequiredLevel > ShopManager::CurrentLevelNumber())
        SetIdle();
}

void ShopButtonsController::OnCashRandom()
{
    // The balance is checked first: too few coins start nothing.
    if (ShopManager::CoinsAmount() < RandomSkinCost())
        return;
    DisableButtons();
    s_OnUnlockRandomItem.Raise(eRandomUnlockRoute::Coins);
}

void ShopButtonsController::OnRVCashWatched()
{
    DisableButtons();
    // The amount is read now for the direct payment below; the sender was given its amount when
    // the tab was selected.
    const int coins = CashPerRV();
    // The coins may land after this controller is gone, so the callback holds a handle and checks
    // it instead of capturing this.
    const Engine::Handle<ShopButtonsController> self(this);
    const auto landed = [self]
    {
        if (ShopButtonsController* controller = self.Get())
            controller->UpdateInteractivity();
    };
    if (m_CoinSender && m_CoinSender->Send(landed))
        return;
    // Nowhere to fly to: the video was watched, so the coins are paid at once.
    Collectable::CollectableStorage::AddCoins(coins);
    UpdateInteractivity();
}

void ShopButtonsController::SetIdle()
{
    m_State = eState::Idle;
    // A tab that pays no coins per video offers the random unlock for a video in the same place,
    // so just one of the two is shown.
    const bool givesCoins = CashPerRV() != 0;
    ShowRouteButton(m_RVCashButton, givesCoins);
    ShowRouteButton(m_RVUnlockRandomButton, !givesCoins);
    ShowRouteButton(m_UnlockCashRandomButton, true);
    ShowRouteButton(m_RVUnlockButton, false);
    // This runs after the buttons are shown because it only ever hides them; called earlier, its
    // result would be undone.
    HideRandomRoutesWhenNothingToWin();
    if (ShopManager* shop = ShopManager::Instance())
        shop->ResetSelection();
}

void ShopButtonsController::SetRV()
{
    m_State = eState::RV;
    ShowRouteButton(m_RVCashButton, false);
    ShowRouteButton(m_RVUnlockRandomButton, false);
    ShowRouteButton(m_UnlockCashRandomButton, false);
    ShowRouteButton(m_RVUnlockButton, true);
    HideRandomRoutesWhenNothingToWin();
}

void ShopButtonsController::UpdateInteractivity()
{
    const int coins = ShopManager::CoinsAmount();
    const int cost = RandomSkinCost();
    // The two coin buttons are opposites. At a cost of 500, a balance of 499 enables the video for
    // coins and 500 enables the purchase instead.
    SetRouteInteractable(m_RVCashButton, coins < cost);
    SetRouteInteractable(m_RVUnlockRandomButton, true);
    SetRouteInteractable(m_UnlockCashRandomButton, coins >= cost);
    SetRouteInteractable(m_RVUnlockButton, true);
    HideRandomRoutesWhenNothingToWin();
}

void ShopButtonsController::DisableButtons()
{
    SetRouteInteractable(m_RVCashButton, false);
    SetRouteInteractable(m_RVUnlockRandomButton, false);
    SetRouteInteractable(m_UnlockCashRandomButton, false);
    // Ending the preview state here means a later tap on the same WatchAD item opens its preview
    // rather than closing it.
    m_State = eState::Idle;
    HideRandomRoutesWhenNothingToWin();
}

void ShopButtonsController::HideRandomRoutesWhenNothingToWin()
{
    // Having no active tab counts as nothing to win. When something is left, the buttons are not
    // shown here; that is left to SetIdle.
    if (m_ActiveShopTab && m_ActiveShopTab->HasRandomUnlockEligibleItem())
        return;
    ShowRouteButton(m_RVCashButton, false);
    ShowRouteButton(m_RVUnlockRandomButton, false);
    ShowRouteButton(m_UnlockCashRandomButton, false);
}
} // namespace KestruneSDKSlim
