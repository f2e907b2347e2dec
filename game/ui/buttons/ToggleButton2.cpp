/*
 * Flips a stored state on a click of an extended button and passes it to the image toggle and the
 * callback. SetState is the shared path for clicks, Set and each enable, so enabling raises
 * OnToggle as well.
 */
#include "game/ui/buttons/ToggleButton2.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ImageToggle.h"

namespace KestruneSDKSlim
{
void ToggleButton2::Awake()
{
    SetRefs();
}

void ToggleButton2::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_Button = self.GetComponentInChildren<ExtendedButton>(true);
    m_Title = self.FindDescendantComponent<Engine::RichText>("Title");
    m_ToggleImage = self.GetComponentInChildren<ImageToggle>(true);
}

void ToggleButton2::OnEnable()
{
    // The button resets itself when disabled, so each enable sets it up again.
    if (m_Button)
        m_Button->Setup([this] { OnButtonDown(); });
    SetState(m_isOn);
}

void ToggleButton2::Set(const std::string& i_Title, bool i_State, std::function<void(bool)> i_Callback)
{
    if (m_Title)
        m_Title->SetText(i_Title);
    // Applied before the callback is swapped, so the new callback first hears a later change, not
    // this initial state.
    SetState(i_State);
    OnToggle = std::move(i_Callback);
}

void ToggleButton2::SetState(bool i_On)
{
    if (m_ToggleImage)
        m_ToggleImage->Set(i_On);
    m_isOn = i_On;
    if (OnToggle)
        OnToggle(i_On);
}

void ToggleButton2::OnButtonDown()
{
    SetState(!m_isOn);
}
} // namespace KestruneSDKSlim
