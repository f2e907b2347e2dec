/*
 * Shows one shop item in a grid slot: its picture or closed cover, badges, frames and texts, plus
 * the scale animations. Initialize binds an item or empties the slot, UpdateState derives the look
 * from the item's stored progress, and OnTap passes taps to ShopManager. The slot does not own its
 * item and holds null while empty, so the methods check for that. Appearing and punching both
 * drive the same local scale and share this slot as tween target, so starting one kills the other.
 */
#include "game/ui/shop/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/shop/ItemData.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/ui/buttons/ExtendedButton.h"

#include <string>

namespace KestruneSDKSlim
{
using Shop::eItemUnlockMethod;
using Shop::ItemData;
using Shop::ShopManager;

namespace
{
const Shop::ShopSettings& SlotSettings()
{
    return GameConfig::Required().Shop.ShopSettings;
}

void ShowSlotPart(Engine::GameObject* i_Object, bool i_Show)
{
    if (i_Object)
        i_Object->SetActive(i_Show);
}

void ShowSlotImage(Engine::Image* i_Image, bool i_Show)
{
    if (i_Image)
        i_Image->GetGameObject().SetActive(i_Show);
}

void SetSlotText(Engine::Text* i_Text, const std::string& i_Value)
{
    if (i_Text)
        i_Text->SetText(i_Value);
}
} // namespace

void ShopItem::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_BackgroundPanelImage = self.FindDescendantComponent<Engine::Image>(k_BackgroundPanelImageName);
    m_FrameSelectedImage = self.FindDescendantComponent<Engine::Image>(k_FrameSelectedImageName);
    m_FramePossibleSelectedImage = self.FindDescendantComponent<Engine::Image>(k_FramePossibleSelectedImageName);
    m_SilhouetteImage = self.FindDescendantComponent<Engine::Image>(k_SilhouetteImageName);
    m_RVButtonImage = self.FindDescendantComponent<Engine::Image>(k_RVButtonImageName);
    // The badge's image and the object that is shown or hidden are the same thing, so without the
    // image there is no root to toggle.
    m_AdsRoot = m_RVButtonImage ? &m_RVButtonImage->GetGameObject() : nullptr;
    m_RequiredLevelText = self.FindDescendantComponent<Engine::Text>(k_RequiredLevelTextName);
    m_WatchedAdsText = self.FindDescendantComponent<Engine::Text>(k_WatchedAdsTextName);
    m_MoneyRoot = self.FindDescendant(k_MoneyRootName);
    m_RequiredLevelRoot = self.FindDescendant(k_RequiredLevelRootName);
    m_Button = self.FindDescendantComponent<ExtendedButton>(k_ButtonName);
    m_OpenedImage = self.FindDescendantComponent<Engine::Image>(k_OpenedImageName);
    m_ClosedImageQuestionMark = self.FindDescendant(k_ClosedImageQuestionMarkName);
    m_ClosedImageSilhouette = self.FindDescendant(k_ClosedImageSilhouetteName);
    m_HasRefs = true;
}

void ShopItem::Awake()
{
    if (!m_HasRefs)
        SetRefs();
}

void ShopItem::OnEnable()
{
    if (m_Button)
        m_Button->Setup([this] { OnTap(); });
}

void ShopItem::OnDestroy()
{
    // The tween callbacks capture this slot and its transform, so none may run after the slot is
    // destroyed.
    Engine::TweenManager::Default().Kill(this);
}

void ShopItem::Initialize(const ItemData* i_Item, int i_ShopItemIndex)
{
    if (!i_Item)
    {
        // The running tween is ended before the slot is hidden, which puts the scale back to 1 for
        // the next item.
        Engine::TweenManager::Default().Kill(this);
        m_Item = nullptr;
        m_State = eState::None;
        GetGameObject().SetActive(false);
        return;
    }
    // UpdateState reads m_Item, so the item is set first.
    m_Item = i_Item;
    // A slot may be refilled while clicks are still blocked from an earlier unlock, so each new
    // item starts out tappable.
    EnableClick();
    GetGameObject().SetActive(true);
    UpdateState();

    const Shop::UniqueTabData* tab = ShopManager::GetTab(i_Item->ItemType, i_Item->ItemRarity);
    if (tab)
    {
        const Shop::ColorsData& colors = tab->Colors;
        if (m_RVButtonImage && SpriteLookup)
            if (auto badge = SpriteLookup(colors.RVButtonSprite))
                m_RVButtonImage->Sprite = std::move(badge);
        if (m_BackgroundPanelImage)
            m_BackgroundPanelImage->Tint = colors.ItemPanelColor;
        if (m_FrameSelectedImage)
            m_FrameSelectedImage->Tint = colors.ItemFrameColor;
        if (m_FramePossibleSelectedImage)
            m_FramePossibleSelectedImage->Tint = colors.ItemFrameColor;
        if (m_SilhouetteImage)
            m_SilhouetteImage->Tint = colors.SilhoetteColor;
    }
    if (m_OpenedImage && SpriteLookup)
        m_OpenedImage->Sprite = SpriteLookup(i_Item->ShopSprite);
    if (m_SilhouetteImage && SilhouetteLookup)
        m_SilhouetteImage->Sprite = SilhouetteLookup(i_Item->ShopSprite);
    SetSlotText(m_RequiredLevelText, "Lv " + std::to_string(i_Item->RequiredLevel));
    // Reads as watched over required, such as 2/5 after two of five videos.
    SetSlotText(m_WatchedAdsText,
                std::to_string(i_Item->WatchedAds()) + "/" + std::to_string(i_Item->RequiredAdsToWatch));
    // Appearing comes last, once the look is complete. UpdateState selects without animation, so
    // no punch is started only to be killed here.
    Appear(i_ShopItemIndex);
}

void ShopItem::Appear(int i_ShopItemIndex)
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // The kill must come before m_IsAppearing is set, because the old tween's kill callback clears
    // that flag and resets the scale.
    tweens.Kill(this);
    const Shop::ShopSettings::AppearData& appear = SlotSettings().Appear;
    m_IsAppearing = true;
    Engine::Transform& transform = GetTransform();
    tweens.Value(0.0f, 1.0f, appear.AppearDuration,
                 [&transform](float i_Scale) { transform.SetLocalScale(Engine::Vector3(i_Scale)); })
        .SetEase(appear.AppearEase)
        .SetDelay(appear.AppearDelay.Evaluate(static_cast<float>(i_ShopItemIndex)))
        .SetTarget(this)
        // Cut short by a punch or a reset, the slot stops appearing all the same.
        .OnKill(
            [this]
            {
                m_IsAppearing = false;
                GetTransform().SetLocalScale(Engine::Vector3(1.0f));
            });
}

void ShopItem::UpdateState()
{
    if (!m_Item)
        return;
    // Being unlocked wins over the unlock method, so a WatchAD item loses its ad look once it is
    // won.
    if (m_Item->IsUnlocked())
        SetState(eState::Unlocked);
    else if (m_Item->UnlockMethod == eItemUnlockMethod::WatchAD)
        SetState(eState::Ads);
    else
        SetState(eState::Locked);

    // The stored selection decides the frames here, which also clears a preview frame from an item
    // that is not selected.
    if (m_Item->IsSelected())
        Select(false, false);
    else
        Deselect();
    SetSlotText(m_WatchedAdsText,
                std::to_string(m_Item->WatchedAds()) + "/" + std::to_string(m_Item->RequiredAdsToWatch));
    // The level is shown only while it is what holds the item back.
    ShowSlotPart(m_RequiredLevelRoot, !ShopManager::IsTappable(*m_Item) && IsShownLocked());
}

void ShopItem::SetState(eState i_State)
{
    m_State = i_State;
    const bool levelPassed = m_Item && ShopManager::IsTappable(*m_Item);
    const bool offered = i_State == eState::Ads || i_State == eState::Money;
    // An unlocked item always shows its picture, whatever its level: it was won.
    const bool closed = i_State == eState::Locked || (offered && !levelPassed);
    const bool silhouettes = SlotSettings().General.IsShowLockedItemSilhouettes;
    ShowSlotImage(m_OpenedImage, i_State == eState::Unlocked || (offered && levelPassed));
    ShowSlotPart(m_ClosedImageQuestionMark, !silhouettes && closed);
    ShowSlotPart(m_ClosedImageSilhouette, silhouettes && closed);
    ShowSlotPart(m_AdsRoot, i_State == eState::Ads && levelPassed);
    ShowSlotPart(m_MoneyRoot, i_State == eState::Money);
}

void ShopItem::Select(bool i_ForcePossibleSelect, bool i_IsAnim)
{
    if (!m_Item)
        return;
    // A punch would kill the appearing tween and jump the slot to full size, so it is skipped
    // until the slot has appeared.
    if (i_IsAnim && !m_IsAppearing)
    {
        const Shop::PunchTweenParameters& punch = SlotSettings().Tweens.PunchOnSelect;
        PunchScale(1.0f, punch.Power, punch.Duration, punch.Vibration, punch.Elasticity, 0.0f);
    }
    // Both frames are set on each call, so a frame left from an earlier state cannot remain. The
    // random unlock passes i_ForcePossibleSelect to light locked items that are not unlocked by
    // videos.
    ShowSlotImage(m_FrameSelectedImage, m_Item->IsSelected());
    ShowSlotImage(m_FramePossibleSelectedImage,
                  IsShownLocked() && (i_ForcePossibleSelect || m_Item->UnlockMethod == eItemUnlockMethod::WatchAD));
}

void ShopItem::Deselect()
{
    ShowSlotImage(m_FrameSelectedImage, false);
    ShowSlotImage(m_FramePossibleSelectedImage, false);
}

Engine::TweenHandle ShopItem::PunchScale(float i_FromScale, float i_ScalePower, float i_ScaleDuration,
                                         int i_Vibration, float i_Elasticity, float i_Delay)
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // Killing the previous tween first returns the scale to 1, so quick repeated punches do not
    // build on a half-finished one.
    tweens.Kill(this);
    Engine::Transform& transform = GetTransform();
    return tweens
        .Punch([&transform] { return transform.LocalScale(); },
               [&transform](Engine::Vector3 i_Scale) { transform.SetLocalScale(i_Scale); },
               Engine::Vector3(i_ScalePower), i_ScaleDuration, i_Vibration, i_Elasticity)
        .SetDelay(i_Delay)
        .SetTarget(this)
        .OnStart([&transform, i_FromScale] { transform.SetLocalScale(Engine::Vector3(i_FromScale)); })
        .OnKill([&transform] { transform.SetLocalScale(Engine::Vector3(1.0f)); });
}

void ShopItem::OnTap()
{
    const Shop::PunchTweenParameters& punch = SlotSettings().Tweens.PunchOnSelect;
    // The punch comes before the checks, so a tap gets a visible answer even while clicks are
    // disabled.
    PunchScale(1.0f, punch.Power, punch.Duration, punch.Vibration, punch.Elasticity, 0.0f);
    if (m_isClickDisabled || !m_Item)
        return;
    ShopManager* shop = ShopManager::Instance();
    if (!shop)
        return;
    // The slot may be emptied by what the events start; keep the item itself.
    const ItemData& item = *m_Item;
    // The state is copied before ClickItem, whose listeners may refresh or empty this slot; the
    // choice below must rest on what the player tapped.
    const eState state = m_State;
    shop->ClickItem(item);
    // A locked item is clicked but not selected. An unlocked one can be selected whatever its
    // level, while an offered one must also be tappable.
    if (state == eState::Unlocked)
        shop->SelectItem(item, false);
    else if ((state == eState::Ads || state == eState::Money) && ShopManager::IsTappable(item))
        shop->SelectItem(item, true);
}
} // namespace KestruneSDKSlim
