#include "game/framework/config/ConfigLoader.h"

#include "game/framework/config/GameSettingsData.h"
#include "game/themes/ColorSchemeLoader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace KestruneSDKSlim
{
namespace
{
template <typename T>
ConfigResult<std::unique_ptr<T>> ReadAsset(const ConfigJson::Json& i_Document, const std::string& i_FileLabel)
{
    auto asset = std::make_unique<T>();
    std::string error = ConfigJson::ReadDocument(i_Document, *asset, i_FileLabel);
    if (!error.empty())
        return ConfigResult<std::unique_ptr<T>>::Failure(std::move(error));
    return ConfigResult<std::unique_ptr<T>>::Success(std::move(asset));
}

// The library's own words, without its "[json.exception.parse_error.101] " tag.
std::string ParseErrorText(const std::exception& i_Error)
{
    std::string text = i_Error.what();
    if (const size_t tagEnd = text.find("] ");
        text.starts_with("[json.exception.") && tagEnd != std::string::npos)
        text.erase(0, tagEnd + 2);
    return text;
}
} // namespace

ConfigResult<ConfigJson::Json> ReadJsonFile(const std::filesystem::path& i_Path)
{
    using Result = ConfigResult<ConfigJson::Json>;
    const std::string label = i_Path.string();
    std::error_code status;
    const auto fileStatus = std::filesystem::status(i_Path, status);
    if (!std::filesystem::exists(fileStatus))
        return Result::Failure(label + ": file not found");
    if (!std::filesystem::is_regular_file(fileStatus))
        return Result::Failure(label + ": not a regular file");

    std::ifstream file(i_Path, std::ios::binary);
    if (!file)
        return Result::Failure(label + ": cannot open file for reading");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return Result::Failure(label + ": read error");

    return ParseJsonText(text, label);
}

ConfigResult<ConfigJson::Json> ParseJsonText(std::string_view i_Text, const std::string& i_FileLabel)
{
    using Result = ConfigResult<ConfigJson::Json>;
    try
    {
        return Result::Success(ConfigJson::Json::parse(i_Text));
    }
    catch (const ConfigJson::Json::exception& error)
    {
        return Result::Failure(i_FileLabel + ": malformed JSON: " + ParseErrorText(error));
    }
}

ConfigResult<std::unique_ptr<GameConfig>> ReadGameConfig(const ConfigJson::Json& i_Document,
                                                         const std::string& i_FileLabel)
{
    return ReadAsset<GameConfig>(i_Document, i_FileLabel);
}

ConfigResult<std::unique_ptr<GameSettings>> ReadGameSettings(const ConfigJson::Json& i_Document,
                                                             const std::string& i_FileLabel)
{
    return ReadAsset<GameSettings>(i_Document, i_FileLabel);
}

ConfigResult<Shop::ShopsData> ReadShopCatalogue(const ConfigJson::Json& i_Document,
                                                const std::string& i_FileLabel)
{
    using Result = ConfigResult<Shop::ShopsData>;
    Shop::ShopsData catalogue;
    std::string error = ConfigJson::ReadDocument(i_Document, catalogue, i_FileLabel);
    if (!error.empty())
        return Result::Failure(std::move(error));
    if (auto problem = catalogue.NormaliseAndCheck())
        return Result::Failure(ConfigJson::FormatError(i_FileLabel, *problem));
    return Result::Success(std::move(catalogue));
}

ConfigResult<LoadedConfigs> LoadGameConfig(const std::filesystem::path& i_Dir)
{
    using Result = ConfigResult<LoadedConfigs>;
    try
    {
        const std::filesystem::path configPath = i_Dir / k_GameConfigFileName;
        auto configDocument = ReadJsonFile(configPath);
        if (!configDocument.IsOk())
            return Result::Failure(configDocument.Error());
        auto config = ReadGameConfig(configDocument.Value(), configPath.string());
        if (!config.IsOk())
            return Result::Failure(config.Error());

        const std::filesystem::path settingsPath = i_Dir / k_GameSettingsFileName;
        auto settingsDocument = ReadJsonFile(settingsPath);
        if (!settingsDocument.IsOk())
            return Result::Failure(settingsDocument.Error());
        auto settings = ReadGameSettings(settingsDocument.Value(), settingsPath.string());
        if (!settings.IsOk())
            return Result::Failure(settings.Error());

        const std::filesystem::path cataloguePath = i_Dir / k_ShopCatalogueFileName;
        auto catalogueDocument = ReadJsonFile(cataloguePath);
        if (!catalogueDocument.IsOk())
            return Result::Failure(catalogueDocument.Error());
        auto catalogue = ReadShopCatalogue(catalogueDocument.Value(), cataloguePath.string());
        if (!catalogue.IsOk())
            return Result::Failure(catalogue.Error());
        config.Value()->Shop.Shops = std::move(catalogue.Value());

        return Result::Success({std::move(config.Value()), std::move(settings.Value())});
    }
    catch (const std::exception& error)
    {
        // Out of memory or a filesystem fault: still one line, still no exception for the caller.
        return Result::Failure(i_Dir.string() + ": " + error.what());
    }
}

std::optional<std::string> LoadAndProvideConfigs(const std::filesystem::path& i_Dir)
{
    auto loaded = LoadGameConfig(i_Dir);
    if (!loaded.IsOk())
        return loaded.Error();
    auto themes = LoadColorSchemes(i_Dir);
    if (!themes.IsOk())
        return themes.Error();
    SingletonAsset<GameConfig>::Provide(std::move(loaded.Value().Config));
    SingletonAsset<ColorSchemeAsset>::Provide(std::move(themes.Value()));
    SingletonAsset<GameSettings>::Provide(std::move(loaded.Value().Settings));
    SingletonAsset<GameSettingsData>::Provide(std::make_unique<GameSettingsData>());
    return std::nullopt;
}
} // namespace KestruneSDKSlim
