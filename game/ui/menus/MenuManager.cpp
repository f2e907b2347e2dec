/*
 * Opens the welcome screen once the base start has run, and ties a toggle of the consent screen to
 * a named shortcut that is registered at start and removed on disable.
 */
#include "game/ui/menus/MenuManager.h"

#include "game/framework/tools/ShortcutsManager.h"

namespace KestruneSDKSlim
{
void MenuManager::Start()
{
    MenuManagerBase::Start();
    if (!IsRegistered(k_WelcomeScreenName) || !IsScreenOpened(k_WelcomeScreenName))
        OpenMenuScreen(k_WelcomeScreenName);
    // Every manager is awake by now, the shortcuts registry included.
    if (!ShortcutsManager::IsInstanceNull())
        ShortcutsManager::Instance()->Register(k_ConsentShortcutName, [this] { ToggleConsentScreen(); });
}

void MenuManager::OnDisable()
{
    MenuManagerBase::OnDisable();
    // The shortcut's action captures this manager, so it must not stay registered; the null test
    // covers a registry that is already gone.
    if (!ShortcutsManager::IsInstanceNull())
        ShortcutsManager::Instance()->Unregister(k_ConsentShortcutName);
}

void MenuManager::ToggleConsentScreen()
{
    if (!IsRegistered(k_ConsentScreenName))
        return;
    if (IsScreenOpened(k_ConsentScreenName))
        CloseMenuScreen(k_ConsentScreenName);
    else
        OpenMenuScreen(k_ConsentScreenName);
}
} // namespace KestruneSDKSlim
