#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class RenderTexture;

// A picture the interface draws from (a glyph atlas, a procedural shape, a loaded image), kept on
// the CPU. The renderer uploads it once per Version and keys its GPU copy by Id.
struct UiTexture
{
    std::uint32_t Id = 0; // 0 is the renderer's plain white texel
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba; // Width * Height * 4 bytes, rows top to bottom, straight alpha
    std::uint32_t Version = 0;      // raised whenever Rgba changes
};

// One frame of interface geometry, built by the interface toolkit after the 3D scene and drawn
// by the renderer on top of it, in order, with straight-alpha blending and no depth test.
// Positions are window pixels, origin at the top left, y down.
struct UiDrawList
{
    struct Vertex
    {
        Vector2 Position{0.0f};
        Vector2 Uv{0.0f};
        Color Tint = Color::White(); // multiplied with the texel
    };

    // A run of indices drawn with one texture, clipped to a pixel rectangle when Clip is set.
    struct Batch
    {
        std::uint32_t TextureId = 0;
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;
        bool Clip = false;
        Vector4 ClipRect{0.0f}; // x, y, width, height in window pixels
    };

    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<Batch> Batches;
    // Every texture a batch names, other than 0.
    std::vector<const UiTexture*> Textures;
    // Every render target a batch names: drawn on the GPU, nothing to upload. The renderer makes
    // one it has not drawn yet and clears it, so it shows as transparent rather than white.
    std::vector<const RenderTexture*> Targets;

    // Keeps the capacity, so a steady interface builds its frames without allocating.
    void Clear()
    {
        Vertices.clear();
        Indices.clear();
        Batches.clear();
        Textures.clear();
        Targets.clear();
    }
};
} // namespace Engine
