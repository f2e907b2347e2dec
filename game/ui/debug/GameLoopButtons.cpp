/*
 * Collects descendant buttons on waking and, on each enable, binds them to debug hooks.
 */
#include "game/ui/debug/GameLoopButtons.h"

#include "engine/core/GameObject.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/ui/buttons/ExtendedButton.h"

namespace KestruneSDKSlim
{
void GameLoopButtons::Awake()
{
    m_Buttons.clear();
    GetGameObject().GetComponentsInChildren<ExtendedButton>(m_Buttons, true);
}

void GameLoopButtons::OnEnable()
{
    for (ExtendedButton* button : m_Buttons)
    {
        // The name is copied into the click handler, so renaming the object takes effect at the
        // next enable.
        const std::string hook = button->GetGameObject().Name();
        button->Setup(
            [hook]
            {
                if (ShortcutsManager* shortcuts = ShortcutsManager::Instance())
                    shortcuts->Invoke(hook);
            });
    }
}
} // namespace KestruneSDKSlim
