/*
 * Checks that JSON nested past 32 levels is refused with one line giving the file, line and column
 * of the bracket that goes too deep, and that 32 levels still parse. The first table feeds text
 * straight to ParseJsonText. The second suite plants a deep text in a folder of shipped files and
 * loads the folder, so the same error has to come out of LoadAndProvideConfigs with the full path
 * in front.
 */
#include "ConfigTestSupport.h"

#include "game/framework/config/ConfigLoader.h"
#include "game/themes/ColorSchemeLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
// Far deeper than any stack takes when a parser or a copy recurses per level.
constexpr size_t k_HugeDepth = 200000;

std::string Repeated(const std::string& i_Text, size_t i_Count)
{
    std::string text;
    // Room for the whole text at once: the openings of HugeObjects alone take 5 * 200000 = 1000000
    // characters.
    text.reserve(i_Text.size() * i_Count);
    for (size_t i = 0; i < i_Count; ++i)
        text += i_Text;
    return text;
}

struct NestingCase
{
    const char* Name;
    std::string Text;
    // Empty when the text parses.
    std::string Expected;
};

class JsonNesting : public ::testing::TestWithParam<NestingCase>
{
};

TEST_P(JsonNesting, IsRefusedPastTheLimitWithOneLineNamingWhere)
{
    auto parsed = ParseJsonText(GetParam().Text, "deep.json");
    if (GetParam().Expected.empty())
    {
        EXPECT_TRUE(parsed.IsOk()) << parsed.Error();
        return;
    }
    ASSERT_FALSE(parsed.IsOk());
    EXPECT_EQ(parsed.Error(), GetParam().Expected);
}

const std::string k_TooDeep = "deep.json: JSON nested deeper than 32 levels at ";

INSTANTIATE_TEST_SUITE_P(
    Table, JsonNesting,
    ::testing::Values(
        NestingCase{"ArraysAtTheLimit", Repeated("[", 32) + Repeated("]", 32), ""},
        NestingCase{"ArraysOneLevelTooDeep", Repeated("[", 33) + Repeated("]", 33),
                    k_TooDeep + "line 1, column 33"},
        NestingCase{"HugeBalancedArrays", Repeated("[", k_HugeDepth) + Repeated("]", k_HugeDepth),
                    k_TooDeep + "line 1, column 33"},
        NestingCase{"HugeUnclosedArrays", Repeated("[", k_HugeDepth), k_TooDeep + "line 1, column 33"},
        // Each level is five characters, so the 33rd opens at column 5 * 32 + 1.
        NestingCase{"HugeObjects", Repeated(R"({"a":)", k_HugeDepth) + "1" + Repeated("}", k_HugeDepth),
                    k_TooDeep + "line 1, column 161"},
        NestingCase{"MixedOnALaterLine", "{\n  \"a\": " + Repeated("[{\"b\": ", k_HugeDepth),
                    k_TooDeep + "line 2, column 114"},
        // Brackets inside strings, escaped quotes included, open nothing.
        NestingCase{"BracketsInsideStrings", R"(["\"[[[[)" + Repeated("[{", 100) + R"(\\", "]]"])", ""}),
    [](const ::testing::TestParamInfo<NestingCase>& i_Info) { return std::string(i_Info.param.Name); });

// Every configuration file goes through the same parse: a deep one stops the start-up with the
// file's name, whichever it is.
class DeepConfigurationFile : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DeepConfigurationFile, StopsTheLoadNamingTheFile)
{
    Testing::TempDir dir;
    // All four files are copied, so the deep one is the only thing wrong in the folder.
    for (const char* name :
         {k_GameConfigFileName, k_GameSettingsFileName, k_ShopCatalogueFileName, k_ColorSchemesFileName})
        std::filesystem::copy_file(Testing::ShippedConfigDir() / name, dir.Path() / name);
    const std::string prefix = R"({"Debug": )";
    dir.Write(GetParam(), prefix + Repeated("[", k_HugeDepth));

    const auto error = LoadAndProvideConfigs(dir.Path());
    ASSERT_TRUE(error.has_value());
    // The prefix is 10 characters long and its brace is level 1, so the 32nd square bracket is
    // level 33, at column 10 + 32 = 42.
    EXPECT_EQ(*error, (dir.Path() / GetParam()).string() +
                          ": JSON nested deeper than 32 levels at line 1, column " +
                          std::to_string(prefix.size() + 32));
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DeepConfigurationFile,
                         ::testing::Values(k_GameConfigFileName, k_GameSettingsFileName,
                                           k_ShopCatalogueFileName, k_ColorSchemesFileName),
                         [](const ::testing::TestParamInfo<const char*>& i_Info)
                         {
                             std::string name = i_Info.param;
                             // A test name may hold only letters, digits and underscores, so the
                             // name is cut at the dot.
                             return name.substr(0, name.find('.'));
                         });
} // namespace
} // namespace KestruneSDKSlim
