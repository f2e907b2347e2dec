#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
// Opens and closes menu screens by their registered names and keeps the list of open ones. This
// first version tracks names only (nothing is drawn yet); the welcome screen opens at start and a
// game reset closes everything.
class MenuManagerBase : public Singleton<MenuManagerBase>
{
public:
    MenuManagerBase();

    void OpenMenuScreen(const std::string& i_Name);
    void CloseMenuScreen(const std::string& i_Name);
    bool IsMenuScreenOpen(const std::string& i_Name) const;
    const std::vector<std::string>& OpenScreens() const { return m_OpenScreens; }

    // Raised with the screen's name each time one opens.
    Engine::Event<const std::string&> OnScreenOpened;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::vector<std::string> m_OpenScreens;
    Engine::EventToken m_ResetToken;
};
} // namespace KestruneSDKSlim
