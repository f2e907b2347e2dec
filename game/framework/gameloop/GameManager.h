#pragma once

#include "game/framework/gameloop/GameManagerBase.h"

namespace KestruneSDKSlim
{
// The game's side of the loop: resumes at the highest level reached, opens the end screens and
// advances the level after a win.
class GameManager : public GameManagerBase
{
public:
    void LevelCompleted() override;
    void LevelFailed() override;
    void LevelFailedNoContinue() override;

protected:
    void OnAwakeEvent() override;
};
} // namespace KestruneSDKSlim
