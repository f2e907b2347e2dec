#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
// Reads one environment variable; nullopt when it is not set at all.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* i_Name)>;

std::optional<std::string> ProcessEnvironment(const char* i_Name);

// Where the app keeps its saved data: $XDG_DATA_HOME/<app> when that variable is an absolute
// path, else $HOME/.local/share/<app> (the XDG rule: unset, empty or relative values are
// ignored). Throws std::runtime_error when HOME is not an absolute path either, rather than
// writing relative to the working folder or the filesystem root. Nothing is created.
std::filesystem::path DataFolder(std::string_view i_AppName,
                                 const EnvironmentLookup& i_Lookup = ProcessEnvironment);

// Creates the folder and its parents if needed. Throws std::runtime_error naming the folder
// when it cannot be created or a file stands in its place.
void EnsureDataFolder(const std::filesystem::path& i_Folder);
} // namespace Engine
