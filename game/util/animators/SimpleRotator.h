#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace KestruneSDKSlim
{
// Spins its object about its own axes at RotationVector * Speed degrees per second, in the callback
// UpdateType chooses.
class SimpleRotator : public Engine::Component
{
public:
    enum class eUpdateType
    {
        Update = 0,
        FixedUpdate = 1,
        LateUpdate = 2,
    };

    eUpdateType UpdateType = eUpdateType::Update;
    float Speed = 0.0f;
    Engine::Vector3 RotationVector{0.0f};

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Rotate() const;
};
} // namespace KestruneSDKSlim
