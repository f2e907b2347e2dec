/*
 * Keeps running texture coordinates and writes the whole set to the holder's own mesh each frame.
 */
#include "game/util/animators/UVPanner.h"

#include "engine/core/Time.h"
#include "game/util/animators/TexturedMeshFilter.h"

namespace KestruneSDKSlim
{
void UVPanner::Start()
{
    if (MeshFilter == nullptr)
        return;
    m_Mesh = &MeshFilter->Mesh();
    m_UVs = m_Mesh->UVs;
    for (Engine::Vector2& uv : m_UVs)
        uv *= UVScale;
    // Each write replaces the mesh's coordinates, so edits made to them elsewhere are lost at the
    // next update.
    m_Mesh->UVs = m_UVs;
}

void UVPanner::Update()
{
    if (m_Mesh == nullptr)
        return;
    const Engine::Vector2 step = UVPanDirection * AnimationSpeed * Engine::Time::DeltaTime();
    for (Engine::Vector2& uv : m_UVs)
        uv += step;
    m_Mesh->UVs = m_UVs;
}
} // namespace KestruneSDKSlim
