/*
 * Swaps the welcome screen for the settings screen and closes the HUD when its child button is
 * clicked. Screen_Settings::Close makes the opposite swap, so the screen names and the HUD step in
 * both places have to stay in line.
 */
#include "game/ui/screens/SettingsButton.h"

#include "engine/core/GameObject.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/hud/HUDManager.h"

namespace KestruneSDKSlim
{
void SettingsButton::Awake()
{
    m_SettingsButton = GetGameObject().GetComponentInChildren<ExtendedButton>(true);
}

void SettingsButton::OnEnable()
{
    if (m_SettingsButton)
        m_SettingsButton->Setup([this] { OnClick(); });
}

void SettingsButton::OnClick()
{
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
    {
        menus->CloseMenuScreen("Screen_Welcome");
        menus->OpenMenuScreen("Screen_Settings");
    }
    if (HUDManager* hud = HUDManager::Instance())
        hud->Close(true);
}
} // namespace KestruneSDKSlim
