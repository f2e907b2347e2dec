#pragma once

#include "engine/core/MathTypes.h"
#include "game/util/animators/AnimatorBase.h"

namespace KestruneSDKSlim
{
// Turns its object by FinalLocalRotation degrees about its own axes, from wherever it stands when
// the animation starts: starting twice in a row adds the turn twice. The angle itself is tweened, so
// a full turn (360) spins once instead of standing still, and incremental loops keep turning.
// A game reset returns the rotation the object woke with.
class Rotator : public AnimatorBase
{
public:
    bool IsLocal = true;
    // Degrees about the object's own x, y and z axes.
    Engine::Vector3 FinalLocalRotation{0.0f};

    Engine::Quaternion InitialRotation() const { return m_InitialRotation; }

    void StartAnimation() override;
    void ResetValues() override;

protected:
    void Awake() override;

private:
    Engine::Quaternion Rotation() const;
    void SetRotation(Engine::Quaternion i_Rotation) const;
    // The start rotation turned by i_Progress of FinalLocalRotation.
    void ApplyProgress(float i_Progress) const;

    Engine::Quaternion m_InitialRotation = Engine::k_QuaternionIdentity;
    // Where the running turn began.
    Engine::Quaternion m_TurnStart = Engine::k_QuaternionIdentity;
};
} // namespace KestruneSDKSlim
