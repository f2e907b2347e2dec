#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/ui/menus/MenuScreenBase.h"

namespace Engine
{
class Image;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton_FadeAnim;
class ExtendedButton_RV;
class Scaler;

// The offer to continue a lost level for a reward video, open for TimeToAllowRevive seconds: the
// circle empties and the whole seconds left count down. A watched video resumes the level;
// declining, or letting the time run out, loses it for good. Only the first answer counts.
class Screen_LevelFailedwithRevive : public MenuScreenBase
{
public:
    static constexpr const char* k_LevelIdName = "Level ID";
    static constexpr const char* k_CircleName = "RV Circle";
    static constexpr const char* k_ReviveTimeName = "Revive Time";
    static constexpr const char* k_ReviveButtonName = "Revive Button";
    static constexpr const char* k_NoThanksName = "No Thanks Button";
    static constexpr const char* k_Placement = "LevelFailedRevive_ReviveRV";

    void SetRefs() override;

    // Whole seconds shown for i_SecondsLeft: the time left rounded up.
    static int ShownSeconds(float i_SecondsLeft);

    Engine::Text* LevelNumber() const { return m_LevelNumber; }
    Engine::Image* Circle() const { return m_RVCircle; }
    Engine::Text* ReviveTime() const { return m_ReviveTime; }
    Scaler* ReviveTimeScaler() const { return m_ReviveTimeScaler; }
    ExtendedButton_RV* ReviveButton() const { return m_ReviveButton; }
    ExtendedButton_FadeAnim* NoThanks() const { return m_NoThanks; }
    float SecondsLeft() const { return m_CurrReviveDuration; }
    bool IsCountingDown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowTimeLeft(float i_SecondsLeft);
    void OnVideoResult(eRewardVideoCallResult i_Result);
    void OnRevived();
    void OnNotRevived();
    void GiveUp();

    Engine::Text* m_LevelNumber = nullptr;
    Engine::Image* m_RVCircle = nullptr;
    Engine::TweenHandle m_CircleTween;
    Engine::Text* m_ReviveTime = nullptr;
    Scaler* m_ReviveTimeScaler = nullptr;
    ExtendedButton_RV* m_ReviveButton = nullptr;
    ExtendedButton_FadeAnim* m_NoThanks = nullptr;
    float m_CurrReviveDuration = 0.0f;
    int m_ShownSeconds = 0;
    bool m_IsAnswered = false;
};
} // namespace KestruneSDKSlim
