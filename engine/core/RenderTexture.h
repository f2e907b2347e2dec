#pragma once

#include <cstdint>
#include <memory>

namespace Engine
{
// A fresh id for a texture the renderer keys its GPU copy by (interface textures and render
// targets share the space); never 0, the renderer's plain white texel.
std::uint32_t AllocateTextureId();

// A picture drawn on the GPU: the render target of a camera, which the interface shows through a
// RawImage. Only its description lives here; the renderer keeps the framebuffer (colour and
// depth) under Id, makes it on first use and again when the size changes, and lets it go once
// the last owner of this description has. Its rows run bottom to top, as GL stores them.
class RenderTexture : public std::enable_shared_from_this<RenderTexture>
{
public:
    // Both sides positive.
    static std::shared_ptr<RenderTexture> Make(int i_Width, int i_Height);

    std::uint32_t Id() const { return m_Id; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    float Aspect() const { return static_cast<float>(m_Width) / static_cast<float>(m_Height); }
    void Resize(int i_Width, int i_Height);

private:
    RenderTexture(int i_Width, int i_Height);

    std::uint32_t m_Id;
    int m_Width;
    int m_Height;
};
} // namespace Engine
