#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <string>

namespace Engine
{
class Material;
}

namespace KestruneSDKSlim
{
// Scrolls a texture through its material's offset, without touching any mesh: every object drawn
// with the material scrolls together. The offset is written before it advances, so what shows lags
// one frame behind.
class UVPannerPerformance : public Engine::Component
{
public:
    // Scene-set, shared; without one there is nothing to pan.
    Engine::Material* Material = nullptr;
    // The texture property whose offset moves ("_MainTex"); its tiling and offset live in the
    // material's vector TextureName + "_ST" as (tiling x, tiling y, offset x, offset y).
    std::string TextureName = "_MainTex";
    float AnimationSpeed = 0.0f;
    Engine::Vector2 AnimationDir{0.0f};

    Engine::Vector2 TextureOffset() const { return m_TextureOffset; }

protected:
    void Update() override;

private:
    Engine::Vector2 m_TextureOffset{0.0f};
};
} // namespace KestruneSDKSlim
