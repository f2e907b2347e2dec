#include "game/scene/ui/SkinIcons.h"

#include "engine/ui/UiSprite.h"
#include "game/economy/shop/ItemData.h"

#include <algorithm>
#include <cmath>

namespace StillStanding
{
using KestruneSDKSlim::Shop::eBodyShape;
using KestruneSDKSlim::Shop::SkinLook;

namespace
{
struct FigureShape
{
    float Width = 1.0f;  // of the torso and legs
    float Height = 1.0f; // of the torso and legs
};

FigureShape ShapeOf(eBodyShape i_Shape)
{
    switch (i_Shape)
    {
    case eBodyShape::Slim:
        return {0.8f, 1.0f};
    case eBodyShape::Stocky:
        return {1.25f, 0.92f};
    case eBodyShape::Tall:
        return {0.92f, 1.1f};
    case eBodyShape::Regular:
        break;
    }
    return {};
}

bool InBox(float i_X, float i_Y, float i_Left, float i_Top, float i_Right, float i_Bottom)
{
    return i_X >= i_Left && i_X <= i_Right && i_Y >= i_Top && i_Y <= i_Bottom;
}

// The colour of the figure at a point of the picture (y down), or a clear one off the figure.
Engine::Color FigureAt(float i_X, float i_Y, const SkinLook& i_Look, const FigureShape& i_Shape)
{
    const float centre = SkinIcons::k_Width * 0.5f;
    const float headY = 24.0f;
    const float headRadius = 15.0f;
    const float dx = i_X - centre;
    const float dy = i_Y - headY;
    if (dx * dx + dy * dy <= headRadius * headRadius)
        return i_Y < headY - 4.0f || (i_Y < headY && std::abs(dx) > 11.0f) ? i_Look.HairColor
                                                                           : i_Look.SkinColor;
    const float half = 19.0f * i_Shape.Width;
    const float torsoTop = 42.0f;
    const float torsoBottom = torsoTop + 38.0f * i_Shape.Height;
    const float legsBottom = std::min(torsoBottom + 40.0f * i_Shape.Height, SkinIcons::k_Height - 2.0f);
    if (InBox(i_X, i_Y, centre - half, torsoTop, centre + half, torsoBottom))
        return i_Look.ShirtColor;
    const float armTop = torsoTop + 2.0f;
    const float armBottom = torsoBottom - 4.0f;
    for (float side : {-1.0f, 1.0f})
    {
        const float inner = centre + side * (half + 2.0f);
        const float outer = centre + side * (half + 10.0f);
        if (InBox(i_X, i_Y, std::min(inner, outer), armTop, std::max(inner, outer), armBottom))
            return i_Y > armBottom - 8.0f ? i_Look.SkinColor : i_Look.ShirtColor;
    }
    if (InBox(i_X, i_Y, centre - half + 1.0f, torsoBottom, centre - 2.0f, legsBottom) ||
        InBox(i_X, i_Y, centre + 2.0f, torsoBottom, centre + half - 1.0f, legsBottom))
        return i_Look.TrousersColor;
    return Engine::Color::Clear();
}

std::uint8_t Byte(float i_Value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(i_Value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::shared_ptr<const Engine::UiSprite> SkinIcons::Draw(const SkinLook& i_Look, bool i_Silhouette)
{
    const FigureShape shape = ShapeOf(i_Look.BodyShape);
    std::shared_ptr<Engine::UiTexture> texture = Engine::MakeUiTexture(k_Width, k_Height);
    // Four samples a texel, for soft edges.
    constexpr float k_Offsets[2] = {0.25f, 0.75f};
    for (int y = 0; y < k_Height; ++y)
        for (int x = 0; x < k_Width; ++x)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f, covered = 0.0f;
            for (float oy : k_Offsets)
                for (float ox : k_Offsets)
                {
                    const Engine::Color c =
                        FigureAt(static_cast<float>(x) + ox, static_cast<float>(y) + oy, i_Look, shape);
                    if (c.a <= 0.0f)
                        continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    covered += 1.0f;
                }
            std::uint8_t* texel = &texture->Rgba[static_cast<size_t>((y * k_Width + x) * 4)];
            if (covered == 0.0f)
                continue;
            texel[0] = i_Silhouette ? 255 : Byte(r / covered);
            texel[1] = i_Silhouette ? 255 : Byte(g / covered);
            texel[2] = i_Silhouette ? 255 : Byte(b / covered);
            texel[3] = Byte(covered / 4.0f);
        }
    auto sprite = std::make_shared<Engine::UiSprite>();
    sprite->Texture = std::move(texture);
    return sprite;
}

std::shared_ptr<const Engine::UiSprite> SkinIcons::RewardSprite(const KestruneSDKSlim::Shop::ItemData& i_Item,
                                                                bool i_Silhouette)
{
    const std::string key = i_Item.RewardSprite + (i_Silhouette ? "#silhouette" : "");
    auto found = m_Sprites.find(key);
    if (found != m_Sprites.end())
        return found->second;
    SkinLook look;
    if (i_Item.Look)
        look = *i_Item.Look;
    else
        look = {{0.74f, 0.73f, 0.78f, 1.0f},
                {0.5f, 0.5f, 0.55f, 1.0f},
                {0.9f, 0.8f, 0.7f, 1.0f},
                {0.3f, 0.25f, 0.2f, 1.0f},
                eBodyShape::Regular};
    return m_Sprites.emplace(key, Draw(look, i_Silhouette)).first->second;
}
} // namespace StillStanding
