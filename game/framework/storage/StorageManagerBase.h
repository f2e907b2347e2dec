#pragma once

#include "engine/core/Event.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/framework/managers/Singleton.h"

#include <limits>

namespace KestruneSDKSlim
{
class StorageManager;

// The player's progress and settings. Every stored property reads the persistent store with its
// default and writes through at once; a bool is stored as 1 or 0 and reads true only for 1. A few
// per-run counters live in memory, and writing them derives the stored attempt, win and high-score
// counters. Wakes before every other manager and counts the launch.
class StorageManagerBase : public Singleton<StorageManager>
{
public:
    static constexpr const char* k_GameLaunchCountKey = "GameLaunchCount";
    static constexpr const char* k_IsGDPRConsentGivenKey = "IsGDPRConsentGiven";
    static constexpr const char* k_CurrentLevelAttemptsKey = "CurrentLevelAttempts";
    static constexpr const char* k_TotalAttemptsKey = "TotalAttempts";
    static constexpr const char* k_TotalGameWinsKey = "TotalGameWins";
    static constexpr const char* k_HighScoreKey = "HighScore";
    static constexpr const char* k_HighScoreLevelKey = "HighScoreLevel";
    static constexpr const char* k_IsSFXMutedKey = "IsSFXMuted";
    static constexpr const char* k_IsMusicMutedKey = "IsMusicMuted";
    static constexpr const char* k_IsVibrationOnKey = "IsVibrationOn";
    static constexpr const char* k_TotalVideosWatchedKey = "TotalVideosWatched";
    static constexpr const char* k_TotalInterstitialsWatchedKey = "TotalInterstitialsWatched";

    // What the game can play and count. Stored values are read within these: the level from the
    // scene's first level up to k_MaxPlayableLevel, a counter from 0 up to k_MaxStoredCount (half
    // the int range, so a sum or a step of two counters cannot overflow).
    static constexpr int k_MaxPlayableLevel = 1'000'000;
    static constexpr int k_MaxStoredCount = std::numeric_limits<int>::max() / 2;

    StorageManagerBase();

    int GameLaunchCount() const;
    void SetGameLaunchCount(int i_Count);
    bool IsGDPRConsentGiven() const;
    void SetIsGDPRConsentGiven(bool i_Given);
    int CurrentLevelAttempts() const;
    int TotalAttempts() const;
    int TotalGameWins() const;
    int HighScore() const;
    int HighScoreLevel() const;
    bool IsSFXMuted() const;
    void SetIsSFXMuted(bool i_Muted);
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool i_Muted);
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool i_On);
    int TotalVideosWatched() const;
    void SetTotalVideosWatched(int i_Count);
    int TotalInterstitialsWatched() const;
    void SetTotalInterstitialsWatched(int i_Count);

    // In memory only. A change of level zeroes the stored attempts of the level, and a level above
    // the stored high score level raises it.
    virtual int CurrentLevel() const { return m_CurrentLevel; }
    virtual void SetCurrentLevel(int i_Level);
    int CurrentScore() const { return m_CurrentScore; }
    void SetCurrentScore(int i_Score);
    // Per-run counts of levels lost for good and won. Raising one counts an attempt (or a win) in
    // the store; lowering or zeroing stores nothing.
    int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
    void SetGameOverSessionAttempts(int i_Attempts);
    int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
    void SetGameWonSessionAttempts(int i_Attempts);

    // True until the first level of the run is won or lost for good.
    bool IsFirstAttempt() const { return m_IsFirstAttempt; }
    // True during the first run on this device.
    bool IsFirstLaunch() const { return GameLaunchCount() < 2; }

    // The collectables' amounts and the coin balance, with the rules of CollectableStorage: never
    // negative, adds saturate, a spend the balance does not cover is refused (false).
    int GetCollectable(Collectable::eCollectableType i_Type) const
    {
        return Collectable::CollectableStorage::GetCollectable(i_Type);
    }
    bool SetCollectable(Collectable::eCollectableType i_Type, int i_Amount)
    {
        return Collectable::CollectableStorage::SetCollectable(i_Type, i_Amount);
    }
    bool AddCollectable(Collectable::eCollectableType i_Type, int i_AddAmount)
    {
        return Collectable::CollectableStorage::AddCollectable(i_Type, i_AddAmount);
    }
    bool SubtractCollectable(Collectable::eCollectableType i_Type, int i_SubtractAmount)
    {
        return Collectable::CollectableStorage::SubtractCollectable(i_Type, i_SubtractAmount);
    }
    int CoinsAmount() const { return Collectable::CollectableStorage::CoinsAmount(); }
    bool SetCoinsAmount(int i_Amount) { return Collectable::CollectableStorage::SetCoinsAmount(i_Amount); }
    static Engine::EventSink<Collectable::eCollectableType, int, int> OnCollectableAmountChanged()
    {
        return Collectable::CollectableStorage::OnCollectableAmountChanged();
    }
    static Engine::EventSink<int> OnCoinsAmountChanged()
    {
        return Collectable::CollectableStorage::OnCoinsAmountChanged();
    }

    // Developer tool: forgets everything the game ever stored, not only the keys above.
    void DeleteAllStoredKeys();

    int DefaultStartlevel = 1;
    // Whole seconds left before an interstitial may show; the ads code sets it, this counts it down.
    int InterstitialCoolDownCounter = 0;

protected:
    void SetCurrentLevelAttempts(int i_Attempts);
    void SetTotalAttempts(int i_Attempts);
    void SetTotalGameWins(int i_Wins);
    void SetHighScore(int i_Score);
    void SetHighScoreLevel(int i_Level);

    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static bool GetBool(const char* i_Key, bool i_Default);
    static void SetBool(const char* i_Key, bool i_Value);

    // A stored counter within 0..k_MaxStoredCount, a level within the scene's first level and
    // k_MaxPlayableLevel: the store may hold anything (an old build, a hand-edited file).
    static int GetCount(const char* i_Key);
    int ClampLevel(int i_Level) const;

private:
    // Adds one to a stored counter; a count at k_MaxStoredCount stays there.
    static void IncrementStored(const char* i_Key);

    int m_CurrentLevel = 0;
    int m_CurrentScore = 0;
    int m_GameOverSessionAttempts = 0;
    int m_GameWonSessionAttempts = 0;
    bool m_IsFirstAttempt = true;
    float m_Timer = 0.0f;
    Engine::EventToken m_LevelLoadedToken;
};
} // namespace KestruneSDKSlim
