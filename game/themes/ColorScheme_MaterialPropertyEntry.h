#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "game/themes/ColorSchemeJson.h"
#include "game/themes/eColorScheme_MaterialPropertyType.h"

#include <functional>
#include <string>

namespace Engine
{
class Material;
}

namespace KestruneSDKSlim
{
// One material property value of one theme. The entry knows its own place in the asset (theme,
// group, material, property indices) and finds its material through it.
class ColorScheme_MaterialPropertyEntry
{
public:
    using LabelChanged = std::function<void(const std::string&, const std::string&)>;

    // Shown instead of the property name when not empty.
    std::string m_PropertyCustomName;
    // The shader variable.
    std::string PropertyName;
    eColorScheme_MaterialPropertyType PropertyType = eColorScheme_MaterialPropertyType::NotSet;
    float m_Float = 0.0f;
    Engine::Color m_Color = Engine::Color::White();
    Engine::Vector4 m_Vector4{0.0f};
    // Name of a 2D texture; empty for none.
    std::string m_Texture;
    Engine::Vector2 m_TextureTilling{1.0f, 1.0f};
    Engine::Vector2 m_TextureOffset{0.0f, 0.0f};
    LabelChanged onGlobalChange;
    LabelChanged onTillingChange;
    LabelChanged onOffsetChange;

    // Writes the value onto the material found through the stored indices; skipped when that
    // material is not set or has no property of this name.
    void ApplyTheme();
    // Takes the value of the current type from the material (after a change of type).
    void ReadValueFromMaterial(const Engine::Material& i_Material);

    std::string Label() const { return m_PropertyCustomName.empty() ? PropertyName : m_PropertyCustomName; }
    std::string TillingLabel() const { return Label() + " Tilling"; }
    std::string OffsetLabel() const { return Label() + " Offset"; }

    int ThemeID() const { return m_ThemeID; }
    int GroupID() const { return m_GroupID; }
    int MaterialID() const { return m_MaterialID; }
    int PropertyID() const { return m_PropertyID; }
    void SetIndices(int i_ThemeID, int i_GroupID, int i_MaterialID, int i_PropertyID);

    // The vector property that holds a texture's tiling and offset.
    static std::string TillingOffsetPropertyName(const std::string& i_PropertyName)
    {
        return i_PropertyName + "_ST";
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("m_PropertyCustomName", m_PropertyCustomName);
        i_V.Required("PropertyName", PropertyName);
        i_V.Required("PropertyType", PropertyType);
        i_V.Optional("m_Float", m_Float);
        i_V.Optional("m_Color", m_Color);
        i_V.Optional("m_Vector4", m_Vector4);
        i_V.Optional("m_Texture", m_Texture);
        i_V.Optional("m_TextureTilling", m_TextureTilling);
        i_V.Optional("m_TextureOffset", m_TextureOffset);
    }

private:
    int m_ThemeID = 0;
    int m_GroupID = 0;
    int m_MaterialID = 0;
    int m_PropertyID = 0;
};
} // namespace KestruneSDKSlim
