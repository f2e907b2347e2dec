#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiSprite.h"

#include <map>
#include <memory>
#include <tuple>

namespace Engine
{
// Shapes drawn in code, white with anti-aliased edges so an image's colour tints them, each made
// once per set of parameters and shared afterwards. Rounded rectangles and rings come sliced
// (their corners keep their size however the image stretches).
class ProceduralSprites
{
public:
    // The cache the game shares; its textures live until the program ends.
    static ProceduralSprites& Shared();

    // A rectangle with corners of i_Radius canvas units (for a sliced image).
    std::shared_ptr<const UiSprite> RoundedRect(float i_Radius);
    // A filled disc (for a simple or filled image).
    std::shared_ptr<const UiSprite> Circle();
    // A ring whose band is i_Thickness of the radius (0..1).
    std::shared_ptr<const UiSprite> Ring(float i_Thickness);
    // A five-pointed star, point up, whose inner corners lie at i_InnerRatio of the outer radius.
    // Filled when i_Outline is 0; otherwise only a band of i_Outline of the outer radius along its
    // edge (an unlit star).
    std::shared_ptr<const UiSprite> Star(float i_InnerRatio, float i_Outline = 0.0f);
    // A vertical gradient from i_Bottom to i_Top (straight alpha), stretched over the image.
    std::shared_ptr<const UiSprite> VerticalGradient(Color i_Bottom, Color i_Top);

    size_t CachedCount() const { return m_Sprites.size(); }
    void Clear() { m_Sprites.clear(); }

private:
    enum class eShape
    {
        RoundedRect,
        Circle,
        Ring,
        Gradient,
        Star,
    };
    using Key = std::tuple<eShape, int, int, int>;
    std::shared_ptr<const UiSprite> Find(const Key& i_Key) const;

    std::map<Key, std::shared_ptr<const UiSprite>> m_Sprites;
};
} // namespace Engine
