/*
 * Runs a menu screen's opening and closing as alpha fades, telling the menu manager when each one
 * starts and ends. Open and Close store the animate flag, send the start notice and call OpenAnim
 * or CloseAnim; these go through Fade, whose completion calls the matching end step. One fade
 * handle serves both directions, so a new fade or a reset stops the running one first. The button
 * lists gathered by SetRefs are what the blocking and restoring methods work on.
 */
#include "game/ui/menus/MenuScreenBase.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/config/GameConfig.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"

namespace KestruneSDKSlim
{
namespace
{
const MenuVariablesEditor* ScreenMenusConfig()
{
    const GameConfig* config = GameConfig::Instance();
    return config ? &config->Menus : nullptr;
}

MenuManagerBase* ScreenMenuManager()
{
    return MenuManagerBase::IsInstanceNull() ? nullptr : MenuManagerBase::Instance();
}
} // namespace

std::string MenuScreenBase::ScreenName() const
{
    // typeid on the dereferenced object gives its most derived class, so a subclass gets its own
    // name without overriding anything.
    return ShortTypeName(typeid(*this));
}

void MenuScreenBase::Awake()
{
    // A screen built without its references collected finds them when it first wakes.
    if (!m_AlphaGroup)
        SetRefs();
}

void MenuScreenBase::OnDestroy()
{
    // Both tweens call back into this screen, so neither may outlive it.
    m_Fade.Kill();
    m_ButtonsOnCall.Kill();
}

void MenuScreenBase::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_AlphaGroup = self.FindDescendantComponent<Engine::CanvasGroup>(k_AlphaGroupName);

    std::vector<Engine::Button*> buttons;
    self.GetComponentsInChildren<Engine::Button>(buttons, true);
    m_AllPlainButtons.clear();
    m_AllPlainButtonsOriginalInteractivity.clear();
    m_AllExtendedButtons.clear();
    for (Engine::Button* button : buttons)
    {
        // Extended buttons stay out of the plain lists, which run in parallel: the same index
        // means the same button in both.
        if (auto* extended = dynamic_cast<ExtendedButton*>(button))
        {
            m_AllExtendedButtons.push_back(extended);
            continue;
        }
        m_AllPlainButtons.push_back(button);
        // This is the value each opening restores, so collect the references while the buttons
        // have their intended state; after a Close they would all be recorded as off.
        m_AllPlainButtonsOriginalInteractivity.push_back(button->IsInteractable());
    }
}

void MenuScreenBase::SetAlpha(float i_Alpha)
{
    if (m_AlphaGroup)
        m_AlphaGroup->Alpha = i_Alpha;
}

void MenuScreenBase::Fade(float i_To, float i_Duration, void (MenuScreenBase::*i_OnEnd)())
{
    m_Fade.Kill();
    // Starts from the present alpha, so a close that interrupts an opening at 0.4 goes on from
    // 0.4. Without a group it starts from the opposite end, and the fade only times the end step.
    const float from = m_AlphaGroup ? m_AlphaGroup->Alpha : 1.0f - i_To;
    m_Fade = Engine::TweenManager::Default()
                 .Value(from, i_To, i_Duration, [this](float i_Alpha) { SetAlpha(i_Alpha); })
                 .SetTarget(this)
                 .OnComplete([this, i_OnEnd] { (this->*i_OnEnd)(); });
}

// Jumps straight to the hidden or shown state, without a fade and without notices to the menu
// manager.
void MenuScreenBase::Reset()
{
    m_Fade.Kill();
    if (m_HideOnReset)
    {
        SetAlpha(0.0f);
        GetGameObject().SetActive(false);
    }
    else
    {
        GetGameObject().SetActive(true);
        SetAlpha(1.0f);
    }
}

void MenuScreenBase::Open(bool i_Animate)
{
    m_AnimateOnOpen = i_Animate;
    if (MenuManagerBase* manager = ScreenMenuManager())
        manager->OnMenu_ScreenOpenStart(*this);
    OpenAnim();
    // Undoes the switching off done by the last Close, without waiting for the opening fade to
    // finish.
    ResetPlainButtonsToOriginalInteractivity();
}

void MenuScreenBase::OpenAnim()
{
    GetGameObject().SetActive(true);
    SetAlpha(0.0f);
    const MenuVariablesEditor* menus = ScreenMenusConfig();
    // With animation off or no config the duration is 0, but the end step is still reached through
    // Fade.
    Fade(1.0f, m_AnimateOnOpen && menus ? menus->ScreenFadeInDuration : 0.0f,
         &MenuScreenBase::OnScreenOpenEnd);
}

void MenuScreenBase::OnScreenOpenEnd()
{
    if (MenuManagerBase* manager = ScreenMenuManager())
        manager->OnMenu_ScreenOpenEnd(*this);
}

void MenuScreenBase::Close(bool i_Animate)
{
    m_AnimateOnClose = i_Animate;
    if (MenuManagerBase* manager = ScreenMenuManager())
        manager->OnMenu_ScreenCloseStart(*this);
    ResetButtonsState();
    CloseAnim();
}

void MenuScreenBase::CloseAnim()
{
    const MenuVariablesEditor* menus = ScreenMenusConfig();
    Fade(0.0f, m_AnimateOnClose && menus ? menus->ScreenFadeOutDuration : 0.0f,
         &MenuScreenBase::OnScreenCloseEnd);
}

void MenuScreenBase::OnScreenCloseEnd()
{
    if (MenuManagerBase* manager = ScreenMenuManager())
        manager->OnMenu_ScreenCloseEnd(*this);
    // Deactivation comes after the notice, so the manager hears of the end before this screen's
    // object is switched off.
    GetGameObject().SetActive(false);
}

void MenuScreenBase::ResetButtonsState()
{
    for (ExtendedButton* button : m_AllExtendedButtons)
        button->ResetState();
    for (Engine::Button* button : m_AllPlainButtons)
        button->SetInteractable(false);
}

void MenuScreenBase::ResetPlainButtonsToOriginalInteractivity()
{
    for (size_t i = 0; i < m_AllPlainButtons.size(); ++i)
        m_AllPlainButtons[i]->SetInteractable(m_AllPlainButtonsOriginalInteractivity[i]);
}

void MenuScreenBase::SetButtonsInteractivityOn()
{
    for (ExtendedButton* button : m_AllExtendedButtons)
        button->SetInteractable(true);
    // Recorded states are not consulted here, so plain buttons that were off when collected are
    // turned on too.
    for (Engine::Button* button : m_AllPlainButtons)
        button->SetInteractable(true);
}

void MenuScreenBase::SetButtonsInteractivityOff(bool i_TurnOnWithTimer)
{
    for (ExtendedButton* button : m_AllExtendedButtons)
        button->SetInteractable(false);
    for (Engine::Button* button : m_AllPlainButtons)
        button->SetInteractable(false);
    // An earlier delayed call would turn the buttons back on before the new block has run its
    // time. Without the timer or the config nothing is scheduled, and the buttons stay off until
    // another call restores them.
    m_ButtonsOnCall.Kill();
    const MenuVariablesEditor* menus = ScreenMenusConfig();
    if (i_TurnOnWithTimer && menus)
        m_ButtonsOnCall = Engine::TweenManager::Default().DelayedCall(
            menus->RV_ButtonBlockDuration, [this] { SetButtonsInteractivityOn(); }, false);
}

void MenuScreenBase::OpenDebug()
{
    Open();
}

void MenuScreenBase::CloseDebug()
{
    Close();
}
} // namespace KestruneSDKSlim
