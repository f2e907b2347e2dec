#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace KestruneSDKSlim
{
// Spins its object about its own axes at RotationVector * Speed degrees per second, every frame.
class SimpleRotatorV2 : public Engine::Component
{
public:
    float Speed = 0.0f;
    Engine::Vector3 RotationVector{0.0f};

protected:
    void Update() override;
};
} // namespace KestruneSDKSlim
