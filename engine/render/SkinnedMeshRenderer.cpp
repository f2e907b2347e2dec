#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Engine
{
Bounds SkinnedMeshRenderer::WorldBounds() const
{
    const Transform& space = RootBone ? *RootBone : GetTransform();
    const glm::mat4 toWorld = space.LocalToWorldMatrix();
    Bounds world;
    world.Center = Vector3(toWorld * glm::vec4(LocalBounds.Center, 1.0f));
    // The box of the rotated and scaled box: each world axis gathers |m| times the extents.
    const glm::mat3 linear(toWorld);
    for (int axis = 0; axis < 3; ++axis)
        world.Extents[axis] = std::abs(linear[0][axis]) * LocalBounds.Extents.x +
                              std::abs(linear[1][axis]) * LocalBounds.Extents.y +
                              std::abs(linear[2][axis]) * LocalBounds.Extents.z;
    return world;
}
} // namespace Engine
