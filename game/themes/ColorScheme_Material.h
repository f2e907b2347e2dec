#pragma once

#include "game/themes/ColorScheme_MaterialPropertyEntry.h"
#include "game/themes/ColorScheme_Section.h"

#include <string>
#include <vector>

namespace Engine
{
class Material;
}

namespace KestruneSDKSlim
{
// The property values one theme gives to one shared material.
class ColorScheme_Material : public ColorScheme_Section
{
public:
    // Name of the shared material in the material library; empty for none.
    std::string Material;
    std::string Description;
    std::vector<ColorScheme_MaterialPropertyEntry> Properties;

    // The shared material, looked up by name at every use; null when not set or not found.
    Engine::Material* GetMaterial() const;
    // Every property entry, in order.
    void ApplyTheme() override;

    int ThemeID() const { return m_ThemeID; }
    int GroupID() const { return m_GroupID; }
    int MaterialID() const { return m_MaterialID; }
    // Also renumbers the property entries.
    void SetIndices(int i_ThemeID, int i_GroupID, int i_MaterialID);

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("Material", Material);
        i_V.Optional("Description", Description);
        i_V.Required("Properties", Properties);
    }

private:
    int m_ThemeID = 0;
    int m_GroupID = 0;
    int m_MaterialID = 0;
};
} // namespace KestruneSDKSlim
