#pragma once

#include "game/telemetry/remote/FirebaseBoolValue.h"
#include "game/telemetry/remote/FirebaseFloatValue.h"
#include "game/telemetry/remote/FirebaseGenericValueType.h"
#include "game/telemetry/remote/FirebaseIntValue.h"
#include "game/telemetry/remote/FirebaseStringValue.h"

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace KestruneSDKSlim
{
// The remotely tunable settings of ads, revives and the rate-us popup. Each value lives in the store
// under its own key; a read gives the stored value or the built-in default. Shipping a different
// FlushDeviceConfig (in GameSettings.json) makes every device forget its stored values once, at its
// first start.
class FirebaseRemoteConfigBase
{
public:
    template <typename T> using FirebaseGenericValueType = KestruneSDKSlim::FirebaseGenericValueType<T>;
    using ConfigValue = std::variant<bool, int, float, std::string>;
    // Key and value in collection order; a key appears once.
    using ConfigDefaultsList = std::vector<std::pair<std::string, ConfigValue>>;
    // Called with true when fresh values arrived.
    using CompletionHandler = std::function<void(bool)>;

    static constexpr const char* k_FlushDeviceConfigKey = "FlushDeviceConfig";
    static constexpr const char* k_NoFlushDeviceConfig = "-1";

    FirebaseRemoteConfigBase() = default;
    virtual ~FirebaseRemoteConfigBase() = default;

    // The manager runs this at its wake: collects the defaults, then flushes the stored values if
    // the shipped generation differs from the stored one.
    virtual void Init();
    // Records every value's key with its current value (stored or default).
    virtual void SetDefaults();
    virtual void OnFirebaseInitialized() {}
    virtual void RefrectPropertiesSafe() {}

    // Where a remote service would fetch. No service is linked into this game, so it asks for
    // nothing and i_CompletionHandler is never called; the manager's time-out answers instead.
    void Fetch(const CompletionHandler& i_CompletionHandler);

    // Interstitials are paced by time as soon as either cool-down is positive.
    bool IsInterstitialTimeBased() const;

    // The generation this build ships, read from the settings asset each time it is needed.
    static const std::string& FlushDeviceConfig();

    int FetchTimeSpanHours = 6;
    FirebaseStringValue ConfigVersion{"ConfigVersion", "0.1"};
    FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
    FirebaseStringValue ABTestVersion{"ABTestVersion", ""};
    FirebaseBoolValue IsAdsEnabled{"IsAdsEnabled", true};
    FirebaseBoolValue IsBannerEnabled{"IsBannerEnabled", false};
    FirebaseBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", false};
    FirebaseBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
    FirebaseBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
    FirebaseIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
    FirebaseIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
    FirebaseIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
    FirebaseIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
    FirebaseIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
    FirebaseBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
    FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};
    ConfigDefaultsList ConfigDefaults;

protected:
    void flushDeviceConfigIfNeeded();

    template <typename T> void AddDefault(const FirebaseGenericValueType<T>& i_Value)
    {
        SetConfigDefault(i_Value.Key, ConfigValue(i_Value.Value()));
    }
    void SetConfigDefault(const std::string& i_Key, ConfigValue i_Value);
};
} // namespace KestruneSDKSlim
