#include "engine/ui/UiSprite.h"

#include "engine/core/Assert.h"
#include "engine/core/RenderTexture.h"

namespace Engine
{
std::uint32_t AllocateUiTextureId()
{
    // One id space with the render targets: the renderer finds either kind by id.
    return AllocateTextureId();
}

std::shared_ptr<UiTexture> MakeUiTexture(int i_Width, int i_Height)
{
    KS_ASSERT(i_Width > 0 && i_Height > 0, "a texture has pixels");
    auto texture = std::make_shared<UiTexture>();
    texture->Id = AllocateUiTextureId();
    texture->Width = i_Width;
    texture->Height = i_Height;
    texture->Rgba.assign(static_cast<size_t>(i_Width) * static_cast<size_t>(i_Height) * 4u, 0u);
    texture->Version = 1;
    return texture;
}
} // namespace Engine
