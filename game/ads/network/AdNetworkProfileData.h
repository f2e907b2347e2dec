/*
 * Describes the JSON form of a simulated ad network and converts it for the engine. A config
 * visitor passed to Visit fills and checks the fields by key, and ToProfile then copies them into
 * the engine's type. A new field therefore needs a line in both.
 */
#pragma once

#include "engine/ads/AdNetworkProfile.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/MinMaxRange.h"

#include <string>

namespace KestruneSDKSlim
{
// One profile of the simulated ad network as AdNetworkProfiles.json writes it. Every field is
// required: a profile says all of how its network behaves.
struct AdNetworkProfileData
{
    // The zeros here and below are only starting values: each key is required, so a profile that
    // leaves one out does not fall back on them.
    float InitSeconds = 0.0f;
    MinMaxRange LoadSeconds;
    // The rates are fractions, not percentages: a quarter is written 0.25.
    float FillRate = 0.0f;
    int LoadErrorCode = 0;
    float DisplayFailureRate = 0.0f;
    int DisplayErrorCode = 0;
    float BannerFailureRate = 0.0f;
    float DuplicateRate = 0.0f;
    float LateRate = 0.0f;
    MinMaxRange LateSeconds;
    float InterstitialSeconds = 0.0f;
    float RewardVideoSeconds = 0.0f;
    float EarlyCloseRate = 0.0f;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("InitSeconds", InitSeconds, k_CheckSeconds);
        i_V.Required("LoadSeconds", LoadSeconds, k_CheckSeconds);
        i_V.Required("FillRate", FillRate, k_CheckFraction);
        // The two error codes carry no range check, unlike the times and rates.
        i_V.Required("LoadErrorCode", LoadErrorCode);
        i_V.Required("DisplayFailureRate", DisplayFailureRate, k_CheckFraction);
        i_V.Required("DisplayErrorCode", DisplayErrorCode);
        i_V.Required("BannerFailureRate", BannerFailureRate, k_CheckFraction);
        i_V.Required("DuplicateRate", DuplicateRate, k_CheckFraction);
        i_V.Required("LateRate", LateRate, k_CheckFraction);
        i_V.Required("LateSeconds", LateSeconds, k_CheckSeconds);
        i_V.Required("InterstitialSeconds", InterstitialSeconds, k_CheckSeconds);
        i_V.Required("RewardVideoSeconds", RewardVideoSeconds, k_CheckSeconds);
        i_V.Required("EarlyCloseRate", EarlyCloseRate, k_CheckFraction);
    }

    Engine::AdNetworkProfile ToProfile(const std::string& i_Name) const;
};
} // namespace KestruneSDKSlim
