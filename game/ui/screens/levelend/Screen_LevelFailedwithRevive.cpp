/*
 * Runs the timed revive offer. OnEnable starts one tween whose value is the seconds left; it
 * drives the circle and the number and, on reaching zero, gives up. A successful video result
 * pauses it, after which OnRevived continues the level or OnNotRevived lets the count go on.
 * OnRevived and GiveUp both set m_IsAnswered before they act, so whichever comes first shuts out
 * the other.
 */
#include "game/ui/screens/levelend/Screen_LevelFailedwithRevive.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/util/animators/Scaler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
// The shortest decimal form: 10 reads "10", 7.5 reads "7.5".
std::string ShortestNumber(float i_Value)
{
    char text[32];
    // %g drops trailing zeros and keeps at most six significant digits.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(i_Value));
    return text;
}

// Without a config the offer lasts 0 seconds.
float ReviveSeconds()
{
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Menus.TimeToAllowRevive : 0.0f;
}
} // namespace

void Screen_LevelFailedwithRevive::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    m_LevelNumber = self.FindDescendantComponent<Engine::Text>(k_LevelIdName);
    m_RVCircle = self.FindDescendantComponent<Engine::Image>(k_CircleName);
    m_ReviveTime = self.FindDescendantComponent<Engine::Text>(k_ReviveTimeName);
    // The scaler sits on an object of the same name as the number, so the digits themselves pulse.
    m_ReviveTimeScaler = self.FindDescendantComponent<Scaler>(k_ReviveTimeName);
    m_ReviveButton = self.FindDescendantComponent<ExtendedButton_RV>(k_ReviveButtonName);
    m_NoThanks = self.FindDescendantComponent<ExtendedButton_FadeAnim>(k_NoThanksName);
}

// 2.1 shows 3 and 0.2 still shows 1, so 0 appears only when no time is left; negative input also
// gives 0.
int Screen_LevelFailedwithRevive::ShownSeconds(float i_SecondsLeft)
{
    return static_cast<int>(std::ceil(std::max(i_SecondsLeft, 0.0f)));
}

// A count paused for a video is still active but not playing, so it reads as false.
bool Screen_LevelFailedwithRevive::IsCountingDown() const
{
    return m_CircleTween.IsActive() && m_CircleTween.IsPlaying();
}

void Screen_LevelFailedwithRevive::OnEnable()
{
    MenuScreenBase::OnEnable();
    m_IsAnswered = false;
    const GameConfig* config = GameConfig::Instance();
    if (m_ReviveButton)
        m_ReviveButton->Setup([this](eRewardVideoCallResult i_Result) { OnVideoResult(i_Result); },
                              [this] { OnRevived(); }, [this] { OnNotRevived(); }, k_Placement);
    // Needs the config for its fade; without one this button is not set up.
    if (m_NoThanks && config)
        m_NoThanks->Setup(TweenData{config->Menus.TimeToShowNoThanks, config->Menus.ShowNoThanksDuration,
                                    config->Menus.ShowNoThanksEase, 1},
                          [this] { GiveUp(); });

    const float total = ReviveSeconds();
    m_CurrReviveDuration = total;
    if (m_RVCircle)
        m_RVCircle->FillAmount = 1.0f;
    if (m_ReviveTime)
        m_ReviveTime->SetText(ShortestNumber(total));
    // A count left from an earlier showing must not run beside the new one and end it.
    m_CircleTween.Kill();
    // Value and duration are both total, and the ease is linear, so the tweened value is the real
    // number of seconds left.
    m_CircleTween = Engine::TweenManager::Default()
                        .Value(total, 0.0f, total, [this](float i_Left) { ShowTimeLeft(i_Left); })
                        .SetEase(Engine::eEase::Linear)
                        .SetTarget(this)
                        .OnComplete([this] { GiveUp(); });

    if (m_LevelNumber)
        if (const StorageManager* storage = StorageManager::FindInstance())
            m_LevelNumber->SetText("LEVEL " + std::to_string(storage->CurrentLevel()));
}

void Screen_LevelFailedwithRevive::OnDisable()
{
    // Hidden, the offer is over: no count-down may end it later.
    m_CircleTween.Kill();
    MenuScreenBase::OnDisable();
}

void Screen_LevelFailedwithRevive::OnDestroy()
{
    m_CircleTween.Kill();
    MenuScreenBase::OnDestroy();
}

void Screen_LevelFailedwithRevive::ShowTimeLeft(float i_SecondsLeft)
{
    m_CurrReviveDuration = i_SecondsLeft;
    const float total = ReviveSeconds();
    // With 10 seconds in all, 7.5 left fills 0.75 of the circle. The test keeps a zero total from
    // dividing by zero.
    if (m_RVCircle)
        m_RVCircle->FillAmount = total > 0.0f ? i_SecondsLeft / total : 0.0f;
    if (!m_ReviveTime)
        return;
    const std::string text = std::to_string(ShownSeconds(i_SecondsLeft));
    // Called at each tween step, yet the pulse restarts only when the number changes: 9.9 and 9.1
    // both read 10.
    if (text == m_ReviveTime->GetText())
        return;
    m_ReviveTime->SetText(text);
    if (m_ReviveTimeScaler)
        m_ReviveTimeScaler->RestartAnimation();
}

// Pauses the count so that it cannot run out while the outcome of the video is pending.
void Screen_LevelFailedwithRevive::OnVideoResult(eRewardVideoCallResult i_Result)
{
    if (i_Result != eRewardVideoCallResult::Success)
        return;
    SetButtonsInteractivityOff(true);
    m_CircleTween.Pause();
}

void Screen_LevelFailedwithRevive::OnRevived()
{
    if (m_IsAnswered)
        return;
    m_IsAnswered = true;
    m_CircleTween.Kill();
    if (GameManager* game = GameManager::FindInstance())
        game->LevelContinue();
    Close();
}

void Screen_LevelFailedwithRevive::OnNotRevived()
{
    if (m_IsAnswered)
        return;
    // Goes on from where it was paused, so a failed video does not win a fresh count.
    m_CircleTween.Play();
    SetButtonsInteractivityOn();
}

// Shared by the no-thanks button and the end of the count.
void Screen_LevelFailedwithRevive::GiveUp()
{
    if (m_IsAnswered)
        return;
    // Set before GameOver, so an answer arriving during that call is ignored.
    m_IsAnswered = true;
    ResetButtonsState();
    if (GameManager* game = GameManager::FindInstance())
        game->GameOver(true);
    m_CircleTween.Kill();
    Close();
}
} // namespace KestruneSDKSlim
