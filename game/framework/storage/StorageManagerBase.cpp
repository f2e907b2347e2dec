/*
 * Turns the persistent store into typed properties and keeps the run's progress on top of it. The
 * plain property setters write what they are given; limits on counters and levels are applied on
 * reading, through GetCount and ClampLevel. Progress enters through SetCurrentLevel,
 * SetCurrentScore and the two session setters, which compare the new value with what is already
 * held and update the stored counters where that calls for it. While enabled, the class also
 * checkpoints the store at level loads, and Update runs down the interstitial cool-down.
 */
#include "game/framework/storage/StorageManagerBase.h"

#include "game/framework/storage/StorageManager.h"

#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace KestruneSDKSlim
{
StorageManagerBase::StorageManagerBase()
{
    SetExecutionOrder(eExecutionOrder::StorageManager);
}

bool StorageManagerBase::GetBool(const char* i_Key, bool i_Default)
{
    return Engine::Prefs::GetInt(i_Key, i_Default ? 1 : 0) == 1;
}

void StorageManagerBase::SetBool(const char* i_Key, bool i_Value)
{
    Engine::Prefs::SetInt(i_Key, i_Value ? 1 : 0);
}

int StorageManagerBase::GetCount(const char* i_Key)
{
    return std::clamp(Engine::Prefs::GetInt(i_Key, 0), 0, k_MaxStoredCount);
}

void StorageManagerBase::IncrementStored(const char* i_Key)
{
    // Starts from the clamped count, so a stored -5 becomes 1, and stopping at the limit keeps the
    // addition from overflowing.
    const int current = GetCount(i_Key);
    if (current >= k_MaxStoredCount)
    {
        spdlog::warn("storage: \"{}\" has reached {}; it is not counted further", i_Key, k_MaxStoredCount);
        return;
    }
    Engine::Prefs::SetInt(i_Key, current + 1);
}

int StorageManagerBase::ClampLevel(int i_Level) const
{
    // A scene-set first level outside the range still leaves a range to clamp to.
    const int first = std::clamp(DefaultStartlevel, 1, k_MaxPlayableLevel);
    // std::clamp needs its lower bound no higher than the upper one, which the clamp of first
    // guarantees. With a start level of 5, level 3 becomes 5; with 2,000,000 both bounds are
    // 1,000,000 and so is every result.
    return std::clamp(i_Level, first, k_MaxPlayableLevel);
}

int StorageManagerBase::GameLaunchCount() const
{
    return GetCount(k_GameLaunchCountKey);
}

void StorageManagerBase::SetGameLaunchCount(int i_Count)
{
    Engine::Prefs::SetInt(k_GameLaunchCountKey, i_Count);
}

bool StorageManagerBase::IsGDPRConsentGiven() const
{
    return GetBool(k_IsGDPRConsentGivenKey, false);
}

void StorageManagerBase::SetIsGDPRConsentGiven(bool i_Given)
{
    SetBool(k_IsGDPRConsentGivenKey, i_Given);
}

int StorageManagerBase::CurrentLevelAttempts() const
{
    return GetCount(k_CurrentLevelAttemptsKey);
}

void StorageManagerBase::SetCurrentLevelAttempts(int i_Attempts)
{
    Engine::Prefs::SetInt(k_CurrentLevelAttemptsKey, i_Attempts);
}

int StorageManagerBase::TotalAttempts() const
{
    return GetCount(k_TotalAttemptsKey);
}

void StorageManagerBase::SetTotalAttempts(int i_Attempts)
{
    Engine::Prefs::SetInt(k_TotalAttemptsKey, i_Attempts);
}

int StorageManagerBase::TotalGameWins() const
{
    return GetCount(k_TotalGameWinsKey);
}

void StorageManagerBase::SetTotalGameWins(int i_Wins)
{
    Engine::Prefs::SetInt(k_TotalGameWinsKey, i_Wins);
}

int StorageManagerBase::HighScore() const
{
    return GetCount(k_HighScoreKey);
}

void StorageManagerBase::SetHighScore(int i_Score)
{
    Engine::Prefs::SetInt(k_HighScoreKey, i_Score);
}

int StorageManagerBase::HighScoreLevel() const
{
    return ClampLevel(Engine::Prefs::GetInt(k_HighScoreLevelKey, DefaultStartlevel));
}

void StorageManagerBase::SetHighScoreLevel(int i_Level)
{
    Engine::Prefs::SetInt(k_HighScoreLevelKey, i_Level);
}

bool StorageManagerBase::IsSFXMuted() const
{
    return GetBool(k_IsSFXMutedKey, false);
}

void StorageManagerBase::SetIsSFXMuted(bool i_Muted)
{
    SetBool(k_IsSFXMutedKey, i_Muted);
}

bool StorageManagerBase::IsMusicMuted() const
{
    return GetBool(k_IsMusicMutedKey, false);
}

void StorageManagerBase::SetIsMusicMuted(bool i_Muted)
{
    SetBool(k_IsMusicMutedKey, i_Muted);
}

bool StorageManagerBase::IsVibrationOn() const
{
    return GetBool(k_IsVibrationOnKey, true);
}

void StorageManagerBase::SetIsVibrationOn(bool i_On)
{
    SetBool(k_IsVibrationOnKey, i_On);
}

int StorageManagerBase::TotalVideosWatched() const
{
    return GetCount(k_TotalVideosWatchedKey);
}

void StorageManagerBase::SetTotalVideosWatched(int i_Count)
{
    Engine::Prefs::SetInt(k_TotalVideosWatchedKey, i_Count);
}

int StorageManagerBase::TotalInterstitialsWatched() const
{
    return GetCount(k_TotalInterstitialsWatchedKey);
}

void StorageManagerBase::SetTotalInterstitialsWatched(int i_Count)
{
    Engine::Prefs::SetInt(k_TotalInterstitialsWatchedKey, i_Count);
}

void StorageManagerBase::SetCurrentLevel(int i_Level)
{
    // Past the last level the last one is played again; nothing below the first is played.
    i_Level = ClampLevel(i_Level);
    // Compared before m_CurrentLevel is overwritten. That member starts at 0, below any clamped
    // level, so the first call of a run always counts as a change.
    if (i_Level != m_CurrentLevel)
        SetCurrentLevelAttempts(0);
    m_CurrentLevel = i_Level;
    // With 5 stored, moving to 7 stores 7, and going back to 3 leaves it at 7.
    if (HighScoreLevel() < i_Level)
        SetHighScoreLevel(i_Level);
}

void StorageManagerBase::SetCurrentScore(int i_Score)
{
    m_CurrentScore = i_Score;
    // HighScore reads at least 0, so a negative score is never stored.
    if (HighScore() < i_Score)
        SetHighScore(i_Score);
}

void StorageManagerBase::SetGameOverSessionAttempts(int i_Attempts)
{
    // Only the direction counts, not the size: going from 1 to 4 adds one attempt, and setting 4
    // again adds none.
    if (i_Attempts > m_GameOverSessionAttempts)
    {
        IncrementStored(k_CurrentLevelAttemptsKey);
        IncrementStored(k_TotalAttemptsKey);
        m_IsFirstAttempt = false;
    }
    m_GameOverSessionAttempts = i_Attempts;
}

void StorageManagerBase::SetGameWonSessionAttempts(int i_Attempts)
{
    if (i_Attempts > m_GameWonSessionAttempts)
    {
        m_IsFirstAttempt = false;
        // A win raises only the win total; the attempt counters are left to
        // SetGameOverSessionAttempts.
        IncrementStored(k_TotalGameWinsKey);
    }
    m_GameWonSessionAttempts = i_Attempts;
}

void StorageManagerBase::DeleteAllStoredKeys()
{
    Engine::Prefs::DeleteAll();
}

void StorageManagerBase::OnAwakeEvent()
{
    Singleton<StorageManager>::OnAwakeEvent();
    // The first run reads 1 from here on, which is why IsFirstLaunch tests for less than 2.
    IncrementStored(k_GameLaunchCountKey);
}

void StorageManagerBase::OnEnable()
{
    Singleton<StorageManager>::OnEnable();
    // With a token already held, a second subscription would overwrite it and leave OnDisable
    // unable to remove the first.
    if (m_IsDestroyed || m_LevelLoadedToken)
        return;
    // The store folds its write-ahead log into the file only when asked, and the sync is slow. A
    // level load is between levels: nothing is being stored and a short stall goes unseen.
    m_LevelLoadedToken = GameManagerBase::OnLevelLoaded().Subscribe([] { Engine::Prefs::Checkpoint(); });
}

void StorageManagerBase::OnDisable()
{
    Singleton<StorageManager>::OnDisable();
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LevelLoadedToken);
}

void StorageManagerBase::Update()
{
    if (InterstitialCoolDownCounter <= 0)
        return;
    // Game time: a paused or slowed game does not run the cool-down out.
    m_Timer += Engine::Time::DeltaTime();
    if (m_Timer > 1.0f)
    {
        // The excess is dropped and one frame takes off at most one: frames of 0.4 s reach 1.2 at
        // the third, which lowers the counter and restarts from 0.
        m_Timer = 0.0f;
        --InterstitialCoolDownCounter;
    }
}
} // namespace KestruneSDKSlim
