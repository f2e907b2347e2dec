/*
 * Declares the won-level screen: the object names it looks up, the amounts it pays, its scene-set
 * inputs and the state of one showing. The widget pointers are filled by SetRefs from the screen's
 * own descendants and are not owned; one that stays null switches off its part of the screen and
 * no more. The item pointers, the fill target, the answer flag and the two tweens belong to a
 * single showing and are cleared when the screen is enabled. Outside code reads the widgets and
 * state through const getters.
 */
#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/ui/menus/MenuScreenBase.h"
#include "game/ui/screens/levelend/LevelEndCoins.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
class GameObject;
class Image;
class Text;
class UiParticleBurst;
struct UiSprite;
} // namespace Engine

namespace KestruneSDKSlim
{
class Button_ClaimMoney_RV_1;
class ExtendedButton_FadeAnim;
class ExtendedButton_RV;
class Scaler;
namespace Shop
{
struct ItemData;
}

// The screen after a won level: the base coins, multiplied by a reward video or taken as they are,
// and the bar toward the next skin, which offers the skin for a video once it is full. Whichever
// answer comes first is the only one paid; the screen then closes and the game resets.
class Screen_LevelCompleted : public MenuScreenBase
{
public:
    // The names below are the keys for the lookups in SetRefs; renaming an object in the scene
    // without changing its constant leaves that widget unfound.
    static constexpr const char* k_TitleLevelName = "Title Level";
    static constexpr const char* k_ClaimButtonName = "Claim RV Button";
    static constexpr const char* k_NoThanksName = "No Thanks Button";
    static constexpr const char* k_SilhouetteName = "Reward Skin Silhouette";
    static constexpr const char* k_FillName = "Reward Skin Fill";
    // Looked up twice, for the Image and for the Scaler on the object of this name.
    static constexpr const char* k_SilhouetteCompleteName = "Reward Skin Silhouette Complete";
    static constexpr const char* k_FillCompleteName = "Reward Skin Fill Complete";
    static constexpr const char* k_RewardCoinsName = "Reward Coins";
    static constexpr const char* k_TitleCompleteName = "Title Complete";
    static constexpr const char* k_TitleNewSkinName = "Title New Skin";
    static constexpr const char* k_CashRootName = "Cash Root";
    static constexpr const char* k_ProgressRootName = "Skin Fill Progress Root";
    static constexpr const char* k_CompleteRootName = "Skin Fill Complete Root";
    static constexpr const char* k_GetSkinName = "Get Skin Button";
    static constexpr const char* k_LoseSkinName = "Lose Skin Button";
    static constexpr const char* k_FillTextName = "Fill Progression Text";
    static constexpr const char* k_UnlockParticlesName = "Unlock Skin Particles";
    static constexpr const char* k_UnlockParticlesIdleName = "Unlock Skin Particles Idle";
    // Passed to the setup of the get-skin button; the claim button is set up without it.
    static constexpr const char* k_Placement = "LevelCompleted_ClaimRV";
    static constexpr int k_BaseMoney = 90;
    // Follows the base amount: 2 * 90 = 180 coins.
    static constexpr int k_SkinVideoMoney = 2 * k_BaseMoney;
    // Counted from the moment the coins have landed, or from the answer itself when none could
    // fly.
    static constexpr float k_CloseDelaySeconds = 0.5f;

    // The picture of an item's reward, or its silhouette; scene-set.
    using RewardPicture =
        std::function<std::shared_ptr<const Engine::UiSprite>(const Shop::ItemData&, bool i_Silhouette)>;

    // What no-thanks pays. OnEnable sets it back to k_BaseMoney, so a value written before the
    // screen is shown does not last.
    int m_MoneyToReceive = k_BaseMoney;
    // Null entries are skipped when the confetti plays.
    std::vector<Engine::UiParticleBurst*> m_Confetti; // scene-set
    // Seconds the bar takes to reach its target, however far that is: a fill to 0.2 lasts as long
    // as one to 1.
    float m_FillDuration = 1.0f;                      // scene-set
    // May be left empty; the sprites are then not touched.
    RewardPicture m_RewardPicture;                    // scene-set

    // Has to run before the screen is enabled, since OnEnable sets up only the buttons already
    // found.
    void SetRefs() override;

    Engine::Text* LevelNumber() const { return m_LevelNumber; }
    Button_ClaimMoney_RV_1* ClaimControl() const { return m_ClaimRV; }
    ExtendedButton_RV* ClaimVideoButton() const { return m_ClaimRVExtendedButton; }
    ExtendedButton_FadeAnim* NoThanks() const { return m_NoThanks; }
    ExtendedButton_RV* GetSkinButton() const { return m_GetSkinButton; }
    ExtendedButton_FadeAnim* LoseSkinButton() const { return m_LoseSkinButton; }
    Engine::Image* RewardSkinFill() const { return m_RewardSkinFill; }
    Engine::Text* FillProgressionText() const { return m_FillProgressionText; }
    const LevelEndCoins& NoThanksCoins() const { return m_CoinSender; }
    const LevelEndCoins& RewardCoins() const { return m_RewardCoinSender; }
    Engine::GameObject* CashRoot() const { return m_CashRoot; }
    Engine::GameObject* ProgressRoot() const { return m_SkinFillProgressRoot; }
    Engine::GameObject* CompleteRoot() const { return m_SkinFillCompleteRoot; }
    Engine::GameObject* TitleNewSkin() const { return m_TitleNewSkin; }
    // The target fill of this opening (0 until the opening fade ended).
    float FillProgression() const { return m_FillProgression; }
    // Null before the opening has ended, and afterwards too when there is no skin to fill.
    const Shop::ItemData* CurrentItemToFill() const { return m_CurrentItemToFill; }
    // An answer has been taken; later ones are ignored until the next opening.
    bool IsAnswered() const { return m_IsAnswered; }

protected:
    // Lays out the screen before it sets up the buttons; that order must be kept.
    void OnEnable() override;
    void OnDestroy() override;
    void OnScreenOpenEnd() override;
    void OnScreenCloseEnd() override;

private:
    void ShowProgressLayout();
    void ShowCashLayout();
    void ShowCompleteLayout();
    // Draws one step of the bar and its percentage; i_Value is a fraction, with 1 as full.
    void ShowFill(float i_Value);
    void PlayConfetti();

    void OnVideoResult(eRewardVideoCallResult i_Result);
    void OnButtonsOn();
    void OnClaimSuccess();
    // Serves the claim, no-thanks and skin answers alike; repeated calls are harmless while the
    // close is pending.
    void OnClaimFinished();
    void OnNoThanks();
    void OnSkinReward();
    void OnLoseSkin();
    // True the first time only: the answer that wins.
    bool TakeAnswer();

    Engine::Text* m_LevelNumber = nullptr;
    Button_ClaimMoney_RV_1* m_ClaimRV = nullptr;
    ExtendedButton_RV* m_ClaimRVExtendedButton = nullptr;
    ExtendedButton_FadeAnim* m_NoThanks = nullptr;
    // Sits on the no-thanks object and pays m_MoneyToReceive.
    LevelEndCoins m_CoinSender;
    Engine::Image* m_RewardSkinSilhouette = nullptr;
    Engine::Image* m_RewardSkinFill = nullptr;
    Engine::Image* m_RewardSkinSilhouetteComplete = nullptr;
    Engine::Image* m_RewardSkinFillComplete = nullptr;
    // Sits on the reward-coins object and pays for the skin video.
    LevelEndCoins m_RewardCoinSender;
    Engine::GameObject* m_TitleLevel = nullptr;
    Engine::GameObject* m_TitleComplete = nullptr;
    Engine::GameObject* m_TitleNewSkin = nullptr;
    Engine::GameObject* m_CashRoot = nullptr;
    Engine::GameObject* m_SkinFillProgressRoot = nullptr;
    Engine::GameObject* m_SkinFillCompleteRoot = nullptr;
    ExtendedButton_RV* m_GetSkinButton = nullptr;
    ExtendedButton_FadeAnim* m_LoseSkinButton = nullptr;
    // The object that carries m_ClaimRV itself, not the one above it.
    Engine::GameObject* m_ClaimButtonParent = nullptr;
    Engine::GameObject* m_NoThanksParent = nullptr;
    Engine::Text* m_FillProgressionText = nullptr;
    Scaler* m_FillSkinScaler = nullptr;
    Engine::UiParticleBurst* m_UnlockSkinParticles = nullptr;
    Engine::UiParticleBurst* m_UnlockSkinParticlesIdle = nullptr;
    // The value the bar is heading for, not the one drawn at the moment.
    float m_FillProgression = 0.0f;
    const Shop::ItemData* m_CurrentItemToFill = nullptr;
    // Handed to FillProgress along with the current item; it may be null.
    const Shop::ItemData* m_PreviousItemToFill = nullptr;
    bool m_IsAnswered = false;
    // Kept so that a new showing or the destruction of the screen can stop the fill.
    Engine::TweenHandle m_FillTween;
    // Active from the end of the payment until the screen closes; OnClaimFinished uses that to
    // tell whether a close is already due.
    Engine::TweenHandle m_CloseCall;
};
} // namespace KestruneSDKSlim
