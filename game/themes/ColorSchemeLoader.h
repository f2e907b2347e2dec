#pragma once

#include "game/framework/config/ConfigJson.h"
#include "game/framework/config/ConfigResult.h"
#include "game/themes/ColorSchemeAsset.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Loading the colour themes, with the same one-line errors as the other configuration files.
namespace KestruneSDKSlim
{
inline constexpr const char* k_ColorSchemesFileName = "ColorSchemes.json";

ConfigResult<std::unique_ptr<ColorSchemeAsset>> ReadColorSchemes(const ConfigJson::Json& i_Document,
                                                                 const std::string& i_FileLabel);
// ColorSchemes.json from i_Dir.
ConfigResult<std::unique_ptr<ColorSchemeAsset>> LoadColorSchemes(const std::filesystem::path& i_Dir);
// Loads the file and provides it to SingletonAsset<ColorSchemeAsset>; the error instead, providing
// nothing, when the file is bad.
std::optional<std::string> LoadAndProvideColorSchemes(const std::filesystem::path& i_Dir);
} // namespace KestruneSDKSlim
