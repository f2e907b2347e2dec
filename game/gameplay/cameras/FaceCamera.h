#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
// Keeps its object parallel to the screen: it takes the main camera's rotation when enabled and at
// every physics step.
class FaceCamera : public Engine::Component
{
protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void faceCamera();
};
} // namespace KestruneSDKSlim
