#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
// A marker in the arena's scene; it has no behaviour.
class Round : public Engine::Component
{
};
} // namespace KestruneSDKSlim
