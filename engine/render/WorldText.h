#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

#include <string>

namespace Engine
{
// A short text drawn in the world (a shirt number), as data for the renderer.
class WorldText : public Component
{
public:
    std::string Text;
    bool IsVisible = true;
    Color TextColor = Color::Black();
    // Height of a line in world units.
    float Size = 0.1f;
    ~WorldText() override { RenderRegistry::Default().Texts.Remove(m_RegistrySlot); }

protected:
    void OnEnable() override { RenderRegistry::Default().Texts.Add(*this, m_RegistrySlot); }
    void OnDisable() override { RenderRegistry::Default().Texts.Remove(m_RegistrySlot); }

private:
    int m_RegistrySlot = -1;
};
} // namespace Engine
