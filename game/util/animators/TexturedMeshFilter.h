#pragma once

#include "engine/core/Component.h"
#include "game/util/animators/TexturedMesh.h"

#include <memory>

namespace KestruneSDKSlim
{
// Holds the mesh an object draws: a mesh shared with other objects, or a copy of its own once one
// is made (changing the copy leaves the shared mesh alone).
class TexturedMeshFilter : public Engine::Component
{
public:
    std::shared_ptr<const TexturedMesh> SharedMesh;

    // The object's own copy, made from the shared mesh on first call (empty without one).
    TexturedMesh& Mesh();
    // What the object draws: its own copy when it has one.
    const TexturedMesh* DrawnMesh() const { return m_Mesh ? m_Mesh.get() : SharedMesh.get(); }

private:
    std::shared_ptr<TexturedMesh> m_Mesh;
};
} // namespace KestruneSDKSlim
