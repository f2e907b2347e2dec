/*
 * Feeds the loaders keys, values, file labels and folder names that hold control characters, line
 * separators or invalid UTF-8, and checks that the error shows them as escapes on one line. Each
 * row holds a function that provokes one error and the exact text expected. The shared test runs
 * the function, compares the text, then scans it for raw control bytes. When the input is accepted
 * the function returns "loaded" or "parsed", so the comparison fails with a readable difference.
 */
#include "ConfigTestSupport.h"

#include "game/framework/config/ConfigLoader.h"
#include "game/themes/ColorSchemeLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::Json;

// Bytes a terminal could take for a line break or a command, raw.
::testing::AssertionResult PrintsOnOneLine(const std::string& i_Message)
{
    for (size_t i = 0; i < i_Message.size(); ++i)
    {
        // A plain char may be signed, and then a UTF-8 byte such as 0xE2 would be negative and
        // count as below 0x20.
        const auto byte = static_cast<unsigned char>(i_Message[i]);
        // Bytes from 0x80 up pass, so a raw U+2028 or 0xFF is caught by the exact comparison in
        // the test, not here.
        if (byte < 0x20 || byte == 0x7F)
            return ::testing::AssertionFailure() << "raw byte " << int(byte) << " at " << i;
    }
    return ::testing::AssertionSuccess();
}

struct PrintedCase
{
    const char* Name;
    // Returns the loader's error.
    std::function<std::string()> Load;
    // The table writes these as raw strings, so \n in them is a backslash and an n, just as the
    // message must print it.
    std::string Expected;
};

class PrintedText : public ::testing::TestWithParam<PrintedCase>
{
};

TEST_P(PrintedText, IsEscapedSoTheErrorStaysOneLine)
{
    const std::string error = GetParam().Load();
    EXPECT_EQ(error, GetParam().Expected);
    EXPECT_TRUE(PrintsOnOneLine(error));
}

// The label is a parameter so that a case can spoil the file name instead of the content.
std::string GameConfigError(const std::function<void(Json&)>& i_Edit,
                            const std::string& i_Label = "GameConfig.json")
{
    Json document = Testing::ShippedDocument();
    i_Edit(document);
    auto config = ReadGameConfig(document, i_Label);
    return config.IsOk() ? std::string("loaded") : config.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintedText,
    ::testing::Values(
        PrintedCase{"ControlCharactersInAnUnknownKey",
                    [] { return GameConfigError([](Json& d) { d["GamePlay"]["Bad\nKey\x01"] = 1; }); },
                    R"(GameConfig.json: GamePlay.Bad\nKey\u0001: unknown field (misspelt or misplaced?))"},
        // Line and paragraph separators and C1 controls break lines in some terminals too.
        PrintedCase{
            "SeparatorsInAnUnknownKey",
            [] { return GameConfigError([](Json& d) { d["Menus"]["A\u2028B\u2029C\u0085D\x7f"] = 1; }); },
            R"(GameConfig.json: Menus.A\u2028B\u2029C\u0085D\u007f: unknown field (misspelt or misplaced?))"},
        PrintedCase{
            "QuotedStringValue",
            [] { return GameConfigError([](Json& d) { d["GamePlay"]["FillEase"] = "Lin\u2028ear\t"; }); },
            R"(GameConfig.json: GamePlay.FillEase: expected easing name such as "Linear" or )"
            R"("OutBack", got "Lin\u2028ear\t")"},
        PrintedCase{
            "MapKey",
            []
            {
                return GameConfigError(
                    [](Json& d) {
                        d["HUD"]["EarnObject"]["EarnObjectUIAnimData"] = {{"Def\rault", Json::object()}};
                    });
            },
            R"(GameConfig.json: HUD.EarnObject.EarnObjectUIAnimData.Def\rault: expected one of )"
            R"("Default", "LevelComplete_Claim", "LevelComplete_NoThanks", "Override", got "Def\rault")"},
        PrintedCase{"FileLabel",
                    []
                    { return GameConfigError([](Json& d) { d = Json::array(); }, "conf\nig/Game\xff.json"); },
                    R"(conf\nig/Game\xff.json: expected object, got array)"},
        PrintedCase{"MalformedTextLabel",
                    []
                    {
                        auto parsed = ParseJsonText("{", "a\x1b[2Jb.json");
                        // Cuts the message before the JSON library's own wording, so only the
                        // label and the loader's part are compared. If that wording is absent,
                        // find gives npos and the whole message is compared.
                        return parsed.IsOk() ? std::string("parsed")
                                             : parsed.Error().substr(0, parsed.Error().find(" parse error"));
                    },
                    R"(a\u001b[2Jb.json: malformed JSON:)"},
        PrintedCase{"MissingFileInAFolderWithANewline",
                    []
                    {
                        auto loaded = LoadGameConfig("no\nsuch");
                        return loaded.IsOk() ? std::string("loaded") : loaded.Error();
                    },
                    R"(no\nsuch/GameConfig.json: file not found)"},
        PrintedCase{"CatalogueItemName",
                    []
                    {
                        Json document = Testing::ShippedDocument(k_ShopCatalogueFileName);
                        // The newline is not what gets refused here: the error needs two items
                        // with the same name, and it blames item 1 and points back to item 0.
                        document["ShopData"]["Skin"]["m_Items"][0]["Name"] = "A\nB";
                        document["ShopData"]["Skin"]["m_Items"][1]["Name"] = "A\nB";
                        auto catalogue = ReadShopCatalogue(document, "ShopCatalogue.json");
                        return catalogue.IsOk() ? std::string("loaded") : catalogue.Error();
                    },
                    R"(ShopCatalogue.json: ShopData.Skin.m_Items[1].Name: expected a name unique in its )"
                    R"(catalogue, got "A\nB" (also item 0))"},
        PrintedCase{"ColourSchemeKey",
                    []
                    {
                        Json document = Testing::ShippedDocument(k_ColorSchemesFileName);
                        // The escape \x02 ends at the g, which is not a hexadecimal digit, so the
                        // key is Fo, one control byte, then g.
                        document["Themes"][0]["Fo\x02g"] = Json::object();
                        auto themes = ReadColorSchemes(document, "ColorSchemes.json");
                        return themes.IsOk() ? std::string("loaded") : themes.Error();
                    },
                    R"(ColorSchemes.json: Themes[0].Fo\u0002g: unknown field (misspelt or misplaced?))"}),
    [](const ::testing::TestParamInfo<PrintedCase>& i_Info) { return std::string(i_Info.param.Name); });
} // namespace
} // namespace KestruneSDKSlim
