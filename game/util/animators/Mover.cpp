/*
 * Tweens the position between the one captured at wake and FinalPosition, with reads and writes
 * going through one pair of helpers so that IsLocal selects the same space for both.
 */
#include "game/util/animators/Mover.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace KestruneSDKSlim
{
void Mover::Awake()
{
    AnimatorBase::Awake();
    m_InitialPosition = Position();
}

void Mover::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // Must follow the base call, whose completion may write the old end position, and precede the
    // tween, which reads its start through Position.
    SetPosition(m_InitialPosition);
    const Mover* self = this;
    // When IsRelative is set, a wake position of (1, 0, 0) and FinalPosition (5, 0, 0) end at (6,
    // 0, 0).
    BeginTween(Configure(Engine::TweenManager::Default().To(
        [self] { return self->Position(); },
        [self](const Engine::Vector3& i_Value) { self->SetPosition(i_Value); }, FinalPosition, Duration)));
}

void Mover::ResetValues()
{
    AnimatorBase::ResetValues();
    SetPosition(m_InitialPosition);
}

Engine::Vector3 Mover::Position() const
{
    return IsLocal ? GetTransform().LocalPosition() : GetTransform().Position();
}

void Mover::SetPosition(Engine::Vector3 i_Position) const
{
    if (IsLocal)
        GetTransform().SetLocalPosition(i_Position);
    else
        GetTransform().SetPosition(i_Position);
}
} // namespace KestruneSDKSlim
