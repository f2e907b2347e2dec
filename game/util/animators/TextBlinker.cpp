/*
 * Tweens a text's tint in place through a pointer that TextColor picks; wake, start and reset all
 * go through it, so they agree on the text.
 */
#include "game/util/animators/TextBlinker.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace KestruneSDKSlim
{
void TextBlinker::Awake()
{
    AnimatorBase::Awake();
    if (Engine::Color* color = TextColor())
        *color = Initial;
}

void TextBlinker::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // The tween keeps this pointer, so assigning another text takes effect at the next start, and
    // the text must outlive the tween.
    Engine::Color* color = TextColor();
    if (color == nullptr)
        return;
    // The start is the tint at this moment, which is Initial after a reset.
    Engine::TweenHandle tween = Engine::TweenManager::Default().To(
        [color] { return *color; }, [color](const Engine::Color& i_Value) { *color = i_Value; }, Final,
        Duration);
    // A colour blink has no relative form.
    BeginTween(tween.SetEase(Ease).SetLoops(LoopCount, LoopType).SetTarget(this));
}

void TextBlinker::ResetValues()
{
    AnimatorBase::ResetValues();
    if (Engine::Color* color = TextColor())
        *color = Initial;
}

Engine::Color* TextBlinker::TextColor() const
{
    // The plain text wins when both are set.
    if (Text != nullptr)
        return &Text->Tint;
    if (TextTMP != nullptr)
        return &TextTMP->Tint;
    return nullptr;
}
} // namespace KestruneSDKSlim
