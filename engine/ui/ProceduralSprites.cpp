/*
 * Paints interface shapes into textures on the CPU and keeps each finished sprite in a map keyed
 * by shape and quantised parameters. Each maker prepares its key, returns the cached sprite when
 * Find has one, and otherwise fills a texture, wraps it in a sprite and stores it. Outlines are
 * signed distances in texels, negative inside, which Paint evaluates at texel centres and Coverage
 * turns into alpha. The gradient skips that path and writes its colours directly.
 */
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
// Texels of a rounded corner's radius; enough for smooth corners at phone resolutions.
constexpr int k_CornerTexels = 32;
constexpr int k_DiscTexels = 128;
constexpr int k_GradientTexels = 64;

// Anti-aliased coverage of a texel whose centre lies i_Distance outside the edge.
std::uint8_t Coverage(float i_Distance)
{
    // The ramp is one texel wide: half a texel inside gives 255, a centre right on the edge gives
    // 128, and half a texel outside gives 0.
    return static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - i_Distance, 0.0f, 1.0f) * 255.0f));
}

template <typename Shape> void Paint(UiTexture& io_Texture, Shape&& i_Distance)
{
    for (int y = 0; y < io_Texture.Height; ++y)
        for (int x = 0; x < io_Texture.Width; ++x)
        {
            std::uint8_t* texel =
                io_Texture.Rgba.data() + (static_cast<size_t>(y) * io_Texture.Width + x) * 4u;
            // White is written even where alpha is 0, so blending neighbouring texels changes the
            // alpha and not the colour.
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = Coverage(i_Distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
}

// Whole-number keys let nearly equal floats share an entry: a thickness of 0.1234 at 1000 steps
// becomes 123.
int Quantise(float i_Value, float i_Steps)
{
    return static_cast<int>(std::lround(i_Value * i_Steps));
}

// Red goes in the top byte. The channels are shifted as unsigned values because 255 << 24 does not
// fit a signed int.
int PackColor(Color i_Color)
{
    auto channel = [](float c)
    { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return static_cast<int>(channel(i_Color.r) << 24 | channel(i_Color.g) << 16 | channel(i_Color.b) << 8 |
                            channel(i_Color.a));
}
} // namespace

ProceduralSprites& ProceduralSprites::Shared()
{
    // Built on the first call, so another static object's constructor can use it whatever the
    // initialisation order.
    static ProceduralSprites s_Shared;
    return s_Shared;
}

std::shared_ptr<const UiSprite> ProceduralSprites::Find(const Key& i_Key) const
{
    const auto found = m_Sprites.find(i_Key);
    return found != m_Sprites.end() ? found->second : nullptr;
}

std::shared_ptr<const UiSprite> ProceduralSprites::RoundedRect(float i_Radius)
{
    // The lower bound keeps r / radius finite. Keys step by a quarter unit, so 10.0 and 10.1 both
    // give 40 and share whichever sprite was made first.
    const float radius = std::max(i_Radius, 0.25f);
    const Key key{eShape::RoundedRect, Quantise(radius, 4.0f), 0, 0};
    if (auto found = Find(key))
        return found;
    // Corners of k_CornerTexels with one texel of flat edge between them to stretch.
    const int size = 2 * k_CornerTexels + 2;
    auto texture = MakeUiTexture(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    const float r = static_cast<float>(k_CornerTexels);
    Paint(*texture,
          [&](float x, float y)
          {
              // q is measured from the centre of the nearest corner's arc. With size 66, half is
              // 33 and half - r is 1, so the texel at (65.5, 33.5) gives q = (31.5, -0.5) and a
              // distance of 31.5 - 32 = -0.5, fully covered. The texel at (0.5, 0.5) gives about
              // 44.5 - 32 = 12.5, which is empty.
              const Vector2 q = glm::abs(Vector2(x, y) - Vector2(half)) - Vector2(half - r);
              return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
          });
    auto sprite = std::make_shared<UiSprite>();
    sprite->Texture = texture;
    const float border = static_cast<float>(k_CornerTexels + 1);
    sprite->Border = Vector4(border);
    // A radius of 8 gives 32 / 8 = 4 texels per unit, so the corner's 32 texels span 8 units.
    sprite->PixelsPerUnit = r / radius;
    // The map and the caller share ownership, so Clear does not destroy a sprite that is still
    // held elsewhere.
    m_Sprites.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<const UiSprite> ProceduralSprites::Circle()
{
    const Key key{eShape::Circle, 0, 0, 0};
    if (auto found = Find(key))
        return found;
    auto texture = MakeUiTexture(k_DiscTexels, k_DiscTexels);
    const float half = static_cast<float>(k_DiscTexels) * 0.5f;
    // The radius is 63.5 rather than 64, so the fade reaches zero exactly at the texture's border
    // instead of being cut off.
    Paint(*texture,
          [&](float x, float y) { return glm::length(Vector2(x, y) - Vector2(half)) - (half - 0.5f); });
    auto sprite = std::make_shared<UiSprite>();
    sprite->Texture = texture;
    m_Sprites.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<const UiSprite> ProceduralSprites::Ring(float i_Thickness)
{
    const float thickness = std::clamp(i_Thickness, 0.01f, 1.0f);
    const Key key{eShape::Ring, Quantise(thickness, 1000.0f), 0, 0};
    if (auto found = Find(key))
        return found;
    auto texture = MakeUiTexture(k_DiscTexels, k_DiscTexels);
    const float half = static_cast<float>(k_DiscTexels) * 0.5f;
    const float outer = half - 0.5f;
    // A thickness of 1 puts the inner radius at 0 and the ring becomes a full disc.
    const float inner = outer * (1.0f - thickness);
    Paint(*texture,
          [&](float x, float y)
          {
              const float d = glm::length(Vector2(x, y) - Vector2(half));
              // The larger distance keeps what is inside the outer circle and outside the inner
              // one. With thickness 0.2, inner is 50.8: d = 57 gives -6.2, solid, and d = 50 gives
              // 0.8, empty.
              return std::max(d - outer, inner - d);
          });
    auto sprite = std::make_shared<UiSprite>();
    sprite->Texture = texture;
    m_Sprites.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<const UiSprite> ProceduralSprites::Star(float i_InnerRatio, float i_Outline)
{
    const float inner = std::clamp(i_InnerRatio, 0.1f, 1.0f);
    const float outline = std::clamp(i_Outline, 0.0f, 1.0f);
    const Key key{eShape::Star, Quantise(inner, 1000.0f), Quantise(outline, 1000.0f), 0};
    if (auto found = Find(key))
        return found;
    auto texture = MakeUiTexture(k_DiscTexels, k_DiscTexels);
    const float half = static_cast<float>(k_DiscTexels) * 0.5f;
    const float outer = half - 1.5f;
    constexpr int k_Corners = 10;
    std::array<Vector2, k_Corners> corners;
    for (int i = 0; i < k_Corners; ++i)
    {
        // Rows run down the texture, so the first corner (angle 0, straight up) has the least y.
        const float angle = static_cast<float>(i) * glm::pi<float>() / 5.0f;
        // Even corners are the points and odd ones the notches, 36 degrees apart.
        const float radius = (i % 2 == 0 ? outer : outer * inner);
        corners[static_cast<size_t>(i)] =
            Vector2(half + radius * std::sin(angle), half - radius * std::cos(angle));
    }
    // Signed distance to the polygon: to its nearest edge, negative inside (even-odd rule).
    const auto distance = [&](float x, float y)
    {
        const Vector2 p(x, y);
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        // j trails i by one and starts at the last corner, so the closing edge is included.
        for (int i = 0, j = k_Corners - 1; i < k_Corners; j = i++)
        {
            const Vector2 a = corners[static_cast<size_t>(j)];
            const Vector2 b = corners[static_cast<size_t>(i)];
            const Vector2 edge = b - a;
            // Clamping t measures to a corner when the nearest point of the line lies beyond the
            // edge's end. The corners are distinct, so the divisor is not zero.
            const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + edge * t)));
            // Counts edges crossed by a ray toward greater x. Comparing both ends with the same
            // strict test counts a shared corner once and skips horizontal edges, so edge.y is not
            // zero in the division.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * edge.x / edge.y)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
    // An outline of 0.1 gives a band of 6.25 texels. At depth 3 the combined distance is max(-3,
    // -3.25) = -3, solid; at depth 10 it is max(-10, 3.75) = 3.75, empty.
    const float band = outline * outer;
    if (band <= 0.0f)
        Paint(*texture, distance);
    else
        Paint(*texture, [&](float x, float y) { return std::max(distance(x, y), -distance(x, y) - band); });
    auto sprite = std::make_shared<UiSprite>();
    sprite->Texture = texture;
    m_Sprites.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<const UiSprite> ProceduralSprites::VerticalGradient(Color i_Bottom, Color i_Top)
{
    const Key key{eShape::Gradient, PackColor(i_Bottom), PackColor(i_Top), 0};
    if (auto found = Find(key))
        return found;
    auto texture = MakeUiTexture(2, k_GradientTexels);
    for (int y = 0; y < k_GradientTexels; ++y)
    {
        // Row 0 is the top.
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(k_GradientTexels);
        // Alpha is interpolated along with the other channels and is not multiplied into them.
        const Color c = i_Top + (i_Bottom - i_Top) * t;
        for (int x = 0; x < 2; ++x)
        {
            std::uint8_t* texel = texture->Rgba.data() + (static_cast<size_t>(y) * 2 + x) * 4u;
            const float channels[4] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i)
                texel[i] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
        }
    }
    auto sprite = std::make_shared<UiSprite>();
    sprite->Texture = texture;
    // Sampled across the texel centres so the ends keep their exact colours.
    sprite->Uv = Vector4(0.5f / 2.0f, 0.5f / k_GradientTexels, 1.5f / 2.0f, 1.0f - 0.5f / k_GradientTexels);
    m_Sprites.emplace(key, sprite);
    return sprite;
}
} // namespace Engine
