/*
 * Checks which theme a level gets, which one follows, and how far into the theme the level is.
 * MakeConfig rewrites the shipped theme list into three themes of five levels, and the one test
 * puts the same questions to that configuration for every row of the table.
 */
#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::Json;

struct ThemeCase
{
    int Level;
    int CurrentThemeId;
    int NextThemeId;
    int Progression;
    bool IsLast;
};

class ThemePerLevel : public ::testing::TestWithParam<ThemeCase>
{
protected:
    // Five levels per theme and three themes whose ids differ from their positions, so a lookup by
    // the wrong index cannot pass.
    static std::unique_ptr<GameConfig> MakeConfig()
    {
        return Testing::ShippedConfigWith(
            [](Json& io_Doc)
            {
                Json& themes = io_Doc["Customization"]["ThemeParameters"];
                themes["m_ThemesLevelChange"] = 5;
                // A copy, not a reference: the next line replaces the array this element lives in.
                const Json first = themes["m_Themes"][0];
                themes["m_Themes"] = Json::array();
                for (int id : {100, 101, 102})
                {
                    Json theme = first;
                    theme["ThemeId"] = id;
                    themes["m_Themes"].push_back(theme);
                }
            });
    }
};

TEST_P(ThemePerLevel, FollowsTheLevel)
{
    const auto config = MakeConfig();
    // A reference into the configuration, so config has to stay alive until the end of the test.
    const auto& themes = config->Customization.ThemeParameters;
    const ThemeCase& c = GetParam();
    EXPECT_EQ(themes.ThemesLevelChange(), 5);
    EXPECT_EQ(themes.CurrentTheme(c.Level).ThemeId, c.CurrentThemeId);
    EXPECT_EQ(themes.NextTheme(c.Level).ThemeId, c.NextThemeId);
    EXPECT_EQ(themes.ThemeProgression(c.Level), c.Progression);
    EXPECT_EQ(themes.IsLastThemeLevel(c.Level), c.IsLast);
    EXPECT_FALSE(themes.IsBonusLevel(c.Level));
    EXPECT_FALSE(themes.IsCurrentLevelBonus(c.Level));
}

// Level 15 worked out: (15 - 1) / 5 = 2 is the third theme, 102; the next position, 3, wraps round
// to 100; and 14 % 5 = 4 is the last of the theme's five levels.
INSTANTIATE_TEST_SUITE_P(Table, ThemePerLevel,
                         ::testing::Values(ThemeCase{1, 100, 101, 0, false}, ThemeCase{5, 100, 101, 4, true},
                                           ThemeCase{6, 101, 102, 0, false}, ThemeCase{10, 101, 102, 4, true},
                                           ThemeCase{11, 102, 100, 0, false},
                                           ThemeCase{15, 102, 100, 4, true},
                                           ThemeCase{16, 100, 101, 0, false},
                                           // Truncating division leaves a negative remainder: the first
                                           // theme, for the current and the next alike.
                                           ThemeCase{-9, 100, 100, 0, false}));
} // namespace
} // namespace KestruneSDKSlim
