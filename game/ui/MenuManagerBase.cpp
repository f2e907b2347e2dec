/*
 * Opens, closes and tracks menu screens by name. A name found through MenuScreensRefs is passed to
 * its screen, and OpenedScreens changes only once the open-end or close-end handler runs; any
 * other name is tracked in m_UnregisteredOpen straight away. OpenedScreens holds game object
 * names, which may differ from the registered names, so queries go through the screen. A game
 * reset empties both lists and then resets the registered screens.
 */
#include "game/ui/MenuManagerBase.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/ui/menus/MenuScreenBase.h"
#include "game/ui/menus/MenuScreensRefs.h"

#include <algorithm>

namespace KestruneSDKSlim
{
std::string ShortTypeName(const std::type_info& i_Type)
{
    const std::string full = FullTypeName(i_Type);
    // Only the part after the last dot is kept, so "A.B.Shop" gives "Shop"; a name without a dot
    // is returned whole.
    const size_t dot = full.find_last_of('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

MenuManagerBase::MenuManagerBase()
{
    SetExecutionOrder(eExecutionOrder::MenuManager);
}

void MenuManagerBase::OnEnable()
{
    Singleton<MenuManagerBase>::OnEnable();
    // The handler captures this, so OnDisable has to unsubscribe it. The call is virtual, so an
    // override in a derived class runs on reset.
    m_ResetToken = GameManagerBase::OnGameReset().Subscribe([this] { OnCoreLoop_Reset(); });
}

void MenuManagerBase::OnDisable()
{
    Singleton<MenuManagerBase>::OnDisable();
    GameManagerBase::OnGameReset().Unsubscribe(m_ResetToken);
}

MenuScreenBase* MenuManagerBase::GetMenuScreen(const std::string& i_Name) const
{
    return MenuScreensRefs ? MenuScreensRefs->Find(i_Name) : nullptr;
}

bool MenuManagerBase::IsRegistered(const std::string& i_Name) const
{
    return GetMenuScreen(i_Name) != nullptr;
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_Name)
{
    // An unregistered name is recorded once however often it is opened, so one close is enough to
    // remove it.
    if (MenuScreenBase* screen = GetMenuScreen(i_Name))
        screen->Open();
    else if (std::find(m_UnregisteredOpen.begin(), m_UnregisteredOpen.end(), i_Name) ==
             m_UnregisteredOpen.end())
        m_UnregisteredOpen.push_back(i_Name);
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_Name, bool i_Animate)
{
    // For an unregistered name i_Animate has no effect; the other overload only records the name.
    if (MenuScreenBase* screen = GetMenuScreen(i_Name))
        screen->Open(i_Animate);
    else
        OpenMenuScreen(i_Name);
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_Name)
{
    if (MenuScreenBase* screen = GetMenuScreen(i_Name))
        screen->Close();
    else
        std::erase(m_UnregisteredOpen, i_Name);
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_Name, bool i_Animate)
{
    if (MenuScreenBase* screen = GetMenuScreen(i_Name))
        screen->Close(i_Animate);
    else
        std::erase(m_UnregisteredOpen, i_Name);
}

void MenuManagerBase::CloseAll()
{
    if (!MenuScreensRefs)
        return;
    // Only registered screens are closed; names in m_UnregisteredOpen stay recorded.
    for (const auto& [name, screen] : MenuScreensRefs->MenuScreenList)
        screen->Close();
}

bool MenuManagerBase::IsScreenOpened(const std::string& i_Name) const
{
    const MenuScreenBase* screen = GetMenuScreen(i_Name);
    KS_ASSERT(screen, "IsScreenOpened asks about a registered screen");
    if (!screen)
        return false;
    // The list is searched by object name because that is what OnMenu_ScreenOpenEnd stores.
    const std::string& objectName = screen->GetGameObject().Name();
    return std::find(OpenedScreens.begin(), OpenedScreens.end(), objectName) != OpenedScreens.end();
}

bool MenuManagerBase::IsMenuScreenOpen(const std::string& i_Name) const
{
    // Asking this first keeps unregistered names away from the assertion in IsScreenOpened.
    if (IsRegistered(i_Name))
        return IsScreenOpened(i_Name);
    return std::find(m_UnregisteredOpen.begin(), m_UnregisteredOpen.end(), i_Name) !=
           m_UnregisteredOpen.end();
}

void MenuManagerBase::OnCoreLoop_Reset()
{
    // The lists are emptied before the screens reset, so a screen that is recorded as open during
    // its Reset stays in the list.
    OpenedScreens.clear();
    m_UnregisteredOpen.clear();
    if (!MenuScreensRefs)
        return;
    for (const auto& [name, screen] : MenuScreensRefs->MenuScreenList)
        screen->Reset();
}

void MenuManagerBase::OnMenu_ScreenOpenStart(MenuScreenBase&) {}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen)
{
    OpenedScreens.push_back(i_Screen.GetGameObject().Name());
}

void MenuManagerBase::OnMenu_ScreenCloseStart(MenuScreenBase&) {}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen)
{
    // One record goes per close: a screen opened twice was recorded twice.
    const auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_Screen.GetGameObject().Name());
    // A close with no record, for example after a reset emptied the list, changes nothing.
    if (it != OpenedScreens.end())
        OpenedScreens.erase(it);
}
} // namespace KestruneSDKSlim
