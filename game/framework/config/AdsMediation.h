#pragma once

#include "engine/core/Event.h"

#include <string>

namespace KestruneSDKSlim
{
// The ads mediation settings of the configuration asset. This holds the dummy-ads switch: with it
// on in a development build, every ad the game asks for is a substitute screen of our own instead
// of the network's.
struct AdsMediation
{
    // Authoring label only.
    std::string dummyText;
    // Asset-set: ask for dummy ads (they only come in a development build).
    bool m_UseDummyAdsOnDevice = false;

    // Dummy ads are active: the flag, and the run is a development build. The game never runs in
    // an authoring tool, so the tool's rule (the flag alone) does not arise.
    bool UseDummyAdsOnDevice() const { return m_UseDummyAdsOnDevice && IsDevelopmentBuild(); }
    // Both raise the change event with the flag's new value.
    void SetForceUseDummyAdsOnDevice(bool i_Value);
    void ToggleForceUseDummyAdsOnDevice();
    static Engine::EventSink<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent()
    {
        return s_OnUseDummyAdsOnDeviceChange;
    }

    // Whether this run counts as a development build: off for the packaged game, on when the
    // program is started with --dummy-ads. Process-wide; tests reset it to false.
    static bool IsDevelopmentBuild() { return s_IsDevelopmentBuild; }
    static void SetIsDevelopmentBuild(bool i_IsDevelopmentBuild)
    {
        s_IsDevelopmentBuild = i_IsDevelopmentBuild;
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("dummyText", dummyText);
        i_V.Optional("m_UseDummyAdsOnDevice", m_UseDummyAdsOnDevice);
    }

private:
    static inline Engine::Event<bool> s_OnUseDummyAdsOnDeviceChange;
    static inline bool s_IsDevelopmentBuild = false;
};
} // namespace KestruneSDKSlim
