#pragma once

#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <memory>

namespace Engine
{
// A fresh texture id, never 0 (the renderer's plain white texel).
std::uint32_t AllocateUiTextureId();
// A texture of the given size with a new id, version 1, every texel transparent.
std::shared_ptr<UiTexture> MakeUiTexture(int i_Width, int i_Height);

// A region of a texture that an image shows. Uv is (u0, v0, u1, v1) with v down from the top row,
// as the texture's rows are stored. Border is the unstretched margin of a sliced image, in texels
// (left, bottom, right, top); PixelsPerUnit says how many texels make one canvas unit there.
struct UiSprite
{
    std::shared_ptr<const UiTexture> Texture; // none draws plain white
    Vector4 Uv{0.0f, 0.0f, 1.0f, 1.0f};
    Vector4 Border{0.0f};
    float PixelsPerUnit = 1.0f;

    std::uint32_t TextureId() const { return Texture ? Texture->Id : 0u; }
};
} // namespace Engine
