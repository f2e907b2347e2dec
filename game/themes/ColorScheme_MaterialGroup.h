#pragma once

#include "game/themes/ColorScheme_Material.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
// A named set of materials (the arena, the characters, ...), for the editor's sake.
class ColorScheme_MaterialGroup
{
public:
    std::string Name;
    std::vector<ColorScheme_Material> Materials;

    void ApplyTheme();

    int ThemeID() const { return m_ThemeID; }
    int GroupID() const { return m_GroupID; }
    // Also renumbers the materials and their entries.
    void SetIndices(int i_ThemeID, int i_GroupID);

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("Name", Name);
        i_V.Required("Materials", Materials);
    }

private:
    int m_ThemeID = 0;
    int m_GroupID = 0;
};
} // namespace KestruneSDKSlim
