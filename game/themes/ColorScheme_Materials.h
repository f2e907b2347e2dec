#pragma once

#include "game/themes/ColorScheme_MaterialGroup.h"

#include <vector>

namespace KestruneSDKSlim
{
// Every material value of one theme, by group.
class ColorScheme_Materials
{
public:
    ColorScheme_Materials() = default;
    explicit ColorScheme_Materials(int i_ThemeID) : m_ThemeID(i_ThemeID) {}

    std::vector<ColorScheme_MaterialGroup> MaterialGroups;

    void ApplyTheme();

    int ThemeID() const { return m_ThemeID; }
    // Rewrites the indices of every group, material and entry for the theme at i_ThemeID.
    void SetThemeID(int i_ThemeID);

    template <typename V> void Visit(V& i_V) { i_V.Optional("MaterialGroups", MaterialGroups); }

private:
    int m_ThemeID = 0;
};
} // namespace KestruneSDKSlim
