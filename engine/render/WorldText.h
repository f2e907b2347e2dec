#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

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
};
} // namespace Engine
