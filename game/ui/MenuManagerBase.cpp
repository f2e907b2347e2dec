#include "game/ui/MenuManagerBase.h"

#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"

#include <algorithm>

namespace KestruneSDKSlim
{
MenuManagerBase::MenuManagerBase()
{
    SetExecutionOrder(eExecutionOrder::MenuManager);
}

void MenuManagerBase::OnEnable()
{
    Singleton<MenuManagerBase>::OnEnable();
    m_ResetToken = GameManagerBase::OnGameReset.Subscribe([this] { m_OpenScreens.clear(); });
}

void MenuManagerBase::OnDisable()
{
    Singleton<MenuManagerBase>::OnDisable();
    GameManagerBase::OnGameReset.Unsubscribe(m_ResetToken);
}

void MenuManagerBase::Start()
{
    Singleton<MenuManagerBase>::Start();
    OpenMenuScreen("Screen_Welcome");
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_Name)
{
    if (!IsMenuScreenOpen(i_Name))
        m_OpenScreens.push_back(i_Name);
    OnScreenOpened.Raise(i_Name);
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_Name)
{
    std::erase(m_OpenScreens, i_Name);
}

bool MenuManagerBase::IsMenuScreenOpen(const std::string& i_Name) const
{
    return std::find(m_OpenScreens.begin(), m_OpenScreens.end(), i_Name) != m_OpenScreens.end();
}
} // namespace KestruneSDKSlim
