/*
 * Extends the base game flow with stored level progress and the end-of-level screens. Each handler
 * runs its base version first, then opens a screen, resets the game or updates storage. Storage
 * and menus are both tested for null, so a missing one skips its step.
 */
#include "game/framework/gameloop/GameManager.h"

#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/MenuManagerBase.h"

namespace KestruneSDKSlim
{
void GameManager::OnAwakeEvent()
{
    GameManagerBase::OnAwakeEvent();
    // Every run resumes at the highest level reached.
    if (StorageManager* storage = StorageManager::Instance())
        storage->SetCurrentLevel(storage->HighScoreLevel());
}

void GameManager::LevelCompleted()
{
    GameManagerBase::LevelCompleted();
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->OpenMenuScreen("Screen_LevelCompleted");
    // Last, so every listener and the screen above saw the level just played.
    if (StorageManager* storage = StorageManager::Instance())
        storage->SetCurrentLevel(storage->CurrentLevel() + 1);
}

void GameManager::LevelFailed()
{
    GameManagerBase::LevelFailed();
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->OpenMenuScreen("Screen_LevelFailedwithRevive");
}

void GameManager::LevelFailedNoContinue()
{
    GameManagerBase::LevelFailedNoContinue();
    MenuManagerBase* menus = MenuManagerBase::Instance();
    const GameConfig* config = GameConfig::Instance();
    // The failed screen is skipped only if a menu manager exists, its revive screen is open and
    // the setting is off; a null config counts as off. The null test on menus must stay ahead of
    // the IsMenuScreenOpen call.
    const bool showFailedScreen = (config && config->Menus.OpenLevelFailedScreenAfterReviveScreen) || !menus ||
                                  !menus->IsMenuScreenOpen("Screen_LevelFailedwithRevive");
    if (showFailedScreen)
    {
        // Still needed, because a null menus also leads into this branch.
        if (menus)
            menus->OpenMenuScreen("Screen_LevelFailed");
    }
    else
    {
        ResetGame();
    }
}
} // namespace KestruneSDKSlim
