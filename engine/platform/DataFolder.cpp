/*
 * Picks the per-user folder for an application's data and creates it on request. DataFolder only
 * works out a path from an injectable variable lookup and touches no disk, so its result must go
 * through EnsureDataFolder before files are written there. Both report failure by throwing.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Assert.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Engine
{
namespace
{
std::optional<std::filesystem::path> AbsoluteVariable(const EnvironmentLookup& i_Lookup, const char* i_Name)
{
    const std::optional<std::string> value = i_Lookup(i_Name);
    // Unset and empty count the same here, so the caller falls through to its next choice.
    if (!value || value->empty())
        return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}
} // namespace

std::optional<std::string> ProcessEnvironment(const char* i_Name)
{
    if (const char* value = std::getenv(i_Name))
        return std::string(value);
    return std::nullopt;
}

std::filesystem::path DataFolder(std::string_view i_AppName, const EnvironmentLookup& i_Lookup)
{
    KS_ASSERT(!i_AppName.empty() && i_AppName.find('/') == std::string_view::npos && i_AppName != "." &&
                  i_AppName != "..",
              "the application name is one folder inside the data home");
    if (const auto xdg = AbsoluteVariable(i_Lookup, "XDG_DATA_HOME"))
        return *xdg / i_AppName;
    if (const auto home = AbsoluteVariable(i_Lookup, "HOME"))
        return *home / ".local" / "share" / i_AppName;
    // HOME is read again because AbsoluteVariable hides why it failed: "data" is quoted in the
    // message, a missing variable reads "not set".
    const std::optional<std::string> home = i_Lookup("HOME");
    throw std::runtime_error("no data folder: XDG_DATA_HOME is not an absolute path and HOME is " +
                             (home ? "'" + *home + "', not an absolute path" : std::string("not set")));
}

void EnsureDataFolder(const std::filesystem::path& i_Folder)
{
    std::error_code error;
    // An existing folder makes this return false without an error, so only the error code is
    // tested.
    std::filesystem::create_directories(i_Folder, error);
    if (error)
        throw std::runtime_error(i_Folder.string() + ": cannot create the data folder: " + error.message());
    if (!std::filesystem::is_directory(i_Folder, error))
        throw std::runtime_error(i_Folder.string() + ": the data folder is not a folder");
}
} // namespace Engine
