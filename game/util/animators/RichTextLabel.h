#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace KestruneSDKSlim
{
// A rich interface text as data: what it says, its colour and its outline colour. Stands in until
// the interface layer draws text.
class RichTextLabel : public Engine::Component
{
public:
    std::string Text;
    Engine::Color Color = Engine::Color::White();
    Engine::Color OutlineColor = Engine::Color::Black();
};
} // namespace KestruneSDKSlim
