/*
 * Paints small figures in code from a skin's look and serves them as sprites by picture name. A
 * name is first matched against the shop catalogue to get a look; name, look and colour mode then
 * form the key of a cache, and only a miss is painted. Painting goes texel by texel: each body
 * part gives a signed distance, the distance becomes an edge coverage, and the parts are blended
 * back to front. The coloured icon and the white silhouette share this whole path and differ in
 * one flag.
 */
#include "game/scene/ui/SkinIcons.h"

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiSprite.h"
#include "game/economy/shop/ShopManager.h"
#include "game/economy/shop/SkinLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace StillStanding
{
using KestruneSDKSlim::Shop::eBodyShape;
using KestruneSDKSlim::Shop::SkinLook;

namespace
{
constexpr int k_IconWidth = 96;
constexpr int k_IconHeight = 128;

// The look of the first item whose shop or reward picture has this name.
std::optional<SkinLook> LookOfSprite(const std::string& i_SpriteName)
{
    // Without this check an empty name would match any item that has a look and leaves one of its
    // picture names empty.
    if (i_SpriteName.empty())
        return std::nullopt;
    // The first match in the catalogue's order wins. Items without a look are passed over even if
    // the name fits.
    for (const auto& [type, shop] : KestruneSDKSlim::Shop::ShopManager::ShopData().ShopData)
        for (const KestruneSDKSlim::Shop::ItemData& item : shop.Items())
            if (item.Look && (item.ShopSprite == i_SpriteName || item.RewardSprite == i_SpriteName))
                return item.Look;
    return std::nullopt;
}

// Signed distance (texels, negative inside) to a rectangle with rounded corners.
float RoundedBoxDistance(Engine::Vector2 i_Point, Engine::Vector2 i_Centre, Engine::Vector2 i_Half, float i_Radius)
{
    // The box is shrunk by the radius, measured, and grown again. With half size (17, 20) and
    // radius 8, a point 22 to the right of the centre gives q = (13, -12) and a distance of 13 - 8
    // = 5, which matches 22 - 17. The radius must not exceed the smaller half size; the slim leg
    // comes closest, with 5 against 5.33.
    const Engine::Vector2 q = glm::abs(i_Point - i_Centre) - (i_Half - Engine::Vector2(i_Radius));
    return glm::length(glm::max(q, Engine::Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - i_Radius;
}

float DiscDistance(Engine::Vector2 i_Point, Engine::Vector2 i_Centre, float i_Radius)
{
    return glm::length(i_Point - i_Centre) - i_Radius;
}

float Coverage(float i_Distance)
{
    // Softens the edge over one texel: 0.5 outside gives 0, on the edge 0.5, and 0.5 inside gives
    // 1.
    return std::clamp(0.5f - i_Distance, 0.0f, 1.0f);
}

struct FigurePart
{
    float Distance;
    Engine::Color Color;
};

// The figure's parts at one texel, back to front. y grows downwards, as the texture's rows do.
std::array<FigurePart, 6> PartsAt(Engine::Vector2 i_Point, const SkinLook& i_Look)
{
    // Width scales the torso, shoulders and legs sideways, while the head keeps its size. Legs
    // lengthens downwards from a fixed top: a regular leg ends at y = 118, a tall one at 124.6,
    // still inside the 128 rows.
    float width = 1.0f;
    float legs = 1.0f;
    switch (i_Look.BodyShape)
    {
    case eBodyShape::Slim: width = 0.82f; break;
    case eBodyShape::Stocky: width = 1.22f; break;
    case eBodyShape::Tall: legs = 1.15f; break;
    case eBodyShape::Regular: break;
    }
    const float centre = k_IconWidth * 0.5f;
    const float legTop = 74.0f;
    const float legHalf = 22.0f * legs;
    const float legX = 8.0f * width;
    const Engine::Vector2 head(centre, 22.0f);
    const float headRadius = 15.0f;
    // The larger of two distances is their intersection: a disc slightly bigger than the head and
    // 2 higher, cut off below y = 19. What remains is a cap over the top of the head.
    const float hair = std::max(DiscDistance(i_Point, head + Engine::Vector2(0.0f, -2.0f), headRadius + 1.5f),
                                i_Point.y - (head.y - 3.0f));
    // The order is the paint order: the torso covers the tops of the legs, and the hair covers the
    // head.
    return {{
        {RoundedBoxDistance(i_Point, {centre - legX, legTop + legHalf}, {6.5f * width, legHalf}, 5.0f),
         i_Look.TrousersColor},
        {RoundedBoxDistance(i_Point, {centre + legX, legTop + legHalf}, {6.5f * width, legHalf}, 5.0f),
         i_Look.TrousersColor},
        {RoundedBoxDistance(i_Point, {centre, 58.0f}, {29.0f * width, 7.0f}, 6.0f), i_Look.ShirtColor},
        {RoundedBoxDistance(i_Point, {centre, 58.0f}, {17.0f * width, 20.0f}, 8.0f), i_Look.ShirtColor},
        {DiscDistance(i_Point, head, headRadius), i_Look.SkinColor},
        {hair, i_Look.HairColor},
    }};
}

std::shared_ptr<const Engine::UiSprite> PaintFigure(const SkinLook& i_Look, bool i_White)
{
    auto texture = Engine::MakeUiTexture(k_IconWidth, k_IconHeight);
    for (int y = 0; y < k_IconHeight; ++y)
        for (int x = 0; x < k_IconWidth; ++x)
        {
            // Samples at the texel's centre, so the figure is symmetric about x = 48.
            const Engine::Vector2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            Engine::Color out{0.0f, 0.0f, 0.0f, 0.0f};
            for (const FigurePart& part : PartsAt(point, i_Look))
            {
                const float a = Coverage(part.Distance);
                // Skipping zero coverage also keeps the division below valid, since alpha is at
                // least a.
                if (a <= 0.0f)
                    continue;
                const Engine::Color c = i_White ? Engine::Color::White() : part.Color;
                // "Over" in straight alpha.
                const float alpha = a + out.a * (1.0f - a);
                // Dividing by alpha keeps colours from darkening at the rim: a = 0.5 over an empty
                // texel gives 0.5 / 0.5, the full source colour, with alpha 0.5. Opacity comes
                // from coverage alone; the look's own alpha is not used.
                const auto mix = [&](float i_Src, float i_Dst)
                { return (i_Src * a + i_Dst * out.a * (1.0f - a)) / alpha; };
                out = {mix(c.r, out.r), mix(c.g, out.g), mix(c.b, out.b), alpha};
            }
            // Rows are stored one after another with four bytes per texel: x = 2, y = 1 starts at
            // (96 + 2) * 4 = 392.
            std::uint8_t* texel = texture->Rgba.data() + (static_cast<size_t>(y) * k_IconWidth + x) * 4u;
            const auto byte = [](float i_Value)
            { return static_cast<std::uint8_t>(std::lround(std::clamp(i_Value, 0.0f, 1.0f) * 255.0f)); };
            texel[0] = byte(out.r);
            texel[1] = byte(out.g);
            texel[2] = byte(out.b);
            texel[3] = byte(out.a);
        }
    auto sprite = std::make_shared<Engine::UiSprite>();
    sprite->Texture = std::move(texture);
    return sprite;
}

using IconKey = std::tuple<std::string, bool, std::array<float, 16>, int>;

std::shared_ptr<const Engine::UiSprite> Figure(const std::string& i_SpriteName, bool i_White)
{
    // Entries are not removed, so a picture is kept until the program ends. Nothing here locks the
    // map, so calls must not overlap between threads.
    static std::map<IconKey, std::shared_ptr<const Engine::UiSprite>> s_Icons;
    const std::optional<SkinLook> look = LookOfSprite(i_SpriteName);
    // An unknown name gives null and leaves no entry, so it can still succeed once the catalogue
    // has it.
    if (!look)
        return nullptr;
    // Keyed by the look too: a catalogue that gives the name another look gets another picture.
    std::array<float, 16> colors{};
    // Four colours with four channels fill the 16 places exactly. Another colour needs a larger
    // array here and in IconKey.
    size_t i = 0;
    for (const Engine::Color& c : {look->ShirtColor, look->TrousersColor, look->SkinColor, look->HairColor})
        for (float channel : {c.r, c.g, c.b, c.a})
            colors[i++] = channel;
    // Anything in the look that changes the painting has to be part of this key, or an outdated
    // picture would be returned.
    const IconKey key{i_SpriteName, i_White, colors, static_cast<int>(look->BodyShape)};
    // A new key inserts a null pointer, which is then filled through the reference. Later calls
    // share the same sprite.
    auto& icon = s_Icons[key];
    if (!icon)
        icon = PaintFigure(*look, i_White);
    return icon;
}
} // namespace

std::shared_ptr<const Engine::UiSprite> SkinIcon(const std::string& i_SpriteName)
{
    return Figure(i_SpriteName, false);
}

// White throughout, with the same outline as the icon, so the image that shows it can tint it to
// one flat colour.
std::shared_ptr<const Engine::UiSprite> SkinSilhouette(const std::string& i_SpriteName)
{
    return Figure(i_SpriteName, true);
}
} // namespace StillStanding
