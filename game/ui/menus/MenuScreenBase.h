#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <string>
#include <vector>

namespace Engine
{
class Button;
class CanvasGroup;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton;

// A full-screen menu under the screen registry, registered by its class name. It opens by
// activating its object and fading its "Canvas Group" from 0 to 1, and closes by fading to 0 and
// deactivating; the menu manager records it as open from the end of the opening fade to the end
// of the closing one. Around the fades its buttons are blocked and restored.
//
// Subclasses override the engine steps (calling the base), Open / Close to prepare content, and
// OnScreenOpenEnd / OnScreenCloseEnd to act when a fade ends.
class MenuScreenBase : public Engine::Component
{
public:
    static constexpr const char* k_AlphaGroupName = "Canvas Group";

    bool DefaultAnimateOnOpen = false;
    bool DefaultAnimateOnClose = false;
    bool m_HideOnReset = true;

    // The class name the screen is registered and opened under.
    std::string ScreenName() const;

    // Finds the canvas group and the buttons among the descendants, inactive ones included.
    virtual void SetRefs();
    virtual void Reset();
    void Open() { Open(DefaultAnimateOnOpen); }
    virtual void Open(bool i_Animate);
    void Close() { Close(DefaultAnimateOnClose); }
    virtual void Close(bool i_Animate);
    virtual void ResetButtonsState();
    virtual void ResetPlainButtonsToOriginalInteractivity();
    virtual void OpenDebug();
    virtual void CloseDebug();

    Engine::CanvasGroup* AlphaGroup() const { return m_AlphaGroup; }
    const std::vector<Engine::Button*>& PlainButtons() const { return m_AllPlainButtons; }
    const std::vector<ExtendedButton*>& ExtendedButtons() const { return m_AllExtendedButtons; }

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void OpenAnim();
    virtual void OnScreenOpenEnd();
    virtual void CloseAnim();
    virtual void OnScreenCloseEnd();

    void SetButtonsInteractivityOn();
    void SetButtonsInteractivityOff(bool i_TurnOnWithTimer);

    bool m_AnimateOnOpen = false;
    bool m_AnimateOnClose = false;

private:
    void Fade(float i_To, float i_Duration, void (MenuScreenBase::*i_OnEnd)());
    void SetAlpha(float i_Alpha);

    Engine::CanvasGroup* m_AlphaGroup = nullptr;
    std::vector<Engine::Button*> m_AllPlainButtons;
    std::vector<bool> m_AllPlainButtonsOriginalInteractivity;
    std::vector<ExtendedButton*> m_AllExtendedButtons;
    Engine::TweenHandle m_Fade;
    Engine::TweenHandle m_ButtonsOnCall;
};
} // namespace KestruneSDKSlim
