/*
 * Maps a level number to its theme and to its place inside that theme by integer division and
 * remainder.
 */
#include "game/framework/config/CustomizationParametersEditor.h"

#include "engine/core/Assert.h"

namespace KestruneSDKSlim
{
using ThemeParametersEditor = CustomizationParametersEditor::ThemeParametersEditor;
using LevelThemeData = CustomizationParametersEditor::LevelThemeData;

bool ThemeParametersEditor::IsLastThemeLevel(int i_Level) const
{
    KS_ASSERT(m_ThemesLevelChange > 0, "themes change every so many levels, at least one");
    return i_Level % m_ThemesLevelChange == 0;
}

int ThemeParametersEditor::ThemeProgression(int i_Level) const
{
    KS_ASSERT(m_ThemesLevelChange > 0, "themes change every so many levels, at least one");
    // With 5 levels per theme, levels 1 to 5 give 0 to 4 and level 6 gives 0 again.
    return (i_Level - 1) % m_ThemesLevelChange;
}

const LevelThemeData& ThemeParametersEditor::CurrentTheme(int i_Level) const
{
    KS_ASSERT(m_ThemesLevelChange > 0, "themes change every so many levels, at least one");
    return ThemeAt((i_Level - 1) / m_ThemesLevelChange);
}

const LevelThemeData& ThemeParametersEditor::NextTheme(int i_Level) const
{
    KS_ASSERT(m_ThemesLevelChange > 0, "themes change every so many levels, at least one");
    // At 5 levels per theme, level 5 gives 4 / 5 + 1 = 1, the second theme. ThemeAt wraps an index
    // past the end.
    return ThemeAt((i_Level - 1) / m_ThemesLevelChange + 1);
}

const LevelThemeData& ThemeParametersEditor::ThemeAt(int i_ThemeIndex) const
{
    KS_CHECK(!m_Themes.empty(), "a theme is picked from the configured ones: there are none");
    // Levels before the first (0 or negative) fall back to the first theme.
    const int index = i_ThemeIndex % static_cast<int>(m_Themes.size());
    // A remainder keeps the sign of its dividend: level -5 gives -6 / 5 = -1, which becomes 0
    // here.
    return m_Themes[index < 0 ? 0 : static_cast<size_t>(index)];
}
} // namespace KestruneSDKSlim
