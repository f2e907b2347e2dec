#pragma once

#include "engine/core/Event.h"

#include <string>

namespace KestruneSDKSlim
{
// The ads block of the configuration: whether dummy ads stand in for real ones, and an authoring
// view onto the remote ad settings. The remote values are read and written through the remote
// settings' value set each time; the block keeps no copy of them.
struct AdsMediation
{
    // Authoring label only.
    std::string dummyText;
    bool m_UseDummyAdsOnDevice = false;

    // Raised with the new value whenever the dummy-ads flag is set or toggled.
    static Engine::EventSink<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent()
    {
        return s_OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent;
    }

    // Dummy ads are active: the flag is set and the program is a development build. A packaged
    // game never shows dummy ads, whatever its configuration says.
    bool UseDummyAdsOnDevice() const { return m_UseDummyAdsOnDevice && s_IsDevelopmentBuild; }
    void SetForceUseDummyAdsOnDevice(bool i_Value);
    void ToggleForceUseDummyAdsOnDevice();

    // The program declares itself a development build (its dummy-ads switch does); a packaged
    // game is not one. Process-wide, false at start.
    static void SetIsDevelopmentBuild(bool i_IsDevelopmentBuild) { s_IsDevelopmentBuild = i_IsDevelopmentBuild; }
    static bool IsDevelopmentBuild() { return s_IsDevelopmentBuild; }

    // The remote values of the same names. Writing one makes it the value's default and stores it.
    bool IsAdsEnabled() const;
    void SetIsAdsEnabled(bool i_Value);
    bool IsBannerEnabled() const;
    void SetIsBannerEnabled(bool i_Value);
    bool IsInterstitialEnabled() const;
    void SetIsInterstitialEnabled(bool i_Value);
    bool IsRewardVideosEnabled() const;
    void SetIsRewardVideosEnabled(bool i_Value);
    int InterstitialMinLevel() const;
    void SetInterstitialMinLevel(int i_Value);
    int RewardVideoCoolDown() const;
    void SetRewardVideoCoolDown(int i_Value);
    int InterstitialCoolDown() const;
    void SetInterstitialCoolDown(int i_Value);

    // Tests and the program's shutdown: no listeners, not a development build.
    static void ResetProcessState();

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("dummyText", dummyText);
        i_V.Optional("m_UseDummyAdsOnDevice", m_UseDummyAdsOnDevice);
    }

private:
    static inline Engine::Event<bool> s_OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent;
    static inline bool s_IsDevelopmentBuild = false;
};
} // namespace KestruneSDKSlim
