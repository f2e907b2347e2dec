/*
 * Moves the level through its states and, at each step, sets the state, informs storage, analytics
 * and ads where the step concerns them, and then raises the matching static event. Start announces
 * the loaded level and StartGame begins play; from there LevelCompleted ends in a win, while
 * GameOver chooses between the continue offer and the final loss. GameState and CurrContinueAmount
 * are shared by all these steps, and both resets put them back before announcing the level again.
 * The Simulate methods drive the same steps from the shortcuts tool.
 */
#include "game/framework/gameloop/GameManagerBase.h"

#include "game/framework/gameloop/GameManager.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdsManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/storage/StorageManager.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
// The game manager runs beside the other managers; a missing one skips its step rather than
// failing the level (tests and tools run with a partial set).
AdsManager* Ads()
{
    return AdsManager::IsInstanceNull() ? nullptr : AdsManager::Instance();
}
AnalyticsManager* Analytics()
{
    return AnalyticsManager::IsInstanceNull() ? nullptr : AnalyticsManager::Instance();
}
StorageManager* Storage()
{
    return StorageManager::Instance();
}

// The order matters: OnEnable pairs each name with its handler by index, 0 to 6, and OnDisable
// walks the whole array to unregister. A new hook needs an entry here and a Register call there.
// ManagersBase invokes the first three by the same text, so a renamed entry must be changed there
// too.
const char* const k_DebugHookNames[] = {
    "Level Complete", "Level Failed With Revive", "Level Failed", "Prev Level", "Next Level", "Reset Level",
    "Reset Game"};
} // namespace

GameManagerBase::GameManagerBase()
{
    SetExecutionOrder(eExecutionOrder::GameManager);
}

int GameManagerBase::MaxContinueAmount() const
{
    // Without a remote settings manager the limit is 1: the first failure is offered a continue
    // and the second is final.
    RemoteSettingsManager* remote = RemoteSettingsManager::Instance();
    return remote ? remote->FirebaseRemoteConfig.MaxContinueAmount.Value() : 1;
}

void GameManagerBase::SetMaxContinueAmount(int i_Amount)
{
    if (RemoteSettingsManager* remote = RemoteSettingsManager::Instance())
        remote->FirebaseRemoteConfig.MaxContinueAmount.SetValue(i_Amount);
}

void GameManagerBase::OnAwakeEvent()
{
    Singleton<GameManager>::OnAwakeEvent();
    SetDefaultFPS();
    if (GameConfig* config = GameConfig::Instance())
        config->Debug.InitOnGameManagerAwakeEvent(GetSceneManager());
    if (StorageManager* storage = Storage())
    {
        // LevelFailedNoContinue and LevelCompleted add to these two counters, so they start from
        // zero each time the manager wakes.
        storage->SetGameOverSessionAttempts(0);
        storage->SetGameWonSessionAttempts(0);
    }
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    Engine::Time::SetTimeScale(1.0f);
}

void GameManagerBase::OnEnable()
{
    Singleton<GameManager>::OnEnable();
    // The callback captures this, so the token is kept for OnDisable to end the subscription.
    m_RemoteConfigToken = RemoteSettingsManager::OnFirebaseRemotConfigUpdated().Subscribe(
        [this](bool i_IsUpdated) { OnFirebaseRemotConfigUpdated(i_IsUpdated); });
    // The tool has no priority of its own and wakes after us: it is looked up, not waited for.
    if (ShortcutsManager* tool = ShortcutsManager::FindInstance())
    {
        tool->Register(k_DebugHookNames[0], [this] { SimulateLevelCompleted(); });
        tool->Register(k_DebugHookNames[1], [this] { SimulateLevelFailedWithRevive(); });
        tool->Register(k_DebugHookNames[2], [this] { SimulateLevelFailed(); });
        tool->Register(k_DebugHookNames[3], [this] { SimulatePrevLevel(); });
        tool->Register(k_DebugHookNames[4], [this] { SimulateNextLevel(); });
        tool->Register(k_DebugHookNames[5], [this] { SimulateResetLevel(); });
        tool->Register(k_DebugHookNames[6], [this] { SimulateResetGame(); });
    }
}

void GameManagerBase::OnDisable()
{
    Singleton<GameManager>::OnDisable();
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated().Unsubscribe(m_RemoteConfigToken);
    if (ShortcutsManager* tool = ShortcutsManager::IsInstanceNull() ? nullptr : ShortcutsManager::Instance())
        for (const char* name : k_DebugHookNames)
            tool->Unregister(name);
}

void GameManagerBase::Start()
{
    Singleton<GameManager>::Start();
    // Only announces the level; the state stays Idle until StartGame.
    LevelLoaded();
}

// Empty default for a derived manager to override. The continue limit needs no refresh here, since
// MaxContinueAmount reads the remote value on each call.
void GameManagerBase::OnFirebaseRemotConfigUpdated(bool) {}

void GameManagerBase::SetDefaultFPS()
{
    Engine::Time::SetTargetFrameRate(60);
}

void GameManagerBase::GameOver(bool i_ForceNoContinue)
{
    // A level is lost once. Only a level being played can be lost; while the continue offer is
    // open only its refusal (forced) ends the level, a repeated failure would offer it again.
    const bool playing = GameState == eGameState::Playing;
    const bool offerDeclined = GameState == eGameState::GamePreOver && i_ForceNoContinue;
    if (!playing && !offerDeclined)
        return;
    // With a limit of 2, failures at counts 0 and 1 get the offer and the one at 2 is final; a
    // limit of 0 makes the first failure final. The count rises in LevelContinue, not here, so an
    // offer that is declined uses up nothing.
    if (CurrContinueAmount >= MaxContinueAmount() || i_ForceNoContinue)
        LevelFailedNoContinue();
    else
        LevelFailed();
}

void GameManagerBase::ResetGame()
{
    // State and count are cleared before the event, so reset listeners already see Idle and zero
    // continues. LevelLoaded comes last, after they have run.
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    Engine::Time::SetTimeScale(1.0f);
    s_OnGameReset.Raise();
    LevelLoaded();
}

void GameManagerBase::ResetLevel()
{
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    // Tweens are killed before the event is raised, so a tween that a reset listener starts is not
    // caught by this sweep.
    KillAllTweensWithExclusionsList();
    Engine::Time::SetTimeScale(1.0f);
    s_OnLevelReset.Raise();
    LevelLoaded();
}

void GameManagerBase::KillAllTweensWithExclusionsList()
{
    Engine::TweenManager::Default().KillAllExcept(TweenIDs::ExclusionList());
}

void GameManagerBase::PauseGame()
{
    // Only Playing becomes Paused, but the event is raised in any state, so a listener cannot take
    // it as proof that the state changed. The time scale is not touched here.
    if (GameState == eGameState::Playing)
        GameState = eGameState::Paused;
    s_OnGamePause.Raise();
}

void GameManagerBase::UnPauseGame()
{
    // A level that was reset or ended during the pause keeps its new state instead of being thrown
    // back into Playing.
    if (GameState == eGameState::Paused)
        GameState = eGameState::Playing;
    s_OnGameUnPause.Raise();
}

void GameManagerBase::LevelLoaded()
{
    if (AdsManager* ads = Ads())
        ads->LevelLoaded();
    if (AnalyticsManager* analytics = Analytics())
        analytics->LevelLoaded();
    s_OnLevelLoaded.Raise();
}

void GameManagerBase::StartGame()
{
    LevelStarted();
}

void GameManagerBase::LevelStarted()
{
    GameState = eGameState::Playing;
    // A new start gives back the full set of continues, whereas LevelContinue keeps counting
    // within the same level.
    CurrContinueAmount = 0;
    if (AnalyticsManager* analytics = Analytics())
        analytics->LevelStarted();
    s_OnLevelStarted.Raise();
}

void GameManagerBase::LevelCompleted()
{
    // Set first, so that analytics, ads and listeners already read Finished. A GameOver call
    // arriving after this returns without effect.
    GameState = eGameState::Finished;
    if (StorageManager* storage = Storage())
        storage->SetGameWonSessionAttempts(storage->GameWonSessionAttempts() + 1);
    if (AnalyticsManager* analytics = Analytics())
        analytics->LevelCompleted();
    if (AdsManager* ads = Ads())
        ads->LevelCompleted();
    s_OnLevelCompleted.Raise();
}

void GameManagerBase::LevelContinue()
{
    // Playing again means that a later failure passes the check in GameOver, this time with the
    // higher count.
    GameState = eGameState::Playing;
    ++CurrContinueAmount;
    if (AnalyticsManager* analytics = Analytics())
        analytics->LevelContinued();
    s_OnLevelContinue.Raise();
}

void GameManagerBase::LevelFailed()
{
    // The level is not lost yet, so the loss counter, analytics and ads are left alone.
    // LevelContinue takes up the offer and GameOver(true) declines it.
    GameState = eGameState::GamePreOver;
    s_OnLevelFailed.Raise();
}

void GameManagerBase::LevelFailedNoContinue()
{
    // GameOver ignores calls made in this state, so a repeated failure through it does not count
    // the same loss twice.
    GameState = eGameState::GameOver;
    if (StorageManager* storage = Storage())
        storage->SetGameOverSessionAttempts(storage->GameOverSessionAttempts() + 1);
    if (AnalyticsManager* analytics = Analytics())
        analytics->LevelFailed();
    if (AdsManager* ads = Ads())
        ads->LevelFailed();
    s_OnLevelFailedNoContinue.Raise();
}

void GameManagerBase::EnsurePlaying()
{
    // Any other state, Paused included, is replaced by a fresh level. ResetGame alone would leave
    // Idle, in which GameOver does nothing, so StartGame has to follow.
    if (GameState != eGameState::Playing)
    {
        ResetGame();
        StartGame();
    }
}

void GameManagerBase::SimulateLevelCompleted()
{
    EnsurePlaying();
    LevelCompleted();
}

void GameManagerBase::SimulateLevelFailedWithRevive()
{
    EnsurePlaying();
    // With a limit of 0 GameOver would go straight to the final loss. A limit of at least 1 and a
    // count of 0 make it open the offer instead; the raised limit stays in force afterwards.
    if (MaxContinueAmount() == 0)
        SetMaxContinueAmount(1);
    CurrContinueAmount = 0;
    GameOver(false);
}

void GameManagerBase::SimulateLevelFailed()
{
    EnsurePlaying();
    // Forced, so the offer is skipped however many continues are left.
    GameOver(true);
}

void GameManagerBase::SimulatePrevLevel()
{
    // Stops at the default start level: if that is 1 and the current level is 1, max(1, 0) stays
    // 1.
    if (StorageManager* storage = Storage())
        storage->SetCurrentLevel(std::max(storage->DefaultStartlevel, storage->CurrentLevel() - 1));
    ResetGame();
}

void GameManagerBase::SimulateNextLevel()
{
    if (StorageManager* storage = Storage())
        storage->SetCurrentLevel(storage->CurrentLevel() + 1);
    // Runs after the level number is stored, so reset and load listeners already find the new one.
    // There is no upper limit on the number here.
    ResetGame();
}

void GameManagerBase::SimulateResetLevel()
{
    ResetLevel();
}

void GameManagerBase::SimulateResetGame()
{
    ResetGame();
}
} // namespace KestruneSDKSlim
