#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <vector>

namespace KestruneSDKSlim
{
class TexturedMeshFilter;
struct TexturedMesh;

// Scrolls a mesh's texture by moving its texture coordinates: at start the mesh holder gets its own
// copy of the shared mesh with every coordinate scaled by UVScale once; every frame the coordinates
// move by UVPanDirection * AnimationSpeed per second.
class UVPanner : public Engine::Component
{
public:
    float AnimationSpeed = 0.0f;
    Engine::Vector2 UVPanDirection{0.0f};
    Engine::Vector2 UVScale{1.0f, 1.0f};
    // Scene-set; without one there is nothing to pan.
    TexturedMeshFilter* MeshFilter = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    TexturedMesh* m_Mesh = nullptr;
    std::vector<Engine::Vector2> m_UVs;
};
} // namespace KestruneSDKSlim
