/*
 * Tweens a progress number from 0 to 1 and rebuilds the rotation from it on each update, starting
 * at the rotation captured when the turn began. No error builds up, because each update starts
 * from m_TurnStart and not from the previous result.
 */
#include "game/util/animators/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace KestruneSDKSlim
{
void Rotator::Awake()
{
    AnimatorBase::Awake();
    m_InitialRotation = Rotation();
}

void Rotator::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // Read after the base call has completed any previous turn, so a restart continues from the
    // finished rotation.
    m_TurnStart = Rotation();
    const Rotator* self = this;
    // The turn is always an offset from the current rotation, so IsRelative adds nothing here.
    Engine::TweenHandle tween = Engine::TweenManager::Default().Value(
        0.0f, 1.0f, Duration, [self](float i_Progress) { self->ApplyProgress(i_Progress); });
    BeginTween(tween.SetEase(Ease).SetLoops(LoopCount, LoopType).SetTarget(this));
}

void Rotator::ResetValues()
{
    AnimatorBase::ResetValues();
    SetRotation(m_InitialRotation);
}

void Rotator::ApplyProgress(float i_Progress) const
{
    // Multiplying on the right turns about the object's own axes. With FinalLocalRotation (0, 360,
    // 0), progress 0.25 is 90 degrees about y.
    SetRotation(m_TurnStart * Engine::Quaternion(glm::radians(FinalLocalRotation * i_Progress)));
}

Engine::Quaternion Rotator::Rotation() const
{
    return IsLocal ? GetTransform().LocalRotation() : GetTransform().Rotation();
}

void Rotator::SetRotation(Engine::Quaternion i_Rotation) const
{
    if (IsLocal)
        GetTransform().SetLocalRotation(i_Rotation);
    else
        GetTransform().SetRotation(i_Rotation);
}
} // namespace KestruneSDKSlim
