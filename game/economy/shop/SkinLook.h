#pragma once

#include "engine/core/Color.h"
#include "game/economy/shop/ShopJsonCodecs.h"
#include "game/economy/shop/eBodyShape.h"

namespace KestruneSDKSlim::Shop
{
// How a skin item looks, for the character renderer: the colours of its parts and its body
// proportions. Every skin of the catalogue has one, and no two skins share one.
struct SkinLook
{
    Engine::Color ShirtColor = Engine::Color::White();
    Engine::Color TrousersColor = Engine::Color::White();
    Engine::Color SkinColor = Engine::Color::White();
    Engine::Color HairColor = Engine::Color::White();
    eBodyShape BodyShape = eBodyShape::Regular;

    friend bool operator==(const SkinLook&, const SkinLook&) = default;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("ShirtColor", ShirtColor);
        i_V.Required("TrousersColor", TrousersColor);
        i_V.Required("SkinColor", SkinColor);
        i_V.Required("HairColor", HairColor);
        i_V.Required("BodyShape", BodyShape);
    }
};
} // namespace KestruneSDKSlim::Shop
