#include "engine/ui/RawImage.h"

#include "engine/core/RenderTexture.h"
#include "engine/ui/UiBatcher.h"

namespace Engine
{
void RawImage::PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context)
{
    const Color color = DrawColor(i_Context.Alpha);
    if (color.a <= 0.0f)
        return;
    const UiRect& rect = i_Context.Rect;
    const auto toWindow = [&](Vector2 i_Local) { return Vector2(i_Context.LocalToWindow * Vector3(i_Local, 1.0f)); };
    const Vector2 lo = rect.Min;
    const Vector2 hi = rect.Max();
    // Lower-left, upper-left, upper-right, lower-right, as the batcher takes them.
    const Vector2 positions[4] = {toWindow(lo), toWindow({lo.x, hi.y}), toWindow(hi), toWindow({hi.x, lo.y})};
    const float u0 = UvRect.x, v0 = UvRect.y, u1 = UvRect.z, v1 = UvRect.w;
    if (Target)
    {
        // GL keeps a drawn picture's bottom row first: the picture's top is t = 1.
        const Vector2 uvs[4] = {{u0, 1.0f - v1}, {u0, 1.0f - v0}, {u1, 1.0f - v0}, {u1, 1.0f - v1}};
        io_Batcher.AddQuad(*Target, positions, uvs, color);
        return;
    }
    const Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    io_Batcher.AddQuad(Texture.get(), positions, uvs, color);
}
} // namespace Engine
