/*
 * Builds the triangles for an image in its own space and maps each vertex to window pixels as it
 * is handed to the batcher. PopulateMesh picks one of three shapes: a nine-part grid for a sliced
 * sprite, a cropped quad or a fan for a filled one, and a single quad otherwise. Except in the
 * sliced grid, texture coordinates come from a point's place in the full rectangle, so a partial
 * fill uncovers the sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{
// Holds a reference to the draw context, so it must not outlive the PopulateMesh call that made
// it.
struct Mapper
{
    const UiDrawContext& Context;
    Vector4 Uv; // u0, v0 (top), u1, v1 (bottom)

    Vector2 ToWindow(Vector2 i_Local) const
    {
        return Vector2(Context.LocalToWindow * Vector3(i_Local, 1.0f));
    }
    // Texture coordinates of a point of the rectangle, the sprite stretched over it.
    Vector2 UvAt(Vector2 i_Local) const
    {
        const UiRect& rect = Context.Rect;
        const float fx = rect.Size.x != 0.0f ? (i_Local.x - rect.Min.x) / rect.Size.x : 0.0f;
        const float fy = rect.Size.y != 0.0f ? (i_Local.y - rect.Min.y) / rect.Size.y : 0.0f;
        // Own space has y up while Uv.y is the sprite's top, so the bottom edge (fy 0) takes Uv.w
        // and the top edge takes Uv.y.
        return {Uv.x + (Uv.z - Uv.x) * fx, Uv.w + (Uv.y - Uv.w) * fy};
    }
};

void AddRectQuad(UiBatcher& io_Batcher, const UiTexture* i_Texture, const Mapper& i_Map, Vector2 i_Lo,
                 Vector2 i_Hi, Vector2 i_UvLo, Vector2 i_UvHi, Color i_Color)
{
    // i_UvLo is the lower-left corner's coordinate, i_UvHi the upper-right's.
    const Vector2 positions[4] = {i_Map.ToWindow(i_Lo), i_Map.ToWindow({i_Lo.x, i_Hi.y}),
                                  i_Map.ToWindow(i_Hi), i_Map.ToWindow({i_Hi.x, i_Lo.y})};
    const Vector2 uvs[4] = {i_UvLo, {i_UvLo.x, i_UvHi.y}, i_UvHi, {i_UvHi.x, i_UvLo.y}};
    io_Batcher.AddQuad(i_Texture, positions, uvs, i_Color);
}

// The point where a ray from the centre at i_Angle leaves the square [-1, 1]^2.
Vector2 OnSquare(float i_Angle)
{
    const Vector2 d(std::cos(i_Angle), std::sin(i_Angle));
    // Dividing by the larger component puts it at 1 or -1: 45 degrees gives the corner (1, 1).
    // Sine and cosine are never both zero, so the divisor is not either.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}
} // namespace

Vector2 Image::NativeSize() const
{
    if (!Sprite || !Sprite->Texture)
        return Vector2(0.0f);
    const Vector4 uv = Sprite->Uv;
    // The absolute values keep the size positive for a mirrored sprite. A Uv span of 0.25 on a
    // 256-wide texture is 64 texels, or 32 units at 2 pixels per unit.
    const Vector2 texels(std::abs(uv.z - uv.x) * static_cast<float>(Sprite->Texture->Width),
                         std::abs(uv.w - uv.y) * static_cast<float>(Sprite->Texture->Height));
    return texels / std::max(Sprite->PixelsPerUnit, 1e-6f);
}

void Image::SetNativeSize()
{
    // Without a textured sprite the layout is left as it is, not collapsed to zero.
    if (RectTransform* rect = GetRectTransform())
        if (Sprite && Sprite->Texture)
        {
            rect->AnchorMax = rect->AnchorMin;
            rect->SizeDelta = NativeSize();
        }
}

void Image::PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context)
{
    const Color color = DrawColor(i_Context.Alpha);
    if (color.a <= 0.0f)
        return;
    const UiTexture* texture = Sprite ? Sprite->Texture.get() : nullptr;
    const Mapper map{i_Context, Sprite ? Sprite->Uv : Vector4(0.0f, 0.0f, 1.0f, 1.0f)};
    const UiRect& rect = i_Context.Rect;
    const Vector2 lo = rect.Min;
    const Vector2 hi = rect.Max();

    // A sliced image with no texture or no borders falls through to the single quad below.
    if (Type == eImageType::Sliced && texture && Sprite->Border != Vector4(0.0f))
    {
        const Vector4 border = Sprite->Border;
        const float ppu = std::max(Sprite->PixelsPerUnit, 1e-6f);
        // Borders in canvas units, shrunk together when the rectangle is smaller than they are.
        Vector4 b = border / ppu;
        // Each axis shrinks on its own: borders of 20 and 20 in a width of 30 scale by 0.75 to 15
        // each, leaving no middle.
        const float sx = b.x + b.z > rect.Size.x && b.x + b.z > 0.0f ? rect.Size.x / (b.x + b.z) : 1.0f;
        const float sy = b.y + b.w > rect.Size.y && b.y + b.w > 0.0f ? rect.Size.y / (b.y + b.w) : 1.0f;
        b *= Vector4(sx, sy, sx, sy);
        const float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
        const float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
        const Vector4 uv = map.Uv;
        const float du = 1.0f / static_cast<float>(texture->Width);
        const float dv = 1.0f / static_cast<float>(texture->Height);
        // These use the full border in texels, not the shrunk one, so a small rectangle squeezes
        // the border art and does not crop it.
        const float us[4] = {uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
        const float vs[4] = {uv.w, uv.w - border.y * dv, uv.y + border.w * dv, uv.y};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
            {
                // Columns or rows without a border, or a middle squeezed to nothing, add no quad.
                if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                    continue;
                AddRectQuad(io_Batcher, texture, map, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                            {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
            }
        return;
    }

    if (Type != eImageType::Filled)
    {
        AddRectQuad(io_Batcher, texture, map, lo, hi, map.UvAt(lo), map.UvAt(hi), color);
        return;
    }

    const float amount = std::clamp(FillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    switch (FillMethod)
    {
    case eFillMethod::Horizontal:
    {
        // With a width of 100 and an amount of 0.25, origin 1 keeps the span from 75 to 100 and
        // any other origin keeps 0 to 25.
        Vector2 a = lo, b = hi;
        if (FillOrigin == 1)
            a.x = hi.x - rect.Size.x * amount;
        else
            b.x = lo.x + rect.Size.x * amount;
        AddRectQuad(io_Batcher, texture, map, a, b, map.UvAt(a), map.UvAt(b), color);
        return;
    }
    case eFillMethod::Vertical:
    {
        Vector2 a = lo, b = hi;
        if (FillOrigin == 1)
            a.y = hi.y - rect.Size.y * amount;
        else
            b.y = lo.y + rect.Size.y * amount;
        AddRectQuad(io_Batcher, texture, map, a, b, map.UvAt(a), map.UvAt(b), color);
        return;
    }
    case eFillMethod::Radial360:
    {
        constexpr float k_Pi = std::numbers::pi_v<float>;
        // Angles run anticlockwise from the right, with y up, so a clockwise sweep has a negative
        // sign.
        const float starts[4] = {-0.5f * k_Pi, 0.0f, 0.5f * k_Pi, k_Pi}; // bottom, right, top, left
        const float start = starts[std::clamp(FillOrigin, 0, 3)];
        const float sign = FillClockwise ? -1.0f : 1.0f;
        const float sweep = amount * 2.0f * k_Pi;
        const Vector2 centre = rect.Center();
        const Vector2 half = rect.Size * 0.5f;
        // Scaling the square's edge point by the half size reaches the rectangle's edge, whatever
        // its proportions.
        auto point = [&](float i_Angle) { return centre + OnSquare(i_Angle) * half; };

        // The fan: the centre, the start, every square corner passed, the end.
        const std::uint32_t base = io_Batcher.BeginShape(texture, 7);
        // Seven vertices is the most a fan needs: the centre, the start, four corners and the end.
        // The centre goes first because the triangles below use it as index 0.
        io_Batcher.AddVertex(map.ToWindow(centre), map.UvAt(centre), color);
        std::uint32_t count = 1;
        auto addPoint = [&](float i_Angle)
        {
            const Vector2 p = point(i_Angle);
            io_Batcher.AddVertex(map.ToWindow(p), map.UvAt(p), color);
            ++count;
        };
        addPoint(start);
        // Corners lie at odd multiples of 45 degrees; the first one past the start along the sweep.
        const float quarter = 0.5f * k_Pi;
        const float offset = 0.25f * k_Pi;
        // The distance to that corner, positive in both directions. From the bottom (-90 degrees)
        // clockwise, the corner is at -135, giving 45.
        float relative = sign > 0.0f
                             ? std::floor((start - offset) / quarter + 1.0f) * quarter + offset - start
                             : start - (std::ceil((start - offset) / quarter - 1.0f) * quarter + offset);
        // The small margin skips a corner that coincides with the end, which would add an empty
        // triangle. An amount of 0.5 sweeps 180 degrees and passes the corners at 45 and 135.
        for (; relative < sweep - 1e-5f; relative += quarter)
            addPoint(start + sign * relative);
        addPoint(start + sign * sweep);
        // Joins the centre to each neighbouring pair of edge points: a half fill has 5 vertices
        // and 3 triangles, a full one 7 and 5.
        for (std::uint32_t i = 1; i + 1 < count; ++i)
            io_Batcher.AddTriangle(base, 0, i, i + 1);
        return;
    }
    }
}
} // namespace Engine
