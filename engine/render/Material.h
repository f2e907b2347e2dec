#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine
{
enum class eMaterialPropertyType
{
    Float,
    Color,
    Vector,  // four floats; a texture's tiling and offset live in "<texture>_ST" as (tx, ty, ox, oy)
    Texture, // the name of a texture, empty for none
};

// A shared look: named shader inputs. Everything drawn with one material changes when it does.
// A property exists once it is set; it keeps the type it was created with, so callers driven by
// data (colour themes) check HasProperty / PropertyType first. Reading a missing property, or
// one of another type, gives the getter's fallback.
class Material
{
public:
    // The main colour; every material has it, white at first.
    static constexpr std::string_view k_ColorProperty = "_Color";

    explicit Material(std::string i_Name);

    const std::string& Name() const { return m_Name; }

    bool HasProperty(std::string_view i_Name) const
    {
        return m_Properties.find(i_Name) != m_Properties.end();
    }
    std::optional<eMaterialPropertyType> PropertyType(std::string_view i_Name) const;

    void SetFloat(std::string_view i_Name, float i_Value);
    float GetFloat(std::string_view i_Name, float i_Fallback = 0.0f) const;
    void SetColor(std::string_view i_Name, Color i_Value);
    Color GetColor(std::string_view i_Name, Color i_Fallback = Color::Black()) const;
    void SetVector(std::string_view i_Name, Vector4 i_Value);
    Vector4 GetVector(std::string_view i_Name, Vector4 i_Fallback = Vector4(0.0f)) const;
    void SetTexture(std::string_view i_Name, std::string i_Texture);
    // Empty when missing.
    const std::string& GetTexture(std::string_view i_Name) const;

    Color MainColor() const { return GetColor(k_ColorProperty, Color::White()); }
    void SetMainColor(Color i_Value) { SetColor(k_ColorProperty, i_Value); }

    using Value = std::variant<float, Color, Vector4, std::string>; // in eMaterialPropertyType order
    // For the renderer: every property by name.
    const std::map<std::string, Value, std::less<>>& Properties() const { return m_Properties; }

private:
    template <typename T> void Set(std::string_view i_Name, T i_Value);
    template <typename T> const T* Get(std::string_view i_Name) const;

    std::string m_Name;
    std::map<std::string, Value, std::less<>> m_Properties;
};
} // namespace Engine
