#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine
{
class SkinnedMeshRenderer;
class MeshFilter;
} // namespace Engine

namespace KestruneSDKSlim
{
// Gives its object one mesh picked at random from a list: on wake, on every enable, or on request.
class RandomMeshSelector : public Engine::Component
{
public:
    enum class eChangeType
    {
        OnEnable = 0,
        OnAwake = 1,
        Manual = 2,
        None = 3,
    };

    // Sets a mesh at a uniform random index on the skinned renderer and the mesh filter, each
    // only when present.
    void RandomizeMesh();

    void SetChangeType(eChangeType i_ChangeType) { m_ChangeType = i_ChangeType; }
    void SetMeshes(std::vector<std::string> i_Meshes) { m_Meshes = std::move(i_Meshes); }
    // Scene set-up: the renderer and filter on the same object.
    void SetRefs();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::SkinnedMeshRenderer* m_SkinRenderer = nullptr;
    Engine::MeshFilter* m_MeshFilter = nullptr;
    eChangeType m_ChangeType = eChangeType::OnEnable;
    std::vector<std::string> m_Meshes;
};
} // namespace KestruneSDKSlim
