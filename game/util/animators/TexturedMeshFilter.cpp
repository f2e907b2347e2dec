/*
 * Copies the shared mesh on first request; later changes to SharedMesh do not reach the copy.
 */
#include "game/util/animators/TexturedMeshFilter.h"

namespace KestruneSDKSlim
{
TexturedMesh& TexturedMeshFilter::Mesh()
{
    if (!m_Mesh)
        m_Mesh = SharedMesh ? std::make_shared<TexturedMesh>(*SharedMesh) : std::make_shared<TexturedMesh>();
    return *m_Mesh;
}
} // namespace KestruneSDKSlim
