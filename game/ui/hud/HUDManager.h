#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/managers/Singleton.h"

namespace Engine
{
class Canvas;
class CanvasGroup;
class Image;
class Text;
struct PointerEventData;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton;
class ProgressBar;

// The always-present overlay: the full-screen input area that feeds the input manager, the
// virtual joystick's visuals, the "LEVEL " title between a load and the level's end, the coin
// counter's place and a generic progress bar; it fades as a whole while the settings screen
// replaces the welcome screen.
class HUDManager : public Singleton<HUDManager>
{
public:
    static constexpr const char* k_InputName = "Input";
    static constexpr const char* k_LevelTextName = "Level ID";
    static constexpr const char* k_JoystickName = "Joystick";
    static constexpr const char* k_JoystickHandleName = "JoystickHandle";
    static constexpr const char* k_ProgressBarName = "ProgressBar";

    // Scene-set: the coin counter (its target point is where flying coins land), the canvas and
    // the HUD's fade.
    Engine::GameObject* m_CoinUpdater = nullptr;
    Engine::Canvas* m_Canvas = nullptr;
    Engine::CanvasGroup* m_AlphaGroup = nullptr;

    // The references found by name among the descendants.
    void SetRefs();

    void Open(bool i_Animate);
    void Close(bool i_Animate);
    void SetLevelTextVisibility(bool i_Visible);
    void OpenProgressBar();
    void CloseProgressBar();
    void SetProgressBarProgress(float i_Progress);
    void InputDown(Engine::PointerEventData& io_Event);
    void InputUp(Engine::PointerEventData& io_Event);

    // Where flying coins land, in canvas units; the HUD's centre top without a counter.
    Engine::Vector2 DefaultCoinsTarget() const;

    ExtendedButton* InputButton() const { return m_InputButton; }
    Engine::Text* LevelText() const { return m_LevelText; }
    Engine::Image* Joystick() const { return m_Joystick; }
    Engine::Image* JoystickHandle() const { return m_JoystickHandle; }
    ProgressBar* GetProgressBar() const { return m_ProgressBar; }

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsJoystickVisible();
    void Init();
    void OnReset();
    void OnLevelFinished();
    void SetJoystickShown(bool i_Shown);
    void FadeTo(float i_Alpha, float i_Duration);

    ExtendedButton* m_InputButton = nullptr;
    Engine::Text* m_LevelText = nullptr;
    Engine::Image* m_Joystick = nullptr;
    Engine::Image* m_JoystickHandle = nullptr;
    ProgressBar* m_ProgressBar = nullptr;
    Engine::TweenHandle m_Fade;
    Engine::EventToken m_GameResetToken, m_LevelResetToken, m_CompletedToken, m_FailedToken,
        m_FailedNoContinueToken;
};
} // namespace KestruneSDKSlim
