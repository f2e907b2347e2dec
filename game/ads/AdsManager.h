#pragma once

#include "engine/core/Event.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/framework/managers/Singleton.h"

#include <functional>
#include <string>

namespace KestruneSDKSlim
{
// The ads side of the game loop. This first version answers the level hooks by counting them and
// holds no ad network: reward-video availability is whatever SetRewardVideoLoaded last said (none
// at start), and a video handed over stays open until FinishRewardVideo closes it. Banners,
// interstitials and real reward videos arrive behind the same calls.
class AdsManager : public Singleton<AdsManager>
{
public:
    AdsManager();

    virtual void LevelLoaded();
    virtual void LevelCompleted();
    virtual void LevelFailed();

    // Raised when reward-video availability flips.
    static Engine::EventSink<bool> OnRewardVideoAvailabilityChange()
    {
        return s_OnRewardVideoAvailabilityChange;
    }

    bool IsRewardVideoLoaded() const { return m_IsRewardVideoLoaded; }
    // Exactly one of the two callbacks runs when the video closes: the first if it was watched
    // to the end. Nothing runs when the result is not Success.
    eRewardVideoCallResult ShowRewardVideo(std::function<void()> i_CloseWithSuccessCallback,
                                           std::function<void()> i_CloseWithFailCallback,
                                           const std::string& i_PlacementName);

    // The stand-in network: a video loads or goes away (raising the availability change), and
    // the open video closes, watched or not.
    void SetRewardVideoLoaded(bool i_Loaded);
    bool IsShowingRewardVideo() const { return m_IsShowingRewardVideo; }
    const std::string& LastRewardVideoPlacement() const { return m_LastPlacement; }
    void FinishRewardVideo(bool i_Watched);

    struct HookCounts
    {
        int Loaded = 0, Completed = 0, Failed = 0;
    };
    const HookCounts& Counts() const { return m_Counts; }

private:
    static inline Engine::Event<bool> s_OnRewardVideoAvailabilityChange;

    HookCounts m_Counts;
    bool m_IsRewardVideoLoaded = false;
    bool m_IsShowingRewardVideo = false;
    std::string m_LastPlacement = "None";
    std::function<void()> m_OnWatched;
    std::function<void()> m_OnClosedEarly;
};
} // namespace KestruneSDKSlim
