#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
// Developer tool: hands the ads' debug requests to the shortcuts registry, under the names that
// keys and debug buttons invoke.
class AdsDebugShortcuts : public Engine::Component
{
public:
    static constexpr const char* k_ShowRewardVideoName = "Show Reward Video";
    static constexpr const char* k_ShowInterstitialName = "Show Interstitial";

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace KestruneSDKSlim
