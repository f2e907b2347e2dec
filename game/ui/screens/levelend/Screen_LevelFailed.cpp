/*
 * Shows the number of the lost level and waits for one tap, which resets the game and closes the
 * screen.
 */
#include "game/ui/screens/levelend/Screen_LevelFailed.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"

#include <string>

namespace KestruneSDKSlim
{
void Screen_LevelFailed::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    m_LevelNumber = self.FindDescendantComponent<Engine::Text>(k_LevelIdName);
    m_TapToRestart = self.FindDescendantComponent<ExtendedButton>(k_TapToRestartName);
}

void Screen_LevelFailed::OnEnable()
{
    MenuScreenBase::OnEnable();
    // Set up again each time the screen is enabled.
    if (m_TapToRestart)
        m_TapToRestart->Setup([this] { OnTap(); });
    // Without storage the title keeps its earlier text.
    if (m_LevelNumber)
        if (const StorageManager* storage = StorageManager::FindInstance())
            m_LevelNumber->SetText("LEVEL " + std::to_string(storage->CurrentLevel()));
}

void Screen_LevelFailed::OnTap()
{
    // The reset is asked for before the closing starts; with no GameManager the screen still
    // closes.
    if (GameManager* game = GameManager::FindInstance())
        game->ResetGame();
    Close();
}
} // namespace KestruneSDKSlim
