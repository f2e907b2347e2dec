/*
 * An empty component that adds no data or behaviour to its object.
 */
#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
class Bat : public Engine::Component
{
};
} // namespace KestruneSDKSlim
