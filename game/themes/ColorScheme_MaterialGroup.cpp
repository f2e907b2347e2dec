/*
 * Passes applying and numbering from a group down to its materials. A material's index is its
 * position in Materials, so reordering makes the stored indices stale.
 */
#include "game/themes/ColorScheme_MaterialGroup.h"

namespace KestruneSDKSlim
{
void ColorScheme_MaterialGroup::ApplyTheme()
{
    for (ColorScheme_Material& material : Materials)
        material.ApplyTheme();
}

void ColorScheme_MaterialGroup::SetIndices(int i_ThemeID, int i_GroupID)
{
    m_ThemeID = i_ThemeID;
    m_GroupID = i_GroupID;
    for (size_t i = 0; i < Materials.size(); ++i)
        Materials[i].SetIndices(i_ThemeID, i_GroupID, static_cast<int>(i));
}
} // namespace KestruneSDKSlim
