#pragma once

#include "game/themes/PropertiesIDList.h"

#include <vector>

namespace Engine
{
class Material;
}

namespace KestruneSDKSlim
{
class ColorScheme_Material;

// The properties of a material that a theme's material section can still add an entry for: those
// it has no entry for yet, in the material's own order.
class AvailablePropertiesList
{
public:
    AvailablePropertiesList(const Engine::Material& i_Material, const ColorScheme_Material& i_Section);

    const std::vector<PropertiesIDList>& Properties() const { return m_Properties; }
    bool IsEmpty() const { return m_Properties.empty(); }

    // Entry types that suit every property of the material, by name; empty for a missing one.
    static std::vector<eColorScheme_MaterialPropertyType> TypesFor(const Engine::Material& i_Material,
                                                                   const std::string& i_PropertyName);

private:
    std::vector<PropertiesIDList> m_Properties;
};
} // namespace KestruneSDKSlim
