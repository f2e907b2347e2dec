#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace KestruneSDKSlim
{
class MenuScreenBase;

// The parent of every menu screen: at its wake it hands itself to the menu manager and registers
// each screen among its descendants (inactive ones included, in hierarchy order) under its class
// name. A second screen of a class already registered is never reachable by name.
class MenuScreensRefs : public Engine::Component
{
public:
    MenuScreensRefs();

    std::vector<MenuScreenBase*> ScreensList;
    std::map<std::string, MenuScreenBase*> MenuScreenList;

    MenuScreenBase* Find(const std::string& i_Name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// The registry's priority name, as the scene's execution order lists it.
using MenuScreenRef = MenuScreensRefs;
} // namespace KestruneSDKSlim
