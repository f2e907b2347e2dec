/*
 * Holds the named profiles of one document and the check that there is at least one.
 */
#pragma once

#include "game/ads/network/AdNetworkProfileData.h"
#include "game/framework/config/ConfigChecks.h"

#include <map>
#include <optional>
#include <string>

namespace KestruneSDKSlim
{
struct CheckSomeProfile
{
    // Returns the error text, or nullopt when the profiles pass.
    std::optional<std::string> operator()(const std::map<std::string, AdNetworkProfileData>& i_Profiles) const
    {
        if (i_Profiles.empty())
            return std::string("expected at least one profile");
        return std::nullopt;
    }
};

// AdNetworkProfiles.json: the simulated ad network's profiles by name, the names --ads takes.
struct AdNetworkProfilesAsset
{
    // Sorted by name, so the error for an unknown profile lists the names in that order.
    std::map<std::string, AdNetworkProfileData> Profiles;

    template <typename V> void Visit(V& i_V) { i_V.Required("Profiles", Profiles, CheckSomeProfile{}); }
};
} // namespace KestruneSDKSlim
