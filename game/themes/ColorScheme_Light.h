#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/themes/ColorSchemeJson.h"

#include <functional>
#include <string>

namespace Engine
{
class Light;
}

namespace KestruneSDKSlim
{
// The values one theme gives to one scene light, which it finds by the light object's name.
class ColorScheme_Light
{
public:
    // Editor label refresh (label, tooltip).
    std::function<void(const std::string&, const std::string&)> SetLightLabelTooltip;
    // Name of the scene light this entry controls; an entry without one is dropped when applied.
    std::string Name;
    std::string Description;
    // Euler angles in degrees, applied as the light's world rotation.
    Engine::Vector3 Rotation{0.0f};
    Engine::Color Color = Engine::Color::White();
    float Intensity = 1.0f;
    bool UseShadows = false;
    std::function<void(ColorScheme_Light&)> onLightChanged;

    // The scene light, bound on first use to the first scene light of that name and kept; null
    // when the scene has none.
    Engine::Light* Light();
    // Named, bound, and the bound light is directional.
    bool LightIsDirectional();
    // Colour, intensity, shadows and rotation onto the bound light; nothing without one.
    void ApplyTheme();

    // Index of the entry in its lighting section's list.
    int ID() const { return m_ID; }
    void SetID(int i_ID) { m_ID = i_ID; }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("Name", Name);
        i_V.Optional("Description", Description);
        i_V.Required("Rotation", Rotation);
        i_V.Required("Color", Color);
        i_V.Required("Intensity", Intensity, CheckNotNegativeNumber{});
        i_V.Required("UseShadows", UseShadows);
    }

private:
    Engine::Handle<Engine::Light> m_Light;
    int m_ID = 0;
};
} // namespace KestruneSDKSlim
