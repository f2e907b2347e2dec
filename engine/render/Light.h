#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/RenderRegistry.h"

namespace Engine
{
enum class eLightType
{
    Directional,
    Point,
};

// A scene light. Its object's rotation aims it: a directional light shines along the transform's
// Forward. The renderer draws one directional light; colour themes find lights by object name.
class Light : public Component
{
public:
    eLightType Type() const { return m_Type; }
    void SetType(eLightType i_Type) { m_Type = i_Type; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color i_Color) { m_Color = i_Color; }
    float Intensity() const { return m_Intensity; }
    // Finite and not negative: callers check values read from files.
    void SetIntensity(float i_Intensity);
    bool Shadows() const { return m_Shadows; }
    void SetShadows(bool i_Shadows) { m_Shadows = i_Shadows; }

    // The direction the light travels, in world space.
    Vector3 Direction() const;

    ~Light() override { RenderRegistry::Default().Lights.Remove(m_RegistrySlot); }

protected:
    void OnEnable() override { RenderRegistry::Default().Lights.Add(*this, m_RegistrySlot); }
    void OnDisable() override { RenderRegistry::Default().Lights.Remove(m_RegistrySlot); }

private:
    int m_RegistrySlot = -1;
    eLightType m_Type = eLightType::Directional;
    Color m_Color = Color::White();
    float m_Intensity = 1.0f;
    bool m_Shadows = false;
};
} // namespace Engine
