#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace KestruneSDKSlim
{
// Loads every configuration file of i_Dir and provides the assets to their SingletonAsset.
// Returns the one-line error instead, and provides nothing, when any file is bad.
std::optional<std::string> LoadAndProvideConfigs(const std::filesystem::path& i_Dir);
} // namespace KestruneSDKSlim
