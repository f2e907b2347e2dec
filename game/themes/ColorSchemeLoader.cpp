/*
 * Turns the theme file into a checked ColorSchemeAsset and reports bad input as an error text
 * rather than an exception. LoadAndProvideColorSchemes calls LoadColorSchemes, which parses the
 * file and hands the document to ReadColorSchemes. There the fields are read, then the rules that
 * span several fields are checked, then the stored indices are rewritten. The checks signal
 * failure with ReadError, which is caught in ReadColorSchemes and joined with the file label.
 */
#include "game/themes/ColorSchemeLoader.h"

#include "game/framework/config/ConfigLoader.h"
#include "game/framework/config/PrintableText.h"

#include <set>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::FieldPath;
using ConfigJson::IndexPath;
using ConfigJson::ReadError;

std::string ThemePath(size_t i_Theme)
{
    return IndexPath("Themes", i_Theme);
}

// With two lights in the first theme and three in another, the message reads "expected 2 light
// entries as in Themes[0] (every theme has the same structure), got 3".
void CheckCount(size_t i_Got, size_t i_Expected, const std::string& i_Path, const std::string& i_What,
                const std::string& i_ReferencePath)
{
    if (i_Got != i_Expected)
        throw ReadError{i_Path, "expected " + std::to_string(i_Expected) + " " + i_What + " as in " +
                                    i_ReferencePath + " (every theme has the same structure), got " +
                                    std::to_string(i_Got)};
}

// Every theme has the lights, groups, materials and property entries of the first one, in the same
// order: the editing operations and the entries' stored positions rely on it.
void CheckSameStructure(const ColorSchemeAsset& i_Asset)
{
    // Needs at least one theme; CheckAsset rejects an empty list before calling this.
    const ColorScheme_Theme& reference = i_Asset.Themes.front();
    // Starts at 1 because theme 0 is the reference, so a single theme passes. The comparison is by
    // element count at each level.
    for (size_t t = 1; t < i_Asset.Themes.size(); ++t)
    {
        const ColorScheme_Theme& theme = i_Asset.Themes[t];
        const std::string themePath = ThemePath(t);
        CheckCount(theme.Lighting.Lights().size(), reference.Lighting.Lights().size(),
                   FieldPath(FieldPath(themePath, "Lighting"), "m_Lights"), "light entries", "Themes[0]");
        const auto& groups = theme.Materials.MaterialGroups;
        const auto& referenceGroups = reference.Materials.MaterialGroups;
        const std::string groupsPath = FieldPath(FieldPath(themePath, "Materials"), "MaterialGroups");
        CheckCount(groups.size(), referenceGroups.size(), groupsPath, "material groups", "Themes[0]");
        // Indexing the reference groups with g is in range only because the group counts were just
        // found equal. The material loop below depends on its own count check in the same way.
        for (size_t g = 0; g < groups.size(); ++g)
        {
            const std::string groupPath = IndexPath(groupsPath, g);
            const std::string materialsPath = FieldPath(groupPath, "Materials");
            CheckCount(groups[g].Materials.size(), referenceGroups[g].Materials.size(), materialsPath,
                       "materials", "Themes[0]");
            for (size_t m = 0; m < groups[g].Materials.size(); ++m)
                CheckCount(groups[g].Materials[m].Properties.size(),
                           referenceGroups[g].Materials[m].Properties.size(),
                           FieldPath(IndexPath(materialsPath, m), "Properties"), "property entries",
                           "Themes[0]");
        }
    }
}

void CheckAsset(const ColorSchemeAsset& i_Asset)
{
    // Must come first: the range message below subtracts 1 from the unsigned size, and the
    // structure check takes the first theme.
    if (i_Asset.Themes.empty())
        throw ReadError{"Themes", "expected a non-empty array"};
    // With three themes, 0 to 2 pass and 3 is reported as outside "0 to 2".
    if (i_Asset.SelectedThemeID < 0 || static_cast<size_t>(i_Asset.SelectedThemeID) >= i_Asset.Themes.size())
        throw ReadError{"SelectedThemeID", "expected a theme index from 0 to " +
                                               std::to_string(i_Asset.Themes.size() - 1) + ", got " +
                                               std::to_string(i_Asset.SelectedThemeID)};
    // insert reports false for an id already in the set, so the later theme of a pair is blamed:
    // ids 4, 7, 4 fail at index 2.
    std::set<int> colorIDs;
    for (size_t t = 0; t < i_Asset.Themes.size(); ++t)
    {
        const int colorID = i_Asset.Themes[t].ColorID;
        if (!colorIDs.insert(colorID).second)
            throw ReadError{FieldPath(ThemePath(t), "ColorID"),
                            "expected an id no other theme uses, got " + std::to_string(colorID) + " again"};
    }
    CheckSameStructure(i_Asset);
}
} // namespace

ConfigResult<std::unique_ptr<ColorSchemeAsset>> ReadColorSchemes(const ConfigJson::Json& i_Document,
                                                                 const std::string& i_FileLabel)
{
    using Result = ConfigResult<std::unique_ptr<ColorSchemeAsset>>;
    try
    {
        auto asset = std::make_unique<ColorSchemeAsset>();
        // An empty string means the fields were read; otherwise it is the finished message and is
        // passed on unchanged.
        std::string error = ConfigJson::ReadDocument(i_Document, *asset, i_FileLabel);
        if (!error.empty())
            return Result::Failure(std::move(error));
        CheckAsset(*asset);
        // Runs after the structure check, so positions are assigned only to an asset whose themes
        // line up.
        asset->setMaterialsData();
        return Result::Success(std::move(asset));
    }
    catch (const ReadError& problem)
    {
        return Result::Failure(ConfigJson::FormatError(i_FileLabel, problem));
    }
    catch (const std::exception& error)
    {
        // Out of memory: still one line, and nothing thrown at the caller.
        return Result::Failure(PrintableText(i_FileLabel + ": " + error.what()));
    }
}

ConfigResult<std::unique_ptr<ColorSchemeAsset>> LoadColorSchemes(const std::filesystem::path& i_Dir)
{
    using Result = ConfigResult<std::unique_ptr<ColorSchemeAsset>>;
    try
    {
        // Built inside the try block because joining paths and converting them to text can throw.
        const std::filesystem::path path = i_Dir / k_ColorSchemesFileName;
        auto document = ReadJsonFile(path);
        if (!document.IsOk())
            return Result::Failure(document.Error());
        // The full path serves as the label in error messages.
        return ReadColorSchemes(document.Value(), path.string());
    }
    catch (const std::exception& error)
    {
        return Result::Failure(PrintableText(i_Dir.string() + ": " + error.what()));
    }
}

std::optional<std::string> LoadAndProvideColorSchemes(const std::filesystem::path& i_Dir)
{
    auto loaded = LoadColorSchemes(i_Dir);
    if (!loaded.IsOk())
        return loaded.Error();
    // Ownership moves to the singleton here. A failed load has already returned, so Provide is not
    // called for it.
    SingletonAsset<ColorSchemeAsset>::Provide(std::move(loaded.Value()));
    return std::nullopt;
}
} // namespace KestruneSDKSlim
