/*
 * Tests the way from the JSON files on disk to the configuration objects the game reads. Documents
 * are either read straight from memory with ReadGameConfig and ReadGameSettings, or from a folder
 * with LoadGameConfig, which reads both files. LoadAndProvideConfigs goes one step further and
 * publishes the results through the Instance() accessors, or publishes nothing if a check fails.
 * Most refusals are tested by editing a copy of the shipped document and comparing the complete
 * error line, so a change of wording in the loader has to be made here as well.
 */
#include "ConfigTestSupport.h"
#include "ProcessServices.h"

#include "game/framework/config/ConfigLoader.h"
#include "game/framework/config/GameSettingsData.h"
#include "game/themes/ColorSchemeLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::Json;
using Testing::ShippedDocument;

// Samples one value of several kinds (range, integer, colour, easing, haptic name, keyed map) to
// show that each is converted and not left at a default. Colour bytes become floats by dividing by
// 255, so 0xDC is about 0.863.
TEST(ShippedConfig, BothFilesLoad)
{
    auto loaded = LoadGameConfig(Testing::ShippedConfigDir());
    ASSERT_TRUE(loaded.IsOk()) << loaded.Error();
    ASSERT_NE(loaded.Value().Config, nullptr);
    ASSERT_NE(loaded.Value().Settings, nullptr);

    const GameConfig& config = *loaded.Value().Config;
    EXPECT_EQ(config.GamePlay.GreenLightDuration, (MinMaxRange{3.5f, 6.5f}));
    EXPECT_EQ(config.Customization.ThemeParameters.ThemesLevelChange(), 5);
    EXPECT_EQ(config.Customization.ThemeParameters.CurrentTheme(1).GreenHighlightColor,
              (Engine::Color{0x3D / 255.0f, 0xDC / 255.0f, 0x84 / 255.0f, 1.0f}));
    EXPECT_EQ(config.Menus.ExtendedButtonPunchScaleEaseIn, Engine::eEase::OutBack);
    EXPECT_EQ(config.HUD.EarnObject.EarningCompleteHaptics, HapticTypes::MediumImpact);
    EXPECT_NE(config.HUD.EarnObject.DefaultEarnObjectUIAnimData(), nullptr);
    // The first level is a 3 x 3 grid with a few bots, whatever the blend.
    GameConfig levels = config;
    // Switches the curve modes in place, which is why it works on a copy of the const
    // configuration.
    levels.Levels.UseTwoCurvesForGrid();
    // Each seed gives another blend between the lower and upper curve. Rows and columns must come
    // out as 3 for all twenty, while the bot count may round either way.
    for (uint64_t seed = 1; seed <= 20; ++seed)
    {
        Engine::Random random(seed);
        EXPECT_EQ(levels.Levels.GetColumnNumber(1, random), 3);
        EXPECT_EQ(levels.Levels.GetRowNumber(1, random), 3);
        const int bots = levels.Levels.GetBotNumber(1, random);
        EXPECT_TRUE(bots == 3 || bots == 4) << bots;
    }
}

// Writing a loaded configuration and reading it back must give the same document: a field the
// writer and the reader treat differently shows up here.
TEST(ShippedConfig, WriteThenReadGivesTheSameDocument)
{
    auto first = ReadGameConfig(ShippedDocument(), "GameConfig.json");
    ASSERT_TRUE(first.IsOk()) << first.Error();
    // The reference is the first written document, not the shipped one, since the shipped file may
    // leave out optional fields that the writer would spell out.
    const Json written = ConfigJson::WriteDocument(*first.Value());

    auto second = ReadGameConfig(written, "written");
    ASSERT_TRUE(second.IsOk()) << second.Error();
    EXPECT_EQ(ConfigJson::WriteDocument(*second.Value()), written);
    // A value the writer dropped would be absent from both documents and go unnoticed above, so
    // one curve is also compared on the loaded objects.
    EXPECT_EQ(second.Value()->Levels.RowNumberPerLevel, first.Value()->Levels.RowNumberPerLevel);
}

// An optional field that is absent keeps the initial value of its member. The same goes for a
// whole block, such as Haptics, provided nothing inside it is required; the Sounds case further
// down shows the opposite.
TEST(ShippedConfig, LeftOutFieldsWithInitialValuesKeepThem)
{
    auto config = Testing::ShippedConfigWith(
        [](Json& io_Doc)
        {
            io_Doc["Menus"].erase("TimeToShowNoThanks");
            io_Doc["Menus"].erase("ExtendedButtonScaleAnimType");
            io_Doc["GamePlay"].erase("StandRadius");
            io_Doc.erase("Haptics");
            io_Doc.erase("HUD");
            // The block exists but has no EarnObject, so the defaults of a nested object are
            // exercised too. With no animation entries, the default animation lookup gives null.
            io_Doc["HUD"] = Json{{"IsUseCollectables", false}};
        });
    EXPECT_EQ(config->Menus.TimeToShowNoThanks, 2.0f);
    EXPECT_EQ(config->Menus.ExtendedButtonScaleAnimType, eButtonScaleAnim::Punch);
    EXPECT_EQ(config->GamePlay.StandRadius, 0.1f);
    EXPECT_TRUE(config->Haptics.IsHapticReady());
    EXPECT_EQ(config->HUD.EarnObject.HapticsCooldown, 0.3f);
    EXPECT_EQ(config->HUD.EarnObject.DefaultEarnObjectUIAnimData(), nullptr);
}

// One way to break the shipped document. Name becomes part of the test's name, so it may hold only
// letters and digits; Edit changes a fresh copy; Expected is the full error text, not a fragment.
struct BadDocumentCase
{
    const char* Name;
    std::function<void(Json&)> Edit;
    std::string Expected;
};

// Needs no set-up of its own, as each case starts from a newly read document.
class BadDocument : public ::testing::TestWithParam<BadDocumentCase>
{
};

// The shipped document loads cleanly, so the one edit is the sole cause of the refusal. The error
// has to fit on one line, with the file first, then the path of the field, then what was expected.
TEST_P(BadDocument, GivesOneLineNamingFilePathAndExpectation)
{
    Json document = ShippedDocument();
    GetParam().Edit(document);
    // The name is just a label for messages; the content comes from the document in memory. It
    // must match the prefix in k_File.
    auto config = ReadGameConfig(document, "assets/config/GameConfig.json");
    ASSERT_FALSE(config.IsOk());
    EXPECT_EQ(config.Error(), GetParam().Expected);
    EXPECT_EQ(config.Error().find('\n'), std::string::npos);
}

// A plain pointer, so the cases wrap it in std::string before adding a literal to it.
const char* const k_File = "assets/config/GameConfig.json: ";

// Paths join members with dots and count array elements from zero, so the second number of a range
// is "[1]". A missing block is reported by the first required field within it
// (Sounds.DollSongVolume), unless the block itself is required, like Shop. Range checks sit next
// to type checks: a radius of 0 or a digit number of -1 has the right type and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDocument,
    ::testing::Values(
        BadDocumentCase{"RootNotObject", [](Json& d) { d = Json::array(); },
                        std::string(k_File) + "expected object, got array"},
        BadDocumentCase{
            "RangeGivenString", [](Json& d) { d["GamePlay"]["GreenLightDuration"] = "3-6"; },
            std::string(k_File) +
                "GamePlay.GreenLightDuration: expected [min, max] array of two numbers, got string"},
        BadDocumentCase{"RangeElementString", [](Json& d) { d["GamePlay"]["GreenLightDuration"][1] = "6"; },
                        std::string(k_File) + "GamePlay.GreenLightDuration[1]: expected number, got string"},
        BadDocumentCase{"RangeMinAboveMax",
                        [](Json& d) {
                            // The braces build the JSON array [4,2]: both elements are valid
                            // numbers, so only their order can be refused.
                            d["GamePlay"]["RedLightDuration"] = {4, 2};
                        },
                        std::string(k_File) + "GamePlay.RedLightDuration: expected min <= max, got [4,2]"},
        BadDocumentCase{
            "IntGivenFraction", [](Json& d) { d["Menus"]["ExtendedButtonPunchScaleVibrato"] = 7.5; },
            std::string(k_File) + "Menus.ExtendedButtonPunchScaleVibrato: expected integer, got number 7.5"},
        BadDocumentCase{"UnknownField",
                        [](Json& d) {
                            // The correctly spelt field stays in place, so nothing is missing and
                            // the extra name alone must cause the error. Without this check a typo
                            // would silently leave the old value in force.
                            d["GamePlay"]["GreenLightDurtion"] = {3, 6};
                        },
                        std::string(k_File) +
                            "GamePlay.GreenLightDurtion: unknown field (misspelt or misplaced?)"},
        BadDocumentCase{
            "UnknownKeyField", [](Json& d) { d["GamePlay"]["DifferentSkinsProbablitity"][0]["tangent"] = 1; },
            std::string(k_File) +
                "GamePlay.DifferentSkinsProbablitity[0].tangent: unknown field (misspelt or misplaced?)"},
        BadDocumentCase{"MissingRequiredField", [](Json& d) { d["GamePlay"].erase("TotalSeconds"); },
                        std::string(k_File) +
                            "GamePlay.TotalSeconds: missing required field (expected number)"},
        BadDocumentCase{"MissingBlockWithRequiredFields", [](Json& d) { d.erase("Sounds"); },
                        std::string(k_File) +
                            "Sounds.DollSongVolume: missing required field (expected number)"},
        BadDocumentCase{"ZeroJoystickRadius", [](Json& d) { d["Input"]["Joystick"]["Radius"] = 0; },
                        std::string(k_File) +
                            "Input.Joystick.Radius: expected a number greater than 0, got 0"},
        BadDocumentCase{"MissingShop", [](Json& d) { d.erase("Shop"); },
                        std::string(k_File) + "Shop: missing required field (expected object)"},
        BadDocumentCase{
            "BadEasingName", [](Json& d) { d["GamePlay"]["FillEase"] = "OutBak"; },
            std::string(k_File) +
                R"(GamePlay.FillEase: expected easing name such as "Linear" or "OutBack", got "OutBak")"},
        BadDocumentCase{
            "BadHapticName", [](Json& d) { d["Haptics"]["m_Kick"] = "Buzz"; },
            std::string(k_File) +
                R"(Haptics.m_Kick: expected one of "Selection", "Success", "Warning", "Failure", )"
                R"("LightImpact", "MediumImpact", "HeavyImpact", got "Buzz")"},
        BadDocumentCase{
            "BadColour",
            [](Json& d)
            { d["Customization"]["ThemeParameters"]["m_Themes"][1]["RedHighlightColor"] = "red"; },
            std::string(k_File) + R"(Customization.ThemeParameters.m_Themes[1].RedHighlightColor: )"
                                  R"(expected colour "#RRGGBB" or "#RRGGBBAA", got "red")"},
        BadDocumentCase{"BadMapKey",
                        [](Json& d) {
                            // A braced pair that starts with a string becomes an object member, so
                            // this is {"Defualt": {}}. Map keys are checked against the known
                            // names just as values are.
                            d["HUD"]["EarnObject"]["EarnObjectUIAnimData"] = {{"Defualt", Json::object()}};
                        },
                        std::string(k_File) +
                            "HUD.EarnObject.EarnObjectUIAnimData.Defualt: expected one of "
                            R"("Default", "LevelComplete_Claim", "LevelComplete_NoThanks", )"
                            R"("Override", got "Defualt")"},
        BadDocumentCase{"ZeroThemesLevelChange",
                        [](Json& d) { d["Customization"]["ThemeParameters"]["m_ThemesLevelChange"] = 0; },
                        std::string(k_File) +
                            "Customization.ThemeParameters.m_ThemesLevelChange: expected an "
                            "integer greater than 0, got 0"},
        BadDocumentCase{
            "NoThemes", [](Json& d) { d["Customization"]["ThemeParameters"]["m_Themes"] = Json::array(); },
            std::string(k_File) + "Customization.ThemeParameters.m_Themes: expected a non-empty array"},
        BadDocumentCase{"NegativeDigitNumber", [](Json& d) { d["GamePlay"]["DigitNumber"] = -1; },
                        std::string(k_File) +
                            "GamePlay.DigitNumber: expected an integer from 0 to 9, got -1"},
        BadDocumentCase{"EmptyReadClipArray",
                        [](Json& d) { d["GamePlay"]["Animations"]["RunAnimationClips"] = Json::array(); },
                        std::string(k_File) +
                            "GamePlay.Animations.RunAnimationClips: expected a non-empty array"},
        BadDocumentCase{
            "EmptySkinCurve", [](Json& d) { d["GamePlay"]["DifferentSkinsProbablitity"] = Json::array(); },
            std::string(k_File) + R"(GamePlay.DifferentSkinsProbablitity: expected non-empty array of )"
                                  R"(keys {"time", "value", "in", "out"}, got an empty array)"},
        BadDocumentCase{
            "CurveModeWithoutItsCurve", [](Json& d) { d["GamePlay"]["TargetCellsNumber"].erase("curveMax"); },
            std::string(k_File) + R"(GamePlay.TargetCellsNumber.curveMax: expected a non-empty array )"
                                  R"(of keys {"time", "value", "in", "out"} (mode "Curve" reads it))"},
        BadDocumentCase{"GridCurveWithOneCurve",
                        [](Json& d)
                        {
                            // Mode "Curve" reads the upper curve alone, so the check by mode would
                            // accept this. The grid needs both curves because UseTwoCurvesForGrid
                            // later changes the mode, and an empty curve must not be evaluated.
                            d["Levels"]["RowNumberPerLevel"]["mode"] = "Curve";
                            d["Levels"]["RowNumberPerLevel"].erase("curveMin");
                        },
                        std::string(k_File) +
                            "Levels.RowNumberPerLevel: expected both curveMin and curveMax to have "
                            "keys (the level build always blends the two curves, whatever the mode)"}),
    [](const ::testing::TestParamInfo<BadDocumentCase>& i_Info) { return std::string(i_Info.param.Name); });

// The parser's position has to survive into the message. On the third line two spaces, the quoted
// key, the colon, a space, the brace and another space fill columns 1 to 13, so the bad word
// starts at column 14.
TEST(ConfigFiles, MalformedJsonNamesFileLineAndColumn)
{
    Testing::TempDir dir;
    dir.Write(k_GameConfigFileName, "{\n  \"Debug\": {},\n  \"Input\": { oops }\n}\n");
    auto loaded = LoadGameConfig(dir.Path());
    ASSERT_FALSE(loaded.IsOk());
    const std::string prefix =
        (dir.Path() / k_GameConfigFileName).string() + ": malformed JSON: parse error at line 3";
    // rfind with position 0 can match only at the start, so this is a "starts with" test that
    // leaves the rest of the parser's wording free.
    EXPECT_EQ(loaded.Error().rfind(prefix, 0), 0u) << loaded.Error();
    EXPECT_NE(loaded.Error().find("column 14"), std::string::npos) << loaded.Error();
    EXPECT_EQ(loaded.Error().find('\n'), std::string::npos);
}

// With both files absent the configuration is the one named, which fixes the order of loading.
TEST(ConfigFiles, MissingFilesAreNamed)
{
    Testing::TempDir dir;
    auto noConfig = LoadGameConfig(dir.Path());
    ASSERT_FALSE(noConfig.IsOk());
    EXPECT_EQ(noConfig.Error(), (dir.Path() / k_GameConfigFileName).string() + ": file not found");

    // A complete configuration is needed here, so that the settings file is the first thing left
    // to complain about.
    dir.Write(k_GameConfigFileName, ShippedDocument().dump());
    auto noSettings = LoadGameConfig(dir.Path());
    ASSERT_FALSE(noSettings.IsOk());
    EXPECT_EQ(noSettings.Error(), (dir.Path() / k_GameSettingsFileName).string() + ": file not found");
}

// Blocks may be empty or left out altogether, since no settings field is required. Names are
// case-sensitive: "RateUS" is not "RateUs".
TEST(ConfigFiles, SettingsBlocksMayBeEmptyButNotMisspelt)
{
    auto fine = ReadGameSettings(Json::parse(R"({"General": {}, "RateUs": {}})"), "GameSettings.json");
    EXPECT_TRUE(fine.IsOk()) << fine.Error();

    auto typo = ReadGameSettings(Json::parse(R"({"RateUS": {}})"), "GameSettings.json");
    ASSERT_FALSE(typo.IsOk());
    EXPECT_EQ(typo.Error(), "GameSettings.json: RateUS: unknown field (misspelt or misplaced?)");
}

// The service settings name the field and what it takes.
TEST(ConfigFiles, ServiceSettingsNameTheFieldTheyRefuse)
{
    // Each pair is a document and its exact error. A wrong element is named by its index, as in
    // RateUsLevels[1], while a wrong value in place of the whole array is named by the field.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"RateUs": {"RateUsPopupMode": "OnLaunch"}})",
         R"(GameSettings.json: RateUs.RateUsPopupMode: expected one of "LevelLoad", "LevelComplete", got "OnLaunch")"},
        {R"({"RateUs": {"RateUsLevels": [6, "15"]}})",
         "GameSettings.json: RateUs.RateUsLevels[1]: expected integer, got string"},
        {R"({"General": {"GooglePlayId": 7}})", "GameSettings.json: General.GooglePlayId: expected string, got integer"},
        {R"({"Analytics": {"GameAnalyticsCustomDimensions01": "a"}})",
         "GameSettings.json: Analytics.GameAnalyticsCustomDimensions01: expected array of string, got string"},
    };
    for (const auto& [text, error] : cases)
    {
        auto settings = ReadGameSettings(Json::parse(text), "GameSettings.json");
        ASSERT_FALSE(settings.IsOk()) << text;
        EXPECT_EQ(settings.Error(), error);
    }
    // The refusals above prove little if good values are lost, so the same fields are read from
    // the shipped file, with the order of the levels kept.
    auto shipped = ReadGameSettings(ShippedDocument(k_GameSettingsFileName), "GameSettings.json");
    ASSERT_TRUE(shipped.IsOk()) << shipped.Error();
    EXPECT_EQ(shipped.Value()->RateUs.RateUsLevels, (std::vector<int>{6, 15, 25}));
    EXPECT_EQ(shipped.Value()->RateUs.RateUsPopupMode, ePopupMode::LevelComplete);
}

// The provided objects outlive a single test because they are reached through static accessors.
// Resetting before and after keeps the null checks here independent of the order in which tests
// run.
class ProvidedConfigs : public ::testing::Test
{
protected:
    void SetUp() override { ResetProcessServices(); }
    void TearDown() override { ResetProcessServices(); }
};

// The result is an optional error: empty means success. The null check at the start shows that the
// objects come from this load and not from an earlier one.
TEST_F(ProvidedConfigs, LoadingProvidesEveryAsset)
{
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    const auto error = LoadAndProvideConfigs(Testing::ShippedConfigDir());
    ASSERT_FALSE(error.has_value()) << *error;
    ASSERT_NE(GameConfig::Instance(), nullptr);
    EXPECT_NE(GameSettings::Instance(), nullptr);
    EXPECT_NE(GameSettingsData::Instance(), nullptr);
    // The shipped themes change every 5 levels, so level 6 is the first one past the first change.
    EXPECT_EQ(GameConfig::Instance()->Customization.ThemeParameters.CurrentTheme(6).ThemeId, 1);
}

// A level's theme names a colour scheme by its index: one the schemes file lacks would fail in the
// middle of a level load.
TEST_F(ProvidedConfigs, ThemesMustNameAColourSchemeOfTheSchemesFile)
{
    // All four files are copied so that the theme index is the only thing wrong with the folder.
    Testing::TempDir dir;
    for (const char* name :
         {k_GameConfigFileName, k_GameSettingsFileName, k_ShopCatalogueFileName, k_ColorSchemesFileName})
        std::filesystem::copy_file(Testing::ShippedConfigDir() / name, dir.Path() / name);
    const size_t schemes = ShippedDocument(k_ColorSchemesFileName)["Themes"].size();
    // The two values just outside the valid range. If the file held 4 schemes, 0 to 3 would be
    // valid and 4 and -1 would be tried.
    for (const int themeId : {static_cast<int>(schemes), -1})
    {
        Json config = ShippedDocument();
        config["Customization"]["ThemeParameters"]["m_Themes"][2]["ThemeId"] = themeId;
        // Replaces the copied configuration, and in the second pass the one written by the first.
        dir.Write(k_GameConfigFileName, config.dump());

        const auto error = LoadAndProvideConfigs(dir.Path());
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error,
                  (dir.Path() / k_GameConfigFileName).string() +
                      ": Customization.ThemeParameters.m_Themes[2].ThemeId: expected a theme index of "
                      "ColorSchemes.json, from 0 to " +
                      std::to_string(schemes - 1) + ", got " + std::to_string(themeId));
        // The index must be checked before anything is provided, or a refused configuration would
        // remain visible to the game.
        EXPECT_EQ(GameConfig::Instance(), nullptr);
    }
}

// An empty array is well-formed JSON, so the parser accepts it and the shape check refuses it. The
// settings file is missing as well, yet the configuration's error is the one returned.
TEST_F(ProvidedConfigs, FailedLoadProvidesNothing)
{
    Testing::TempDir dir;
    dir.Write(k_GameConfigFileName, "[]");
    const auto error = LoadAndProvideConfigs(dir.Path());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, (dir.Path() / k_GameConfigFileName).string() + ": expected object, got array");
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    EXPECT_EQ(GameSettings::Instance(), nullptr);
}
} // namespace
} // namespace KestruneSDKSlim
