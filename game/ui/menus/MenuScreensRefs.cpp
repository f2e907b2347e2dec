/*
 * Builds the name lookup for the screens below it in Awake and links itself to the menu manager,
 * then takes the link back on destruction; Find gives null for an unknown name.
 */
#include "game/ui/menus/MenuScreensRefs.h"

#include "engine/core/GameObject.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/menus/MenuScreenBase.h"

namespace KestruneSDKSlim
{
MenuScreensRefs::MenuScreensRefs()
{
    SetExecutionOrder(eExecutionOrder::MenuScreenRef);
}

void MenuScreensRefs::Awake()
{
    if (MenuManagerBase* manager = MenuManagerBase::Instance())
        manager->MenuScreensRefs = this;
    ScreensList.clear();
    GetGameObject().GetComponentsInChildren<MenuScreenBase>(ScreensList, true);
    // The list keeps every screen found, while the map holds one per class name.
    MenuScreenList.clear();
    for (MenuScreenBase* screen : ScreensList)
        MenuScreenList.emplace(screen->ScreenName(), screen); // the first of a class keeps the name
}

void MenuScreensRefs::OnDestroy()
{
    // Only a link that still points here is cleared, so another registry that has taken its place
    // stays linked.
    if (!MenuManagerBase::IsInstanceNull())
        if (MenuManagerBase* manager = MenuManagerBase::Instance(); manager->MenuScreensRefs == this)
            manager->MenuScreensRefs = nullptr;
}

MenuScreenBase* MenuScreensRefs::Find(const std::string& i_Name) const
{
    const auto it = MenuScreenList.find(i_Name);
    return it == MenuScreenList.end() ? nullptr : it->second;
}
} // namespace KestruneSDKSlim
