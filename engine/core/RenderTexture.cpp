#include "engine/core/RenderTexture.h"

#include "engine/core/Assert.h"

#include <atomic>

namespace Engine
{
std::uint32_t AllocateTextureId()
{
    static std::atomic<std::uint32_t> s_Next{1};
    return s_Next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<RenderTexture> RenderTexture::Make(int i_Width, int i_Height)
{
    // Private constructor: every description is shared, so the renderer can hold it weakly.
    return std::shared_ptr<RenderTexture>(new RenderTexture(i_Width, i_Height));
}

RenderTexture::RenderTexture(int i_Width, int i_Height) : m_Id(AllocateTextureId()), m_Width(1), m_Height(1)
{
    Resize(i_Width, i_Height);
}

void RenderTexture::Resize(int i_Width, int i_Height)
{
    KS_CHECK(i_Width > 0 && i_Height > 0, "a render target has pixels");
    m_Width = i_Width;
    m_Height = i_Height;
}
} // namespace Engine
