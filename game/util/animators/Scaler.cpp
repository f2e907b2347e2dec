/*
 * Tweens the local scale towards FinalScale and puts the scale captured at wake back on reset.
 */
#include "game/util/animators/Scaler.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace KestruneSDKSlim
{
void Scaler::Awake()
{
    AnimatorBase::Awake();
    m_InitialScale = GetTransform().LocalScale();
}

void Scaler::StartAnimation()
{
    AnimatorBase::StartAnimation();
    Engine::Transform* transform = &GetTransform();
    // Set before the tween is built, since the tween reads its start from the transform. Without
    // the flag, a restart begins at the scale the completed tween left.
    if (SetInitialScaleStart)
        transform->SetLocalScale(InitialScale);
    Engine::TweenHandle tween = Engine::TweenManager::Default().To(
        [transform] { return transform->LocalScale(); },
        [transform](const Engine::Vector3& i_Value) { transform->SetLocalScale(i_Value); }, FinalScale,
        Duration);
    // SetUpdate is added here because Configure does not pass on the clock choice.
    BeginTween(Configure(tween).SetUpdate(UpdateFrameIndependant));
}

void Scaler::ResetValues()
{
    AnimatorBase::ResetValues();
    GetTransform().SetLocalScale(m_InitialScale);
}
} // namespace KestruneSDKSlim
