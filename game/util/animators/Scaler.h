#pragma once

#include "engine/core/MathTypes.h"
#include "game/util/animators/AnimatorBase.h"

namespace KestruneSDKSlim
{
// Scales its object to FinalScale, from InitialScale when SetInitialScaleStart is set, otherwise
// from its current scale. A reset returns the scale it woke with.
class Scaler : public AnimatorBase
{
public:
    Engine::Vector3 FinalScale{1.0f};
    bool SetInitialScaleStart = false;
    Engine::Vector3 InitialScale{1.0f};

    // The local scale captured at wake.
    Engine::Vector3 CapturedScale() const { return m_InitialScale; }

    void StartAnimation() override;
    void ResetValues() override;

protected:
    void Awake() override;

private:
    Engine::Vector3 m_InitialScale{1.0f};
};
} // namespace KestruneSDKSlim
