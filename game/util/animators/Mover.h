#pragma once

#include "engine/core/MathTypes.h"
#include "game/util/animators/AnimatorBase.h"

namespace KestruneSDKSlim
{
// Moves its object from the position it woke at to FinalPosition (local when IsLocal).
class Mover : public AnimatorBase
{
public:
    bool IsLocal = false;
    Engine::Vector3 FinalPosition{0.0f};

    Engine::Vector3 InitialPosition() const { return m_InitialPosition; }

    void StartAnimation() override;
    void ResetValues() override;

protected:
    void Awake() override;

private:
    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 i_Position) const;

    Engine::Vector3 m_InitialPosition{0.0f};
};
} // namespace KestruneSDKSlim
