#pragma once

#include "engine/ads/AdNetworkProfile.h"
#include "game/ads/network/AdNetworkProfilesAsset.h"
#include "game/framework/config/ConfigJson.h"
#include "game/framework/config/ConfigResult.h"

#include <filesystem>
#include <string>

// Loading the simulated ad network's profiles, with the same one-line errors as the other
// configuration files.
namespace KestruneSDKSlim
{
inline constexpr const char* k_AdNetworkProfilesFileName = "AdNetworkProfiles.json";
// Fills every request and never misbehaves: what a run uses unless told otherwise.
inline constexpr const char* k_DefaultAdNetworkProfile = "always";

ConfigResult<AdNetworkProfilesAsset> ReadAdNetworkProfiles(const ConfigJson::Json& i_Document,
                                                           const std::string& i_FileLabel);
// The profile named i_Name, or the error that names the profiles there are.
ConfigResult<Engine::AdNetworkProfile> FindAdNetworkProfile(const AdNetworkProfilesAsset& i_Asset,
                                                            const std::string& i_Name,
                                                            const std::string& i_FileLabel);
// AdNetworkProfiles.json from i_Dir, and in it the profile named i_Name.
ConfigResult<Engine::AdNetworkProfile> LoadAdNetworkProfile(const std::filesystem::path& i_Dir,
                                                            const std::string& i_Name);
} // namespace KestruneSDKSlim
