#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace KestruneSDKSlim
{
// A flat picture in the world as data: its image name and tint. Stands in until the renderer draws
// sprites.
class Sprite2D : public Engine::Component
{
public:
    std::string Sprite;
    Engine::Color Color = Engine::Color::White();
};
} // namespace KestruneSDKSlim
