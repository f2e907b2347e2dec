#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
class MenuScreenBase;
class MenuScreensRefs;

// Opens and closes the menu screens by their registered class names, keeps the names of the
// screens whose opening fade has finished and whose closing one has not, and on a game reset
// hides (or, for the welcome screen, shows) every registered screen.
//
// Screens that later work brings (the shop) are not registered yet: their
// names are tracked as open from their open call to their close call, so their callers keep
// working until the screens exist.
class MenuManagerBase : public Singleton<MenuManagerBase>
{
public:
    MenuManagerBase();

    KestruneSDKSlim::MenuScreensRefs* MenuScreensRefs = nullptr;
    std::vector<std::string> OpenedScreens;

    void OpenMenuScreen(const std::string& i_Name);
    void OpenMenuScreen(const std::string& i_Name, bool i_Animate);
    void CloseMenuScreen(const std::string& i_Name);
    void CloseMenuScreen(const std::string& i_Name, bool i_Animate);
    void CloseAll();

    MenuScreenBase* GetMenuScreen(const std::string& i_Name) const;
    template <typename T> T* GetMenuScreen() const;

    // The named screen has finished opening and not finished closing. The name must be
    // registered.
    bool IsScreenOpened(const std::string& i_Name) const;
    // IsScreenOpened for a registered name; for a name not registered yet, whether it was opened
    // and not closed since.
    bool IsMenuScreenOpen(const std::string& i_Name) const;
    bool IsRegistered(const std::string& i_Name) const;

    virtual void OnCoreLoop_Reset();
    virtual void OnMenu_ScreenOpenStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::string> m_UnregisteredOpen;
    Engine::EventToken m_ResetToken;
};
} // namespace KestruneSDKSlim

#include "game/framework/managers/TypeName.h"

namespace KestruneSDKSlim
{
// The class name without its namespace: what a screen is registered under.
std::string ShortTypeName(const std::type_info& i_Type);

template <typename T> T* MenuManagerBase::GetMenuScreen() const
{
    return dynamic_cast<T*>(GetMenuScreen(ShortTypeName(typeid(T))));
}
} // namespace KestruneSDKSlim
