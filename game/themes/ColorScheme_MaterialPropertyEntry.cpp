/*
 * Writes one themed value onto a shared material, or reads it back from one. Applying goes from
 * the entry to its ColorScheme_Material through ColorSchemeAsset and from there to the engine
 * material, so the indices given to SetIndices must match the entry's current place. Both
 * directions branch on PropertyType and touch only the fields that belong to that type.
 */
#include "game/themes/ColorScheme_MaterialPropertyEntry.h"

#include "engine/render/Material.h"
#include "game/themes/ColorSchemeAsset.h"

namespace KestruneSDKSlim
{
namespace
{
bool HoldsType(const Engine::Material& i_Material, const std::string& i_Name,
               Engine::eMaterialPropertyType i_Type)
{
    return i_Material.PropertyType(i_Name) == i_Type;
}
} // namespace

void ColorScheme_MaterialPropertyEntry::SetIndices(int i_ThemeID, int i_GroupID, int i_MaterialID,
                                                   int i_PropertyID)
{
    m_ThemeID = i_ThemeID;
    m_GroupID = i_GroupID;
    m_MaterialID = i_MaterialID;
    m_PropertyID = i_PropertyID;
}

void ColorScheme_MaterialPropertyEntry::ApplyTheme()
{
    // Nothing is written when the asset yields no section, when the section yields no material, or
    // when the material lacks PropertyName.
    const ColorScheme_Material* section = ColorSchemeAsset::Get_CS_Material(*this);
    Engine::Material* material = section ? section->GetMaterial() : nullptr;
    if (!material || !material->HasProperty(PropertyName))
        return;
    // A property keeps the kind it was made with; a value of another kind is not for it.
    using eKind = Engine::eMaterialPropertyType;
    switch (PropertyType)
    {
    case eColorScheme_MaterialPropertyType::Float:
        if (HoldsType(*material, PropertyName, eKind::Float))
            material->SetFloat(PropertyName, m_Float);
        break;
    case eColorScheme_MaterialPropertyType::Vector4:
        if (HoldsType(*material, PropertyName, eKind::Vector))
            material->SetVector(PropertyName, m_Vector4);
        break;
    case eColorScheme_MaterialPropertyType::Texture:
        if (HoldsType(*material, PropertyName, eKind::Texture))
            material->SetTexture(PropertyName, m_Texture);
        break;
    case eColorScheme_MaterialPropertyType::OffsetTilling:
    {
        // The check above was made on the texture property itself; the write goes to its
        // companion, so "_MainTex" leads to "_MainTex_ST".
        const std::string tillingOffset = TillingOffsetPropertyName(PropertyName);
        // Unlike in the other cases, a missing property does not stop the write; only an existing
        // one of another kind does. Tiling (2, 2) with offset (0.5, 0) is packed as (2, 2, 0.5,
        // 0).
        if (!material->HasProperty(tillingOffset) || HoldsType(*material, tillingOffset, eKind::Vector))
            material->SetVector(tillingOffset, Engine::Vector4(m_TextureTilling.x, m_TextureTilling.y,
                                                               m_TextureOffset.x, m_TextureOffset.y));
        break;
    }
    case eColorScheme_MaterialPropertyType::Color:
        if (HoldsType(*material, PropertyName, eKind::Color))
            material->SetColor(PropertyName, m_Color);
        break;
    case eColorScheme_MaterialPropertyType::NotSet:
        break;
    }
}

// Fields of the other types keep their values, so switching the type back and forth does not lose
// them.
void ColorScheme_MaterialPropertyEntry::ReadValueFromMaterial(const Engine::Material& i_Material)
{
    switch (PropertyType)
    {
    case eColorScheme_MaterialPropertyType::Float:
        m_Float = i_Material.GetFloat(PropertyName, m_Float);
        break;
    case eColorScheme_MaterialPropertyType::Vector4:
        m_Vector4 = i_Material.GetVector(PropertyName, m_Vector4);
        break;
    case eColorScheme_MaterialPropertyType::Texture:
        // GetTexture is given no current value to fall back on, so the kind is checked first and
        // m_Texture stays unchanged on a mismatch.
        if (HoldsType(i_Material, PropertyName, Engine::eMaterialPropertyType::Texture))
            m_Texture = i_Material.GetTexture(PropertyName);
        break;
    case eColorScheme_MaterialPropertyType::OffsetTilling:
    {
        // The second argument means tiling 1 and offset 0, in the same x, y, z, w order that
        // ApplyTheme packs.
        const Engine::Vector4 value = i_Material.GetVector(TillingOffsetPropertyName(PropertyName),
                                                           Engine::Vector4(1.0f, 1.0f, 0.0f, 0.0f));
        m_TextureTilling = {value.x, value.y};
        m_TextureOffset = {value.z, value.w};
        break;
    }
    case eColorScheme_MaterialPropertyType::Color:
        m_Color = i_Material.GetColor(PropertyName, m_Color);
        break;
    case eColorScheme_MaterialPropertyType::NotSet:
        break;
    }
}
} // namespace KestruneSDKSlim
