/*
 * Turns the JSON files of a folder into checked configuration objects and hands them to their
 * SingletonAsset. A game file passes through three stages: ReadJsonFile fetches the bytes,
 * ParseJsonText limits the nesting and parses, and a Read function fills a record from the
 * document. LoadGameConfig runs these stages for three files and stops at the first failure.
 * LoadAndProvideConfigs adds the colour schemes, compares theme ids across files, and only then
 * provides anything. Errors travel upwards as finished one-line strings, so a caller passes them
 * on without adding to them.
 */
#include "game/framework/config/ConfigLoader.h"

#include "game/framework/config/GameSettingsData.h"
#include "game/framework/config/JsonNesting.h"
#include "game/framework/config/PrintableText.h"
#include "game/themes/ColorSchemeLoader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace KestruneSDKSlim
{
namespace
{
// The record is filled in place on the heap, so when reading fails the partly filled object is
// destroyed with its unique_ptr and the caller receives only the message.
template <typename T>
ConfigResult<std::unique_ptr<T>> ReadAsset(const ConfigJson::Json& i_Document, const std::string& i_FileLabel)
{
    using Result = ConfigResult<std::unique_ptr<T>>;
    try
    {
        auto asset = std::make_unique<T>();
        std::string error = ConfigJson::ReadDocument(i_Document, *asset, i_FileLabel);
        // ReadDocument has already put the file label and JSON path into this text, so it is
        // forwarded as it is.
        if (!error.empty())
            return Result::Failure(std::move(error));
        return Result::Success(std::move(asset));
    }
    catch (const std::exception& error)
    {
        return Result::Failure(PrintableText(i_FileLabel + ": " + error.what()));
    }
}

// The themes a level can name must be themes of the colour schemes file: applying another one
// fails in the middle of a level load.
std::optional<std::string> CheckThemeIds(const GameConfig& i_Config, const std::string& i_ConfigLabel,
                                         const ColorSchemeAsset& i_Schemes)
{
    const auto& themes = i_Config.Customization.ThemeParameters;
    const int count = static_cast<int>(i_Schemes.Themes.size());
    for (size_t i = 0; i < themes.ThemeCount(); ++i)
    {
        const int id = themes.Theme(i).ThemeId;
        // An id is an index into the scheme list: with 4 schemes, 0 to 3 pass and 4 is refused.
        // The first bad id ends the check, and the path in its message carries the position of the
        // theme in the list.
        if (id < 0 || id >= count)
            return ConfigJson::FormatError(
                i_ConfigLabel,
                ConfigJson::ReadError{
                    "Customization.ThemeParameters.m_Themes[" + std::to_string(i) + "].ThemeId",
                    "expected a theme index of " + std::string(k_ColorSchemesFileName) + ", from 0 to " +
                        std::to_string(count - 1) + ", got " + std::to_string(id)});
    }
    return std::nullopt;
}

// The library's own words, without its "[json.exception.parse_error.101] " tag.
std::string ParseErrorText(const std::exception& i_Error)
{
    std::string text = i_Error.what();
    // Text is cut only if it starts with the tag and the tag is closed. For the tag above, the
    // bracket is at index 31, so 33 characters go, including the space after it; other text is
    // returned whole.
    if (const size_t tagEnd = text.find("] ");
        text.starts_with("[json.exception.") && tagEnd != std::string::npos)
        text.erase(0, tagEnd + 2);
    return text;
}
} // namespace

ConfigResult<ConfigJson::Json> ReadJsonFile(const std::filesystem::path& i_Path)
{
    using Result = ConfigResult<ConfigJson::Json>;
    try
    {
        const std::string label = i_Path.string();
        std::error_code status;
        // This overload reports trouble through the error code instead of throwing. A status that
        // could not be determined counts as not existing, so it ends in the "file not found"
        // message.
        const auto fileStatus = std::filesystem::status(i_Path, status);
        if (!std::filesystem::exists(fileStatus))
            return Result::Failure(PrintableText(label + ": file not found"));
        // A directory has to be refused before the open, because on some platforms opening one as
        // a stream succeeds and only reading it fails.
        if (!std::filesystem::is_regular_file(fileStatus))
            return Result::Failure(PrintableText(label + ": not a regular file"));

        // Binary mode keeps the bytes as they are on disk, with no newline translation before the
        // text is scanned and parsed.
        std::ifstream file(i_Path, std::ios::binary);
        if (!file)
            return Result::Failure(PrintableText(label + ": cannot open file for reading"));
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad())
            return Result::Failure(PrintableText(label + ": read error"));

        return ParseJsonText(text, label);
    }
    catch (const std::exception& error)
    {
        return Result::Failure(PrintableText(i_Path.string() + ": " + error.what()));
    }
}

ConfigResult<ConfigJson::Json> ParseJsonText(std::string_view i_Text, const std::string& i_FileLabel)
{
    using Result = ConfigResult<ConfigJson::Json>;
    try
    {
        // The scan works on raw text that may not be valid JSON at all. When it finds a place that
        // is too deep, that is the error reported and parse() never runs.
        if (const auto tooDeep = FindNestingDeeperThan(i_Text, k_MaxJsonNesting))
            return Result::Failure(PrintableText(i_FileLabel + ": JSON nested deeper than " +
                                                 std::to_string(k_MaxJsonNesting) + " levels at line " +
                                                 std::to_string(tooDeep->Line) + ", column " +
                                                 std::to_string(tooDeep->Column)));
        return Result::Success(ConfigJson::Json::parse(i_Text));
    }
    catch (const ConfigJson::Json::exception& error)
    {
        // The library's exceptions derive from std::exception, so their handler has to come first;
        // in the other order they would lose the "malformed JSON" wording and keep their tag.
        return Result::Failure(PrintableText(i_FileLabel + ": malformed JSON: " + ParseErrorText(error)));
    }
    catch (const std::exception& error)
    {
        return Result::Failure(PrintableText(i_FileLabel + ": " + error.what()));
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

// Works like ReadAsset but holds the catalogue by value and adds a second stage. NormaliseAndCheck
// looks across fields, so it can run only once the whole record has been read, and it must run
// before the catalogue is moved into the result. Its problem goes through FormatError, which gives
// it the same form as a reading error.
ConfigResult<Shop::ShopsData> ReadShopCatalogue(const ConfigJson::Json& i_Document,
                                                const std::string& i_FileLabel)
{
    using Result = ConfigResult<Shop::ShopsData>;
    try
    {
        Shop::ShopsData catalogue;
        std::string error = ConfigJson::ReadDocument(i_Document, catalogue, i_FileLabel);
        if (!error.empty())
            return Result::Failure(std::move(error));
        if (auto problem = catalogue.NormaliseAndCheck())
            return Result::Failure(ConfigJson::FormatError(i_FileLabel, *problem));
        return Result::Success(std::move(catalogue));
    }
    catch (const std::exception& error)
    {
        return Result::Failure(PrintableText(i_FileLabel + ": " + error.what()));
    }
}

ConfigResult<LoadedConfigs> LoadGameConfig(const std::filesystem::path& i_Dir)
{
    using Result = ConfigResult<LoadedConfigs>;
    try
    {
        const std::filesystem::path configPath = i_Dir / k_GameConfigFileName;
        // The steps are the same for each file: read the document, then build the record. The
        // first failing step returns, so if both the settings and the catalogue are bad, only the
        // settings error is reported.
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
        // This must happen before the return below, which moves the configuration out of its
        // result and leaves a null pointer behind.
        config.Value()->Shop.Shops = std::move(catalogue.Value());

        return Result::Success({std::move(config.Value()), std::move(settings.Value())});
    }
    catch (const std::exception& error)
    {
        // Out of memory or a filesystem fault: still one line, still no exception for the caller.
        return Result::Failure(PrintableText(i_Dir.string() + ": " + error.what()));
    }
}

// Loads and checks everything before the first Provide call, so a bad file returns early and
// leaves the provided assets untouched. The try block spans the whole body, which turns an
// exception from any step into a returned message.
std::optional<std::string> LoadAndProvideConfigs(const std::filesystem::path& i_Dir)
try
{
    auto loaded = LoadGameConfig(i_Dir);
    if (!loaded.IsOk())
        return loaded.Error();
    auto themes = LoadColorSchemes(i_Dir);
    if (!themes.IsOk())
        return themes.Error();
    // Needs both files loaded, and has to run before the configuration is moved into its
    // SingletonAsset. The error is labelled with the configuration file because that is where the
    // wrong id is written.
    if (auto problem =
            CheckThemeIds(*loaded.Value().Config, (i_Dir / k_GameConfigFileName).string(), *themes.Value()))
        return problem;
    SingletonAsset<GameConfig>::Provide(std::move(loaded.Value().Config));
    SingletonAsset<ColorSchemeAsset>::Provide(std::move(themes.Value()));
    SingletonAsset<GameSettings>::Provide(std::move(loaded.Value().Settings));
    // This asset is default-built instead of read from a file, and its constructor runs when the
    // other three are already provided.
    SingletonAsset<GameSettingsData>::Provide(std::make_unique<GameSettingsData>());
    return std::nullopt;
}
catch (const std::exception& error)
{
    // A handler at function level can still use the parameters but not the body's locals, so the
    // message names the folder and not a single file.
    return PrintableText(i_Dir.string() + ": " + error.what());
}
} // namespace KestruneSDKSlim
