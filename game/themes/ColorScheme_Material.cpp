/*
 * Applies one material's property entries in order and hands them the indices they are found by.
 * The engine material is not cached, so a changed name takes effect at the next call.
 */
#include "game/themes/ColorScheme_Material.h"

#include "engine/render/MaterialLibrary.h"

namespace KestruneSDKSlim
{
Engine::Material* ColorScheme_Material::GetMaterial() const
{
    return Material.empty() ? nullptr : Engine::MaterialLibrary::Default().Find(Material);
}

void ColorScheme_Material::ApplyTheme()
{
    for (ColorScheme_MaterialPropertyEntry& entry : Properties)
        entry.ApplyTheme();
}

void ColorScheme_Material::SetIndices(int i_ThemeID, int i_GroupID, int i_MaterialID)
{
    m_ThemeID = i_ThemeID;
    m_GroupID = i_GroupID;
    m_MaterialID = i_MaterialID;
    // An entry's property index is its position in Properties, so inserting or removing entries
    // calls for a new numbering.
    for (size_t i = 0; i < Properties.size(); ++i)
        Properties[i].SetIndices(i_ThemeID, i_GroupID, i_MaterialID, static_cast<int>(i));
}
} // namespace KestruneSDKSlim
