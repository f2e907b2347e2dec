/*
 * Works out which properties of a material have no entry in a theme's section, by comparing names,
 * and offers the entry types that fit each one. The list is a snapshot taken in the constructor,
 * so a change to the section needs a new object.
 */
#include "game/themes/AvailablePropertiesList.h"

#include "engine/render/Material.h"
#include "game/themes/ColorScheme_Material.h"

#include <algorithm>

namespace KestruneSDKSlim
{
AvailablePropertiesList::AvailablePropertiesList(const Engine::Material& i_Material,
                                                 const ColorScheme_Material& i_Section)
{
    int id = 0;
    for (const auto& [name, value] : i_Material.Properties())
    {
        // The number counts used properties too, so it stays the position in the material: with A,
        // B and C, and B used, the list holds 0 and 2.
        const int propertyID = id++;
        const bool used =
            std::any_of(i_Section.Properties.begin(), i_Section.Properties.end(),
                        // Named capture: clang 14 (the fuzz build) cannot capture a structured binding.
                        [&name = name](const ColorScheme_MaterialPropertyEntry& i_Entry)
                        { return i_Entry.PropertyName == name; });
        if (!used)
            m_Properties.push_back({propertyID, name, TypesFor(i_Material, name)});
    }
}

std::vector<eColorScheme_MaterialPropertyType>
AvailablePropertiesList::TypesFor(const Engine::Material& i_Material, const std::string& i_PropertyName)
{
    using eType = eColorScheme_MaterialPropertyType;
    const auto kind = i_Material.PropertyType(i_PropertyName);
    if (!kind)
        return {};
    switch (*kind)
    {
    case Engine::eMaterialPropertyType::Float:
        return {eType::Float};
    case Engine::eMaterialPropertyType::Color:
        return {eType::Color};
    case Engine::eMaterialPropertyType::Vector:
        return {eType::Vector4};
    // Order matters: ColorSchemeAsset::AddProperty takes the first type, so a new entry for a
    // texture starts as Texture.
    case Engine::eMaterialPropertyType::Texture:
        return {eType::Texture, eType::OffsetTilling};
    }
    return {};
}
} // namespace KestruneSDKSlim
