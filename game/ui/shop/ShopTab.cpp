/*
 * Ties a tab to one rarity of the active catalogue. Initialize collects and sorts the item
 * pointers; caption, colours and dot are then read through TabData. Activate and Deactivate both
 * end in SetLook, which writes the colours at once or tweens them. Unlock and currency events lead
 * to UpdateNotification, which raises its own event only when the dot's state changes. Before
 * Initialize has run, taps and those events have no effect.
 */
#include "game/ui/shop/ShopTab.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/ui/buttons/ExtendedButton.h"

#include <algorithm>

namespace KestruneSDKSlim
{
using Shop::ItemData;
using Shop::ShopManager;

const Shop::UniqueTabData* ShopTab::TabData() const
{
    // Looked up anew at each call, so the result follows the active shop; without a manager it is
    // null, which callers must check.
    const ShopManager* shop = ShopManager::Instance();
    return shop ? ShopManager::GetTab(shop->ActiveShop(), TabRarity) : nullptr;
}

void ShopTab::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_TabText = self.GetComponentInChildren<Engine::Text>(true);
    m_TabPanel = self.GetComponent<Engine::Image>();
    m_TabButton = self.GetComponent<ExtendedButton>();
    m_Notification = self.FindDescendant(k_NotificationName);
    m_HasRefs = true;
}

void ShopTab::Awake()
{
    if (!m_HasRefs)
        SetRefs();
}

void ShopTab::OnEnable()
{
    if (m_TabButton)
        m_TabButton->Setup(
            [this]
            {
                if (m_IsInitialized)
                    s_OnSelect.Raise(*this);
            });
    // These handlers capture this, so each token has to be given back in OnDisable.
    m_UnlockToken = ShopManager::OnUnlockItem().Subscribe([this](const ItemData&) { UpdateNotification(); });
    m_CoinsToken = Collectable::CollectableStorage::OnCoinsAmountChanged().Subscribe([this](int) { UpdateNotification(); });
    // With collectables on, the coin balance is the Coin collectable and speaks through its own event.
    m_CollectableToken = Collectable::CollectableStorage::OnCollectableAmountChanged().Subscribe(
        [this](Collectable::eCollectableType i_Type, int, int)
        {
            if (i_Type == Collectable::eCollectableType::Coin && GameConfig::Required().HUD.IsUseCollectables)
                UpdateNotification();
        });
}

void ShopTab::OnDisable()
{
    ShopManager::OnUnlockItem().Unsubscribe(m_UnlockToken);
    Collectable::CollectableStorage::OnCoinsAmountChanged().Unsubscribe(m_CoinsToken);
    Collectable::CollectableStorage::OnCollectableAmountChanged().Unsubscribe(m_CollectableToken);
}

void ShopTab::OnDestroy()
{
    // The colour tweens hold raw pointers to the label and panel; they must not go on writing once
    // the tab is gone.
    Engine::TweenManager::Default().Kill(this);
}

void ShopTab::Initialize(Shop::eItemRarity i_TabRarity)
{
    TabRarity = i_TabRarity;
    Items.clear();
    if (const ShopManager* shop = ShopManager::Instance())
    {
        // The catalogue's own entries, so whoever hears of one may keep it.
        const std::vector<ItemData>& all = ShopManager::GetItems(shop->ActiveShop());
        // Index is used as the position in the full list. An entry outside it, such as -1, or 12
        // in a list of 12, is left out.
        for (const ItemData& item : ShopManager::GetItemsByRarity(shop->ActiveShop(), i_TabRarity))
            if (item.Index >= 0 && static_cast<size_t>(item.Index) < all.size())
                Items.push_back(&all[static_cast<size_t>(item.Index)]);
        // Stable, so items with equal Order keep the sequence in which the rarity lookup gave
        // them.
        std::stable_sort(Items.begin(), Items.end(),
                         [](const ItemData* i_A, const ItemData* i_B) { return i_A->Order < i_B->Order; });
    }
    if (m_TabText)
        if (const Shop::UniqueTabData* tab = TabData())
            m_TabText->SetText(tab->Label);
    // Must be set before UpdateNotification below, which returns at once while it is false.
    m_IsInitialized = true;
    // Forced, so a tab reused for another rarity takes its colours.
    IsActive = true;
    Deactivate(false);
    UpdateNotification();
    if (m_TabButton)
        m_TabButton->SetInteractable(true);
}

void ShopTab::Activate(bool i_IsAnimate)
{
    // An animated call on a tab that is already active is dropped, so its tween does not restart;
    // an unanimated call always rewrites the colours.
    if (i_IsAnimate && IsActive)
        return;
    SetLook(true, i_IsAnimate);
}

void ShopTab::Deactivate(bool i_IsAnimate)
{
    if (i_IsAnimate && !IsActive)
        return;
    SetLook(false, i_IsAnimate);
}

void ShopTab::SetLook(bool i_IsActive, bool i_IsAnimate)
{
    // Stored before the settings are looked up, so the state changes even when there are no
    // colours to show.
    IsActive = i_IsActive;
    const Shop::UniqueTabData* tab = TabData();
    if (!tab)
        return;
    const Shop::ColorsData& colors = tab->Colors;
    const Engine::Color text = i_IsActive ? colors.TextActiveColor : colors.TextInactiveColor;
    const Engine::Color panel = i_IsActive ? colors.PanelActiveColor : colors.PanelInactiveColor;
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // A quick switch back may find the previous fade still running; two tweens would then write
    // the same tint.
    tweens.Kill(this);
    if (!i_IsAnimate)
    {
        if (m_TabText)
            m_TabText->Tint = text;
        if (m_TabPanel)
            m_TabPanel->Tint = panel;
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    const Shop::ShopData* data = shop ? ShopManager::GetShopData(shop->ActiveShop()) : nullptr;
    if (!data)
        return;
    const Shop::TweenParameters& look = i_IsActive ? data->ShopTabData().TabAnimationData.ActivateColor
                                                   : data->ShopTabData().TabAnimationData.DeactivateColor;
    // The tab is the tweens' target, which is how the Kill above and the one in OnDestroy reach
    // both of them.
    if (Engine::Text* label = m_TabText)
        tweens.To([label] { return label->Tint; }, [label](Engine::Color i_Color) { label->Tint = i_Color; }, text,
                  look.Duration)
            .SetEase(look.Ease)
            .SetTarget(this);
    if (Engine::Image* image = m_TabPanel)
        tweens.To([image] { return image->Tint; }, [image](Engine::Color i_Color) { image->Tint = i_Color; }, panel,
                  look.Duration)
            .SetEase(look.Ease)
            .SetTarget(this);
}

bool ShopTab::HasRandomUnlockEligibleItem() const
{
    return std::any_of(Items.begin(), Items.end(),
                       [](const ItemData* i_Item) { return ShopManager::IsRandomUnlockEligible(*i_Item); });
}

bool ShopTab::IsNotificationShown() const
{
    return m_Notification != nullptr && m_Notification->ActiveSelf();
}

void ShopTab::UpdateNotification()
{
    if (!m_IsInitialized)
        return;
    // The price is inclusive: at a cost of 500, 500 coins show the dot and 499 do not.
    const Shop::UniqueTabData* tab = TabData();
    const bool show =
        tab != nullptr && HasRandomUnlockEligibleItem() && ShopManager::CoinsAmount() >= tab->RandomSkinCost;
    // Compared with the dot's real state; a tab without a dot object falls back on the stored
    // flag, so changes are still announced.
    const bool wasShown = m_Notification ? m_Notification->ActiveSelf() : IsShowNotification;
    // Written before the event is raised, because ShopTabController reads this flag in its
    // handler.
    IsShowNotification = show;
    if (show == wasShown)
        return;
    if (m_Notification)
        m_Notification->SetActive(show);
    s_OnNotificationStateChanged.Raise(*this);
}
} // namespace KestruneSDKSlim
