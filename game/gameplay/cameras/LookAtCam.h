#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
// Keeps a small world-space object (a label, an effect) pointed at the camera every frame.
class LookAtCam : public Engine::Component
{
public:
    // The transform to face; the main camera's when none is set.
    void SetCamPosition(Engine::Transform* i_CamPosition) { m_CamPosition = i_CamPosition; }
    Engine::Transform* CamPosition() const { return m_CamPosition; }

protected:
    void Update() override;

private:
    Engine::Transform* m_CamPosition = nullptr;
};
} // namespace KestruneSDKSlim
