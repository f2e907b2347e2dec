#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
// The opacity of an interface element and everything below it, as data. Stands in until the
// interface layer has canvas groups of its own.
class CanvasAlphaGroup : public Engine::Component
{
public:
    float Alpha = 1.0f;
};
} // namespace KestruneSDKSlim
