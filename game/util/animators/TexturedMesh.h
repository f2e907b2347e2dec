#pragma once

#include "engine/core/MathTypes.h"

#include <vector>

namespace KestruneSDKSlim
{
// The texture coordinates of a mesh, one per vertex: what texture animations change. Stands in
// until meshes carry their full vertex data.
struct TexturedMesh
{
    std::vector<Engine::Vector2> UVs;
};
} // namespace KestruneSDKSlim
