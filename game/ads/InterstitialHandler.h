#pragma once

namespace KestruneSDKSlim
{
class AdsManagerBase;

// Decides at each level end handed to it whether an interstitial shows now: interstitials must be
// enabled and the level high enough; then either every N-th won and M-th lost level end (counter
// mode) or any level end once the cool-down ran out (time mode). One that qualifies but cannot show
// yet stays pending until a level end at which it can. Lives with the ads manager; nothing here is
// stored.
class InterstitialHandler
{
public:
    enum class InterstitialType
    {
        LevelFailed = 0,
        LevelCompleted = 1,
        TimeBased = 2,
    };

    // The manager through which it shows interstitials; the manager binds itself on creation.
    void SetAdsManager(AdsManagerBase* i_AdsManager) { m_AdsManager = i_AdsManager; }

    void TryShowInterstitial(InterstitialType i_InterstitialType);

    int CurrentLevel() const;
    int InterstitialLevelFailedCounter();
    void SetInterstitialLevelFailedCounter(int i_Value) { m_InterstitialLevelFailedCounter = i_Value; }
    int InterstitialLevelCompleteCounter();
    void SetInterstitialLevelCompleteCounter(int i_Value) { m_InterstitialLevelCompleteCounter = i_Value; }
    bool IsInterstitialRemotelyEnabled() const;
    bool IsInterstitialRemoteLevelFailedCounterPositive() const;
    bool IsInterstitialRemoteLevelCompletedCounterPositive() const;
    int InterstitialCoolDownCounter() const;
    bool IsInterstitialCoolDownSatisfied() const;
    int InterstitialCoolDown() const;
    int InterstitialMinLevel() const;

    bool IsInterstitialRemoteCounterPositive(InterstitialType i_Type) const;
    int GetInterstitialCounter(InterstitialType i_Type);
    void SetInterstitialCounter(InterstitialType i_Type, int i_Value);
    void DecreaseInterstitialCounter(InterstitialType i_Type);

    bool IsInterstitialPendingToShow() const { return m_IsInterstitialPendingToShow; }

private:
    void tryShowInterstitial(InterstitialType i_Type);
    void showPendingInterstitial();
    bool IsInterstitialLoaded() const;
    void ShowInterstitial();

    AdsManagerBase* m_AdsManager = nullptr;

    int m_InterstitialLevelFailedCounter = -1;
    int m_InterstitialLevelCompleteCounter = -1;
    bool m_IsInterstitialPendingToShow = false;
};
} // namespace KestruneSDKSlim
