#pragma once

#include "game/framework/config/ConfigJson.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/framework/config/ConfigResult.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/config/GameSettings.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Loading the configuration assets from their folder. Nothing here throws or exits: every failure
// comes back as one line naming the file, the JSON path and what was expected, and the program
// decides what to do (it exits with code 2).
namespace KestruneSDKSlim
{
inline constexpr const char* k_GameConfigFileName = "GameConfig.json";
inline constexpr const char* k_GameSettingsFileName = "GameSettings.json";
inline constexpr const char* k_ShopCatalogueFileName = "ShopCatalogue.json";
// Arrays and objects inside one another, at most. The formats need about a dozen; a deeper text is
// refused before it is built, since building and copying it would take a stack level per level.
inline constexpr size_t k_MaxJsonNesting = 32;

struct LoadedConfigs
{
    std::unique_ptr<GameConfig> Config;
    std::unique_ptr<GameSettings> Settings;
};

// The parsed document of one file; i_Path also labels the messages.
ConfigResult<ConfigJson::Json> ReadJsonFile(const std::filesystem::path& i_Path);
// The parsed document of a file's text already in memory; i_FileLabel labels the messages. Text
// nested deeper than k_MaxJsonNesting is refused with the line and column where it goes too deep.
ConfigResult<ConfigJson::Json> ParseJsonText(std::string_view i_Text, const std::string& i_FileLabel);

ConfigResult<std::unique_ptr<GameConfig>> ReadGameConfig(const ConfigJson::Json& i_Document,
                                                         const std::string& i_FileLabel);
ConfigResult<std::unique_ptr<GameSettings>> ReadGameSettings(const ConfigJson::Json& i_Document,
                                                             const std::string& i_FileLabel);
// The shop's catalogues, normalised and checked across fields.
ConfigResult<Shop::ShopsData> ReadShopCatalogue(const ConfigJson::Json& i_Document,
                                                const std::string& i_FileLabel);

// GameConfig.json, GameSettings.json and ShopCatalogue.json from i_Dir; the catalogue becomes the
// configuration's Shop.Shops. Like the Read functions above, it never throws.
ConfigResult<LoadedConfigs> LoadGameConfig(const std::filesystem::path& i_Dir);

} // namespace KestruneSDKSlim
