/*
 * Runs the won-level screen from opening to game reset. SetRefs finds the widgets, OnEnable clears
 * the state of the last showing and wires the buttons, and OnScreenOpenEnd looks up the skin being
 * filled and animates the bar, or turns to the cash layout when there is none. A bar that reaches
 * 1 swaps the claim choice for the skin offer. The answers share m_IsAnswered; those that pay
 * coins end in OnClaimFinished, which closes the screen after a short delay, and the end of the
 * closing resets the game.
 */
#include "game/ui/screens/levelend/Screen_LevelCompleted.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/economy/collectables/CoinSender.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/screens/levelend/Button_ClaimMoney_RV_1.h"
#include "game/util/animators/Scaler.h"

#include <cmath>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
void ShowObject(Engine::GameObject* i_Object, bool i_Shown)
{
    if (i_Object)
        i_Object->SetActive(i_Shown);
}

// Passes null through, so a widget that was not found can go straight to ShowObject, which ignores
// it.
Engine::GameObject* ObjectOf(const Engine::Component* i_Component)
{
    return i_Component ? &i_Component->GetGameObject() : nullptr;
}

// Either pointer may be null, and both are when the object is missing; LevelEndCoins checks them
// at each use.
LevelEndCoins SendersOn(Engine::GameObject* i_Object)
{
    if (!i_Object)
        return {};
    return {i_Object->GetComponent<Collectable::CollectableSender>(),
            i_Object->GetComponent<UI::CoinSender>()};
}

void PlayBurst(Engine::UiParticleBurst* i_Burst, bool i_Play)
{
    if (!i_Burst)
        return;
    if (i_Play)
        i_Burst->Play();
    else
        i_Burst->Stop();
}
} // namespace

void Screen_LevelCompleted::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    m_TitleLevel = self.FindDescendant(k_TitleLevelName);
    m_LevelNumber = m_TitleLevel ? m_TitleLevel->GetComponentInChildren<Engine::Text>(true) : nullptr;
    m_ClaimRV = self.FindDescendantComponent<Button_ClaimMoney_RV_1>(k_ClaimButtonName);
    // The claim button's own object, so showing or hiding it takes the whole control along.
    m_ClaimButtonParent = ObjectOf(m_ClaimRV);
    m_ClaimRVExtendedButton =
        m_ClaimButtonParent ? m_ClaimButtonParent->GetComponentInChildren<ExtendedButton_RV>(true) : nullptr;
    m_NoThanksParent = self.FindDescendant(k_NoThanksName);
    m_NoThanks = m_NoThanksParent ? m_NoThanksParent->GetComponent<ExtendedButton_FadeAnim>() : nullptr;
    m_CoinSender = SendersOn(m_NoThanksParent);
    m_RewardSkinSilhouette = self.FindDescendantComponent<Engine::Image>(k_SilhouetteName);
    m_RewardSkinFill = self.FindDescendantComponent<Engine::Image>(k_FillName);
    m_RewardSkinSilhouetteComplete = self.FindDescendantComponent<Engine::Image>(k_SilhouetteCompleteName);
    m_RewardSkinFillComplete = self.FindDescendantComponent<Engine::Image>(k_FillCompleteName);
    m_FillSkinScaler = self.FindDescendantComponent<Scaler>(k_SilhouetteCompleteName);
    m_RewardCoinSender = SendersOn(self.FindDescendant(k_RewardCoinsName));
    m_TitleComplete = self.FindDescendant(k_TitleCompleteName);
    m_TitleNewSkin = self.FindDescendant(k_TitleNewSkinName);
    m_CashRoot = self.FindDescendant(k_CashRootName);
    m_SkinFillProgressRoot = self.FindDescendant(k_ProgressRootName);
    m_SkinFillCompleteRoot = self.FindDescendant(k_CompleteRootName);
    m_GetSkinButton = self.FindDescendantComponent<ExtendedButton_RV>(k_GetSkinName);
    m_LoseSkinButton = self.FindDescendantComponent<ExtendedButton_FadeAnim>(k_LoseSkinName);
    m_FillProgressionText = self.FindDescendantComponent<Engine::Text>(k_FillTextName);
    m_UnlockSkinParticles = self.FindDescendantComponent<Engine::UiParticleBurst>(k_UnlockParticlesName);
    m_UnlockSkinParticlesIdle =
        self.FindDescendantComponent<Engine::UiParticleBurst>(k_UnlockParticlesIdleName);
}

void Screen_LevelCompleted::OnEnable()
{
    MenuScreenBase::OnEnable();
    m_IsAnswered = false;
    m_FillProgression = 0.0f;
    m_CurrentItemToFill = nullptr;
    m_PreviousItemToFill = nullptr;
    // The screen can be shown again: a fill or delayed close left from the last showing would
    // otherwise draw over this one or shut it early.
    m_FillTween.Kill();
    m_CloseCall.Kill();
    // The layout first: hiding a button that is already set up would reset it.
    ShowProgressLayout();

    const GameConfig* config = GameConfig::Instance();
    // Without a config the two fading buttons get the default TweenData.
    TweenData fadeIn;
    if (config)
        fadeIn = {config->Menus.TimeToShowNoThanks, config->Menus.ShowNoThanksDuration,
                  config->Menus.ShowNoThanksEase, 1};
    // The skin video and the claim video report through the same handler.
    auto onResult = [this](eRewardVideoCallResult i_Result) { OnVideoResult(i_Result); };
    if (m_GetSkinButton)
        m_GetSkinButton->Setup(
            onResult, [this] { OnSkinReward(); }, [this] { OnButtonsOn(); }, k_Placement);
    if (m_LoseSkinButton)
        m_LoseSkinButton->Setup(fadeIn, [this] { OnLoseSkin(); });
    if (m_NoThanks)
        m_NoThanks->Setup(fadeIn, [this] { OnNoThanks(); });
    if (m_ClaimRV)
        m_ClaimRV->Set(
            k_BaseMoney, onResult, [this] { OnClaimSuccess(); }, [this] { OnButtonsOn(); },
            [this] { OnClaimFinished(); });

    // Every showing starts from the base amount, whatever was stored here before.
    m_MoneyToReceive = k_BaseMoney;
    m_CoinSender.Set(m_MoneyToReceive);
    m_RewardCoinSender.Set(k_SkinVideoMoney);
    if (m_LevelNumber)
        if (const StorageManager* storage = StorageManager::FindInstance())
            m_LevelNumber->SetText("LEVEL " + std::to_string(storage->CurrentLevel()));
    PlayConfetti();
}

void Screen_LevelCompleted::OnDestroy()
{
    // Both callbacks capture this, so they must be stopped before the screen goes away.
    m_FillTween.Kill();
    m_CloseCall.Kill();
    MenuScreenBase::OnDestroy();
}

// The starting layout, and the base of the cash one. It sets each switched object explicitly,
// shown or hidden, so it gives the same picture whichever layout was up before.
void Screen_LevelCompleted::ShowProgressLayout()
{
    ShowObject(m_TitleLevel, true);
    ShowObject(m_TitleComplete, true);
    ShowObject(m_SkinFillProgressRoot, true);
    ShowObject(m_ClaimButtonParent, true);
    ShowObject(m_NoThanksParent, true);
    ShowObject(m_TitleNewSkin, false);
    ShowObject(m_SkinFillCompleteRoot, false);
    ShowObject(m_CashRoot, false);
    ShowObject(ObjectOf(m_GetSkinButton), false);
    ShowObject(ObjectOf(m_LoseSkinButton), false);
    PlayBurst(m_UnlockSkinParticles, false);
    PlayBurst(m_UnlockSkinParticlesIdle, false);
    // Emptied here so that the full bar of an earlier showing is not seen before the new fill
    // starts.
    if (m_RewardSkinFill)
        m_RewardSkinFill->FillAmount = 0.0f;
}

// For when no skin is left to fill: the starting layout with the cash root in place of the
// progress root. Claim and no-thanks stay available.
void Screen_LevelCompleted::ShowCashLayout()
{
    ShowProgressLayout();
    ShowObject(m_SkinFillProgressRoot, false);
    ShowObject(m_CashRoot, true);
}

// The skin offer. It hides the claim and no-thanks buttons as it shows the get and lose ones, so
// only one pair of answers is on screen at a time.
void Screen_LevelCompleted::ShowCompleteLayout()
{
    ShowObject(m_TitleNewSkin, true);
    ShowObject(m_SkinFillCompleteRoot, true);
    ShowObject(ObjectOf(m_GetSkinButton), true);
    ShowObject(ObjectOf(m_LoseSkinButton), true);
    ShowObject(m_TitleLevel, false);
    ShowObject(m_TitleComplete, false);
    ShowObject(m_SkinFillProgressRoot, false);
    ShowObject(m_CashRoot, false);
    ShowObject(m_ClaimButtonParent, false);
    ShowObject(m_NoThanksParent, false);
    PlayBurst(m_UnlockSkinParticles, true);
    PlayBurst(m_UnlockSkinParticlesIdle, true);
    if (m_FillSkinScaler)
        m_FillSkinScaler->RestartAnimation();
}

// Waits for the end of the opening before it asks for the items, then sets the pictures and starts
// the bar. Until then m_FillProgression is 0 and the item pointers are null.
void Screen_LevelCompleted::OnScreenOpenEnd()
{
    MenuScreenBase::OnScreenOpenEnd();
    // The level has advanced by now: the items are those of the level just completed.
    m_CurrentItemToFill = Shop::ShopManager::GetCurrentItemToFill();
    m_PreviousItemToFill = Shop::ShopManager::GetPreviousItemToFill();
    if (!m_CurrentItemToFill)
    {
        ShowCashLayout();
        return;
    }
    // Without a picture function the images keep the sprites they have.
    if (m_RewardPicture)
    {
        const Shop::ItemData& item = *m_CurrentItemToFill;
        // The bar and the offer each have their own pair of images, so silhouette and picture are
        // both set twice.
        for (Engine::Image* image : {m_RewardSkinSilhouette, m_RewardSkinSilhouetteComplete})
            if (image)
                image->Sprite = m_RewardPicture(item, true);
        for (Engine::Image* image : {m_RewardSkinFill, m_RewardSkinFillComplete})
            if (image)
                image->Sprite = m_RewardPicture(item, false);
    }
    m_FillProgression = Shop::ShopManager::FillProgress(Shop::ShopManager::CurrentLevelNumber(),
                                                        *m_CurrentItemToFill, m_PreviousItemToFill);
    // A copy for the completion callback, so its decision rests on the value this fill was started
    // with.
    const float target = m_FillProgression;
    m_FillTween.Kill();
    // The bar climbs from 0 on each showing, not from the progress reached at the previous level.
    m_FillTween = Engine::TweenManager::Default()
                      .Value(0.0f, target, m_FillDuration, [this](float i_Value) { ShowFill(i_Value); })
                      .SetTarget(this)
                      .OnComplete(
                          [this, target]
                          {
                              // Only a full bar leads to the offer; at 0.6, say, the bar stops
                              // there and the starting layout stays.
                              if (target >= 1.0f)
                                  ShowCompleteLayout();
                          });
    // The offer is coming once the bar is full, so the claim and no-thanks buttons are locked
    // meanwhile. An answer given during the fill would close the screen before the skin could be
    // offered.
    if (target >= 1.0f)
    {
        if (m_ClaimRVExtendedButton)
            m_ClaimRVExtendedButton->SetInteractable(false);
        if (m_NoThanks)
            m_NoThanks->SetInteractable(false);
    }
}

// Called by the fill tween with each value between 0 and the target.
void Screen_LevelCompleted::ShowFill(float i_Value)
{
    if (m_RewardSkinFill)
        m_RewardSkinFill->FillAmount = i_Value;
    // Rounded down, so 100% appears only when the bar is really full: 0.375 reads 37% and 0.999
    // reads 99%.
    if (m_FillProgressionText)
        m_FillProgressionText->SetText(std::to_string(static_cast<int>(std::floor(100.0f * i_Value))) + "%");
}

// The reset waits for the end of the closing, so the game does not restart under a screen still in
// view.
void Screen_LevelCompleted::OnScreenCloseEnd()
{
    MenuScreenBase::OnScreenCloseEnd();
    if (GameManager* game = GameManager::FindInstance())
        game->ResetGame();
}

void Screen_LevelCompleted::PlayConfetti()
{
    for (Engine::UiParticleBurst* burst : m_Confetti)
        PlayBurst(burst, true);
}

// Tests and sets the flag in one step. A handler must call it before it pays or closes, and stop
// on false, or two quick taps would both count.
bool Screen_LevelCompleted::TakeAnswer()
{
    if (m_IsAnswered)
        return false;
    m_IsAnswered = true;
    return true;
}

// A successful result locks the buttons; other results change nothing here.
void Screen_LevelCompleted::OnVideoResult(eRewardVideoCallResult i_Result)
{
    if (i_Result == eRewardVideoCallResult::Success)
        SetButtonsInteractivityOff(true);
}

void Screen_LevelCompleted::OnButtonsOn()
{
    SetButtonsInteractivityOn();
}

// Sets the flag without testing it and sends no coins from this class. Closing is left to
// OnClaimFinished, which is handed to the claim button as a separate callback.
void Screen_LevelCompleted::OnClaimSuccess()
{
    m_IsAnswered = true;
    ResetButtonsState();
    PlayConfetti();
}

// The common end of the paying answers. While a close is pending a further call is dropped, so the
// delay is not restarted and Close is not scheduled twice.
void Screen_LevelCompleted::OnClaimFinished()
{
    if (m_CloseCall.IsActive())
        return;
    m_CloseCall = Engine::TweenManager::Default().DelayedCall(
        k_CloseDelaySeconds, [this] { Close(); }, true);
}

// Takes the coins without a video. If no coin can fly, Send runs OnClaimFinished before it
// returns.
void Screen_LevelCompleted::OnNoThanks()
{
    if (!TakeAnswer())
        return;
    ResetButtonsState();
    m_CoinSender.Send(m_MoneyToReceive, [this] { OnClaimFinished(); });
}

// The video for the full skin pays k_SkinVideoMoney and unlocks the item as well.
void Screen_LevelCompleted::OnSkinReward()
{
    if (!TakeAnswer())
        return;
    // The callback may run inside this call; it merely schedules the close, so the unlock below
    // still happens with the screen open.
    m_RewardCoinSender.Send(k_SkinVideoMoney, [this] { OnClaimFinished(); });
    ResetButtonsState();
    PlayConfetti();
    // Coins and confetti do not depend on the item; a missing item or shop skips the unlock alone.
    if (m_CurrentItemToFill)
        if (Shop::ShopManager* shop = Shop::ShopManager::FindInstance())
            shop->UnlockItem(*m_CurrentItemToFill);
}

// Turns the skin down: no coins are sent, so there is no flight to wait for and the screen closes
// at once.
void Screen_LevelCompleted::OnLoseSkin()
{
    if (!TakeAnswer())
        return;
    Close();
}
} // namespace KestruneSDKSlim
