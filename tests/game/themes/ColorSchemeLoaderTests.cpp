/*
 * Loads the shipped themes and broken variants of them, and checks both the resulting asset and
 * the exact error text. A malformed case makes one edit to the shipped document, writes it to a
 * temporary directory and loads it from there, so the edits depend on the structure of the shipped
 * file. LoadColorSchemes returns a result whose IsOk must be tested before Value is read, whereas
 * LoadAndProvideConfigs returns an error or nothing and publishes the asset through a singleton.
 * That singleton outlives a test, so it is reset before a test relies on it.
 */
#include "game/framework/config/ConfigTestSupport.h"
#include "game/themes/ColorSchemeLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
using Json = ConfigJson::Json;

// Returns the document by value, so an edit made by one case cannot reach the next.
Json ShippedThemes()
{
    return Testing::ShippedDocument(k_ColorSchemesFileName);
}

TEST(ColorSchemeLoader, ShippedThemesLoadWithTheirSections)
{
    auto loaded = LoadColorSchemes(Testing::ShippedConfigDir());
    // The assertion ends the test on a failed load, before Value is read below.
    ASSERT_TRUE(loaded.IsOk()) << loaded.Error();
    const ColorSchemeAsset& asset = *loaded.Value();
    ASSERT_GE(asset.Themes.size(), 3u);
    int rainy = 0;
    for (size_t t = 0; t < asset.Themes.size(); ++t)
    {
        const ColorScheme_Theme& theme = asset.Themes[t];
        EXPECT_FALSE(theme.Name.empty());
        EXPECT_FALSE(theme.Lighting.Lights().empty()) << theme.Name;
        EXPECT_FALSE(theme.Materials.MaterialGroups.empty()) << theme.Name;
        // Only the total matters: some theme must use rain, whichever position it has.
        rainy += theme.Custom.IsUseRain ? 1 : 0;
        // Every stored index is the element's real position.
        EXPECT_EQ(theme.Materials.ThemeID(), static_cast<int>(t));
        // The entry reached through t, g, m and p must carry those same four numbers. For example,
        // the first property of the second material in the first group of theme 2 holds 2, 0, 1,
        // 0.
        const auto& groups = theme.Materials.MaterialGroups;
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t m = 0; m < groups[g].Materials.size(); ++m)
                for (size_t p = 0; p < groups[g].Materials[m].Properties.size(); ++p)
                {
                    const auto& entry = groups[g].Materials[m].Properties[p];
                    EXPECT_EQ(entry.ThemeID(), static_cast<int>(t));
                    EXPECT_EQ(entry.GroupID(), static_cast<int>(g));
                    EXPECT_EQ(entry.MaterialID(), static_cast<int>(m));
                    EXPECT_EQ(entry.PropertyID(), static_cast<int>(p));
                }
    }
    EXPECT_GE(rainy, 1) << "a rain storm theme";
}

TEST(ColorSchemeLoader, LoadingTheConfigurationProvidesTheThemes)
{
    // An asset left by an earlier test would satisfy the checks below even if this load provided
    // nothing.
    SingletonAsset<ColorSchemeAsset>::Reset();
    // The returned optional holds an error message, so an empty one means success.
    ASSERT_FALSE(LoadAndProvideConfigs(Testing::ShippedConfigDir()).has_value());
    ASSERT_NE(ColorSchemeAsset::Instance(), nullptr);
    EXPECT_GE(ColorSchemeAsset::Instance()->Themes.size(), 3u);
}

// One edit of the shipped document and the message it must lead to. Edit works on the parsed
// document in place and may replace it entirely, as NotAnObject does.
struct MalformedCase
{
    const char* Label;
    std::function<void(Json&)> Edit;
    std::string Expected; // after "<file>: "

    friend void PrintTo(const MalformedCase& i_Case, std::ostream* o_Stream) { *o_Stream << i_Case.Label; }
};

class MalformedColorSchemes : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedColorSchemes, GiveOneLineNamingFilePathAndExpectation)
{
    Testing::TempDir dir;
    Json document = ShippedThemes();
    GetParam().Edit(document);
    // At this point the directory holds just the edited themes file, which is enough for
    // LoadColorSchemes; the other configuration files are copied in later for the full load.
    dir.Write(k_ColorSchemesFileName, document.dump(2));

    auto loaded = LoadColorSchemes(dir.Path());
    ASSERT_FALSE(loaded.IsOk());
    const std::string file = (dir.Path() / k_ColorSchemesFileName).string();
    // The whole message is compared, so its wording, path and punctuation are part of the loader's
    // contract, and a reworded message needs the table below changed too.
    EXPECT_EQ(loaded.Error(), file + ": " + GetParam().Expected);
    EXPECT_EQ(loaded.Error().find('\n'), std::string::npos);

    // The whole configuration refuses to start on it, and provides nothing.
    for (const char* other : {k_GameConfigFileName, k_GameSettingsFileName, "ShopCatalogue.json"})
        if (std::filesystem::exists(Testing::ShippedConfigDir() / other))
            std::filesystem::copy_file(Testing::ShippedConfigDir() / other, dir.Path() / other);
    // Starting from an empty singleton is what gives the null check at the end its meaning.
    SingletonAsset<ColorSchemeAsset>::Reset();
    const auto error = LoadAndProvideConfigs(dir.Path());
    ASSERT_TRUE(error.has_value());
    // Getting the same message shows that the full load stopped at the themes file and passed its
    // error on unchanged.
    EXPECT_EQ(*error, loaded.Error());
    EXPECT_EQ(ColorSchemeAsset::Instance(), nullptr);
}

// Shared by two cases whose messages differ in the ending: an unknown name is quoted back
// ("Dusk"), while a value of the wrong type is reported by its type (integer).
const char* const k_AmbientChoices = R"(one of "Skybox", "Trilight", "Flat", "Custom")";

// Paths start at the document root and count from zero, so the indices in an edit and in its
// message must agree. Several numbers come from the shipped file: "0 to 2" needs three themes, and
// "expected 4 property entries" needs four in that material of Themes[0]. Changing the shipped
// themes can therefore require new texts here.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedColorSchemes,
    testing::Values(
        MalformedCase{"NotAnObject", [](Json& d) { d = Json::array(); }, "expected object, got array"},
        MalformedCase{"NoThemes", [](Json& d) { d["Themes"] = Json::array(); },
                      "Themes: expected a non-empty array"},
        MalformedCase{"ThemesNotAList", [](Json& d) { d["Themes"] = "Day"; },
                      "Themes: expected array of object, got string"},
        MalformedCase{"MissingCustom", [](Json& d) { d["Themes"][1].erase("Custom"); },
                      "Themes[1].Custom: missing required field (expected object)"},
        MalformedCase{"UnknownAmbientMode",
                      [](Json& d) { d["Themes"][0]["Lighting"]["AmbientLightMode"] = "Dusk"; },
                      std::string("Themes[0].Lighting.AmbientLightMode: expected ambient mode, ") +
                          k_AmbientChoices + R"(, got "Dusk")"},
        MalformedCase{"AmbientModeAsNumber",
                      [](Json& d) { d["Themes"][0]["Lighting"]["AmbientLightMode"] = 2; },
                      std::string("Themes[0].Lighting.AmbientLightMode: expected ambient mode, ") +
                          k_AmbientChoices + ", got integer"},
        MalformedCase{
            "ShortRotation",
            [](Json& d) {
                // Both elements are valid numbers, so the length alone is at fault, and the
                // message reports it as "array of 2".
                d["Themes"][2]["Lighting"]["m_Lights"][0]["Rotation"] = Json::array({10, 20});
            },
            "Themes[2].Lighting.m_Lights[0].Rotation: expected [x, y, z] array of 3 numbers, got array of 2"},
        MalformedCase{"NegativeIntensity",
                      [](Json& d) { d["Themes"][0]["Lighting"]["m_Lights"][0]["Intensity"] = -0.5; },
                      "Themes[0].Lighting.m_Lights[0].Intensity: expected a number >= 0, got -0.5"},
        MalformedCase{"BadColour", [](Json& d) { d["Themes"][1]["Fog"]["Color"] = "#GG0000"; },
                      R"(Themes[1].Fog.Color: expected colour "#RRGGBB" or "#RRGGBBAA", got "#GG0000")"},
        MalformedCase{"MisspeltSection", [](Json& d) { d["Themes"][0]["Fogg"] = Json::object(); },
                      "Themes[0].Fogg: unknown field (misspelt or misplaced?)"},
        MalformedCase{
            "UnknownPropertyType",
            [](Json& d)
            {
                // Type names must match exactly: "Colour" is refused although "Color" is one of
                // the choices.
                d["Themes"][0]["Materials"]["MaterialGroups"][0]["Materials"][0]["Properties"][0]
                 ["PropertyType"] = "Colour";
            },
            "Themes[0].Materials.MaterialGroups[0].Materials[0].Properties[0].PropertyType: expected "
            R"(property type, one of "NotSet", "Float", "Vector4", "Texture", "OffsetTilling", "Color", )"
            R"(got "Colour")"},
        MalformedCase{"SelectionOutOfRange", [](Json& d) { d["SelectedThemeID"] = 7; },
                      "SelectedThemeID: expected a theme index from 0 to 2, got 7"},
        MalformedCase{"RepeatedColorID", [](Json& d) { d["Themes"][2]["ColorID"] = 0; },
                      "Themes[2].ColorID: expected an id no other theme uses, got 0 again"},
        MalformedCase{
            "ExtraLightInOneTheme",
            [](Json& d)
            {
                // Appending a copy of a valid entry leaves nothing wrong but the count: two lights
                // here against one in Themes[0], which serves as the reference for the other
                // themes.
                auto& lights = d["Themes"][1]["Lighting"]["m_Lights"];
                lights.push_back(lights[0]);
            },
            "Themes[1].Lighting.m_Lights: expected 1 light entries as in Themes[0] (every theme has the "
            "same structure), got 2"},
        MalformedCase{
            "MissingPropertyInOneTheme",
            [](Json& d)
            { d["Themes"][2]["Materials"]["MaterialGroups"][0]["Materials"][1]["Properties"].erase(0); },
            "Themes[2].Materials.MaterialGroups[0].Materials[1].Properties: expected 4 property entries as "
            "in Themes[0] (every theme has the same structure), got 3"}),
    [](const testing::TestParamInfo<MalformedCase>& i_Info) { return std::string(i_Info.param.Label); });

TEST(ColorSchemeLoader, MissingOrUnparsableFileIsNamed)
{
    Testing::TempDir dir;
    const std::string file = (dir.Path() / k_ColorSchemesFileName).string();
    // The directory is still empty, so this load has to come before the write further down.
    auto missing = LoadColorSchemes(dir.Path());
    ASSERT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.Error(), file + ": file not found");

    // The text ends inside the array, so parsing fails before any field can be checked.
    dir.Write(k_ColorSchemesFileName, R"({"Themes": [)");
    auto broken = LoadColorSchemes(dir.Path());
    ASSERT_FALSE(broken.IsOk());
    // Searching backwards from position 0 tests for a prefix. What follows is the parser's own
    // wording, which is not compared, though it must stay on one line.
    EXPECT_EQ(broken.Error().rfind(file + ": malformed JSON: ", 0), 0u) << broken.Error();
    EXPECT_EQ(broken.Error().find('\n'), std::string::npos);
}
} // namespace
} // namespace KestruneSDKSlim
