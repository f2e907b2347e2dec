#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace KestruneSDKSlim
{
// A plain interface text as data: what it says and its colour. Stands in until the interface
// layer draws text.
class TextLabel : public Engine::Component
{
public:
    std::string Text;
    Engine::Color Color = Engine::Color::White();
};
} // namespace KestruneSDKSlim
