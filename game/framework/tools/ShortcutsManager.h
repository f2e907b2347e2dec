#pragma once

#include "game/framework/managers/Singleton.h"

#include <functional>
#include <map>
#include <string>

namespace KestruneSDKSlim
{
// Developer tool: named game-loop shortcuts ("Level Complete", ...) that keys or debug buttons
// trigger. Managers hand their debug hooks in here when enabled.
class ShortcutsManager : public Singleton<ShortcutsManager>
{
public:
    void Register(const std::string& i_Name, std::function<void()> i_Action) { m_Actions[i_Name] = std::move(i_Action); }
    void Unregister(const std::string& i_Name) { m_Actions.erase(i_Name); }
    // False when no shortcut has that name.
    bool Invoke(const std::string& i_Name)
    {
        auto it = m_Actions.find(i_Name);
        if (it == m_Actions.end() || !it->second)
            return false;
        it->second();
        return true;
    }
    bool Has(const std::string& i_Name) const { return m_Actions.contains(i_Name); }

private:
    std::map<std::string, std::function<void()>> m_Actions;
};
} // namespace KestruneSDKSlim
