#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine
{
// Which built-in mesh a rigid (not skinned) part of the scene shows, as data for the renderer.
class MeshFilter : public Component
{
public:
    std::string Mesh;
};
} // namespace Engine
