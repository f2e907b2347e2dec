#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
// The volume under the grid: a character that enters it has fallen into the water.
class FallTrigger : public Engine::Component
{
protected:
    void OnTriggerEnter(Engine::Collider& i_Other) override;
};
} // namespace KestruneSDKSlim
