#pragma once

#include "game/framework/gameloop/GameManagerBase.h"

// Raises one game-loop event alone, without the game manager's operation around it (state, tweens,
// the next level): for suites that test how one listener answers. A subclass shares the manager's
// raising; it is never instantiated.
struct GameLoopEvents : KestruneSDKSlim::GameManagerBase
{
    static void RaiseGameReset() { s_OnGameReset.Raise(); }
    static void RaiseLevelReset() { s_OnLevelReset.Raise(); }
    static void RaiseLevelLoaded() { s_OnLevelLoaded.Raise(); }
    static void RaiseLevelStarted() { s_OnLevelStarted.Raise(); }
};
