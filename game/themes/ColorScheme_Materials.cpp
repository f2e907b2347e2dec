/*
 * Passes applying and numbering down to the material groups. Group indices are positions in
 * MaterialGroups, so SetThemeID must run again after groups move.
 */
#include "game/themes/ColorScheme_Materials.h"

namespace KestruneSDKSlim
{
void ColorScheme_Materials::ApplyTheme()
{
    for (ColorScheme_MaterialGroup& group : MaterialGroups)
        group.ApplyTheme();
}

void ColorScheme_Materials::SetThemeID(int i_ThemeID)
{
    m_ThemeID = i_ThemeID;
    for (size_t i = 0; i < MaterialGroups.size(); ++i)
        MaterialGroups[i].SetIndices(i_ThemeID, static_cast<int>(i));
}
} // namespace KestruneSDKSlim
