/*
 * Stores named shader inputs in one map of variants. The typed setters and getters are thin
 * wrappers over the Set and Get templates, which hold the rules: the first Set fixes a property's
 * type, and Get yields null for a missing name or another type, which the wrappers turn into a
 * fallback.
 */
#include "engine/render/Material.h"

#include "engine/core/Assert.h"

namespace Engine
{
Material::Material(std::string i_Name) : m_Name(std::move(i_Name))
{
    // Also fixes the main colour's type as Color from the start.
    SetMainColor(Color::White());
}

std::optional<eMaterialPropertyType> Material::PropertyType(std::string_view i_Name) const
{
    auto it = m_Properties.find(i_Name);
    if (it == m_Properties.end())
        return std::nullopt;
    // The variant's index is the enum's value, so both lists must keep the same order: a float has
    // index 0, a texture name 3.
    return static_cast<eMaterialPropertyType>(it->second.index());
}

template <typename T> void Material::Set(std::string_view i_Name, T i_Value)
{
    auto it = m_Properties.find(i_Name);
    if (it == m_Properties.end())
    {
        // The map compares string_views directly, so an owned key string is built only here, for a
        // new property.
        m_Properties.emplace(std::string(i_Name), std::move(i_Value));
        return;
    }
    KS_ASSERT(std::holds_alternative<T>(it->second), "a material property keeps its type");
    it->second = std::move(i_Value);
}

template <typename T> const T* Material::Get(std::string_view i_Name) const
{
    auto it = m_Properties.find(i_Name);
    return it == m_Properties.end() ? nullptr : std::get_if<T>(&it->second);
}

void Material::SetFloat(std::string_view i_Name, float i_Value)
{
    Set(i_Name, i_Value);
}

float Material::GetFloat(std::string_view i_Name, float i_Fallback) const
{
    const float* v = Get<float>(i_Name);
    return v ? *v : i_Fallback;
}

void Material::SetColor(std::string_view i_Name, Color i_Value)
{
    Set(i_Name, i_Value);
}

Color Material::GetColor(std::string_view i_Name, Color i_Fallback) const
{
    const Color* v = Get<Color>(i_Name);
    return v ? *v : i_Fallback;
}

void Material::SetVector(std::string_view i_Name, Vector4 i_Value)
{
    Set(i_Name, i_Value);
}

Vector4 Material::GetVector(std::string_view i_Name, Vector4 i_Fallback) const
{
    const Vector4* v = Get<Vector4>(i_Name);
    return v ? *v : i_Fallback;
}

void Material::SetTexture(std::string_view i_Name, std::string i_Texture)
{
    Set(i_Name, std::move(i_Texture));
}

const std::string& Material::GetTexture(std::string_view i_Name) const
{
    // Static because the getter returns a reference, which must outlive the call.
    static const std::string k_None;
    const std::string* v = Get<std::string>(i_Name);
    return v ? *v : k_None;
}
} // namespace Engine
