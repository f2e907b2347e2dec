#pragma once

#include "engine/core/Event.h"
#include "game/framework/gameloop/eGameState.h"
#include "game/framework/managers/Singleton.h"

namespace KestruneSDKSlim
{
class GameManager;

// The game-loop state machine every level passes through: loaded, started, completed or failed
// (with or without the offer to continue), then reset. It tells ads and analytics about each step
// and raises the static events the rest of the game listens to. Listeners run synchronously in
// subscription order; components subscribe when enabled, so execution priority orders them.
// The operations do not check the current state (callers guard), except GameOver: a level is lost
// once, from Playing or by declining the continue offer.
class GameManagerBase : public Singleton<GameManager>
{
public:
    using GameEvent = Engine::Event<>;
    using LevelEvent = Engine::Event<>;

    static Engine::EventSink<> OnGameReset() { return s_OnGameReset; }
    static Engine::EventSink<> OnGamePause() { return s_OnGamePause; }
    static Engine::EventSink<> OnGameUnPause() { return s_OnGameUnPause; }
    static Engine::EventSink<> OnLevelReset() { return s_OnLevelReset; }
    static Engine::EventSink<> OnLevelContinue() { return s_OnLevelContinue; }
    static Engine::EventSink<> OnLevelStarted() { return s_OnLevelStarted; }
    static Engine::EventSink<> OnLevelCompleted() { return s_OnLevelCompleted; }
    static Engine::EventSink<> OnLevelLoaded() { return s_OnLevelLoaded; }
    static Engine::EventSink<> OnLevelFailed() { return s_OnLevelFailed; }
    static Engine::EventSink<> OnLevelFailedNoContinue() { return s_OnLevelFailedNoContinue; }

    GameManagerBase();

    eGameState GameState = eGameState::Idle;
    int CurrContinueAmount = 0;
    // Continues allowed per level: the remote value "MaxContinueAmount".
    int MaxContinueAmount() const;
    void SetMaxContinueAmount(int i_Amount);

    virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
    virtual void GameOver(bool i_ForceNoContinue);
    virtual void ResetGame();
    virtual void ResetLevel();
    virtual void KillAllTweensWithExclusionsList();
    virtual void PauseGame();
    virtual void UnPauseGame();
    virtual void LevelLoaded();
    virtual void StartGame();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelContinue();
    virtual void LevelFailed();
    virtual void LevelFailedNoContinue();

    virtual void SimulateLevelCompleted();
    virtual void SimulateLevelFailedWithRevive();
    virtual void SimulateLevelFailed();
    virtual void SimulatePrevLevel();
    virtual void SimulateNextLevel();
    virtual void SimulateResetLevel();
    virtual void SimulateResetGame();

    void RaiseOnLevelCompleted() { s_OnLevelCompleted.Raise(); }
    void RaiseOnLevelContinue() { s_OnLevelContinue.Raise(); }
    void SetDefaultFPS();

protected:
    // Protected: the game's own manager derives from this one and may raise them too.
    static inline GameEvent s_OnGameReset;
    static inline GameEvent s_OnGamePause;
    static inline GameEvent s_OnGameUnPause;
    static inline GameEvent s_OnLevelReset;
    static inline LevelEvent s_OnLevelContinue;
    static inline LevelEvent s_OnLevelStarted;
    static inline LevelEvent s_OnLevelCompleted;
    static inline LevelEvent s_OnLevelLoaded;
    static inline LevelEvent s_OnLevelFailed;
    static inline LevelEvent s_OnLevelFailedNoContinue;

    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void EnsurePlaying();
    Engine::EventToken m_RemoteConfigToken;
};
} // namespace KestruneSDKSlim
