/*
 * Tweens a position along the gradient and writes the evaluated colour to the component found at
 * wake. Starting, resetting and each tween update share ApplyColor, so they pick the same target.
 */
#include "game/util/animators/SpriteColorChanger.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/util/animators/Sprite2D.h"

namespace KestruneSDKSlim
{
void SpriteColorChanger::Awake()
{
    AnimatorBase::Awake();
    // Looked up once; a sprite or image added after wake is not picked up.
    m_SpriteRenderer = GetComponent<Sprite2D>();
    m_Image = GetComponent<Engine::Image>();
}

void SpriteColorChanger::StartAnimation()
{
    AnimatorBase::StartAnimation();
    if (m_SpriteRenderer == nullptr && m_Image == nullptr)
        return;
    // Shows the first colour at once; BeginTween may then jump ahead to StartTime.
    ApplyColor(0.0f);
    const SpriteColorChanger* self = this;
    // The gradient's position is tweened, not a colour, so there is no relative form.
    Engine::TweenHandle tween = Engine::TweenManager::Default().Value(
        0.0f, 1.0f, Duration, [self](float i_Time) { self->ApplyColor(i_Time); });
    // The options are set one by one because Configure would also apply IsRelative.
    BeginTween(
        tween.SetEase(Ease).SetLoops(LoopCount, LoopType).SetUpdate(UpdateFrameIndependant).SetTarget(this));
}

void SpriteColorChanger::ResetValues()
{
    AnimatorBase::ResetValues();
    ApplyColor(0.0f);
}

void SpriteColorChanger::ApplyColor(float i_Time) const
{
    const Engine::Color color = m_Gradient.Evaluate(i_Time);
    // When both components exist the sprite takes the colour and the image keeps its tint.
    if (m_SpriteRenderer != nullptr)
        m_SpriteRenderer->Color = color;
    else if (m_Image != nullptr)
        m_Image->Tint = color;
}
} // namespace KestruneSDKSlim
