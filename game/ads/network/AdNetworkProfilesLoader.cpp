/*
 * Gets one named ad network profile out of the configuration file. LoadAdNetworkProfile reads the
 * JSON, hands it to ReadAdNetworkProfiles for checking and looks the name up with
 * FindAdNetworkProfile. Each stage returns a ConfigResult, and the first failure ends the chain
 * with its error text.
 */
#include "game/ads/network/AdNetworkProfilesLoader.h"

#include "game/framework/config/ConfigLoader.h"
#include "game/framework/config/PrintableText.h"

namespace KestruneSDKSlim
{
ConfigResult<AdNetworkProfilesAsset> ReadAdNetworkProfiles(const ConfigJson::Json& i_Document,
                                                           const std::string& i_FileLabel)
{
    using Result = ConfigResult<AdNetworkProfilesAsset>;
    // Standard exceptions thrown while reading become a failed result, so callers have one way to
    // handle errors.
    try
    {
        AdNetworkProfilesAsset asset;
        std::string error = ConfigJson::ReadDocument(i_Document, asset, i_FileLabel);
        if (!error.empty())
            return Result::Failure(std::move(error));
        // JSON allows an empty key, and the check on the map itself only asks for at least one
        // profile, so the names are checked here.
        if (asset.Profiles.count(std::string()) != 0)
            return Result::Failure(ConfigJson::FormatError(
                i_FileLabel, {"Profiles", "expected profile names that are not empty, got \"\""}));
        return Result::Success(std::move(asset));
    }
    catch (const std::exception& error)
    {
        return Result::Failure(PrintableText(i_FileLabel + ": " + error.what()));
    }
}

ConfigResult<Engine::AdNetworkProfile> FindAdNetworkProfile(const AdNetworkProfilesAsset& i_Asset,
                                                            const std::string& i_Name,
                                                            const std::string& i_FileLabel)
{
    using Result = ConfigResult<Engine::AdNetworkProfile>;
    if (const auto found = i_Asset.Profiles.find(i_Name); found != i_Asset.Profiles.end())
        return Result::Success(found->second.ToProfile(i_Name));
    std::string known;
    // The separator goes in front of each name but the first: "always" and then "slow" give
    // "always, slow".
    for (const auto& [name, profile] : i_Asset.Profiles)
        known += (known.empty() ? "" : ", ") + name;
    // The requested name comes from the caller and may hold anything, so the whole message goes
    // through PrintableText.
    return Result::Failure(
        PrintableText(i_FileLabel + ": no ad network profile named '" + i_Name + "' (known: " + known + ")"));
}

ConfigResult<Engine::AdNetworkProfile> LoadAdNetworkProfile(const std::filesystem::path& i_Dir,
                                                            const std::string& i_Name)
{
    using Result = ConfigResult<Engine::AdNetworkProfile>;
    try
    {
        const std::filesystem::path path = i_Dir / k_AdNetworkProfilesFileName;
        auto document = ReadJsonFile(path);
        if (!document.IsOk())
            return Result::Failure(document.Error());
        auto asset = ReadAdNetworkProfiles(document.Value(), path.string());
        if (!asset.IsOk())
            return Result::Failure(asset.Error());
        return FindAdNetworkProfile(asset.Value(), i_Name, path.string());
    }
    catch (const std::exception& error)
    {
        // The full path is local to the try block, so the directory labels this error.
        return Result::Failure(PrintableText(i_Dir.string() + ": " + error.what()));
    }
}
} // namespace KestruneSDKSlim
