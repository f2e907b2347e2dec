/*
 * Picks one mesh name at random and writes it to the renderers found by SetRefs, on wake, on
 * enable or on a direct call, as the change type decides.
 */
#include "game/gameplay/skins/RandomMeshSelector.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace KestruneSDKSlim
{
void RandomMeshSelector::SetRefs()
{
    m_SkinRenderer = GetComponent<Engine::SkinnedMeshRenderer>();
    m_MeshFilter = GetComponent<Engine::MeshFilter>();
}

void RandomMeshSelector::Awake()
{
    if (m_ChangeType == eChangeType::OnAwake)
        RandomizeMesh();
}

void RandomMeshSelector::OnEnable()
{
    if (m_ChangeType == eChangeType::OnEnable)
        RandomizeMesh();
}

void RandomMeshSelector::RandomizeMesh()
{
    if (m_Meshes.empty())
        return;
    // One pick serves both components, so they never show different meshes; with three meshes the
    // index is 0, 1 or 2.
    const std::string& mesh =
        m_Meshes[static_cast<size_t>(Engine::Random::Global().Range(0, static_cast<int>(m_Meshes.size())))];
    if (m_SkinRenderer)
        m_SkinRenderer->Mesh = mesh;
    if (m_MeshFilter)
        m_MeshFilter->Mesh = mesh;
}
} // namespace KestruneSDKSlim
