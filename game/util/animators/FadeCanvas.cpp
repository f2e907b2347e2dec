/*
 * Drives a canvas group's alpha from 0 to 1 on each enable; SetRefs must have found the group
 * beforehand, or enabling fades nothing.
 */
#include "game/util/animators/FadeCanvas.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace KestruneSDKSlim
{
bool FadeCanvas::SetRefs()
{
    m_AlphaGroup = GetComponent<Engine::CanvasGroup>();
    return m_AlphaGroup != nullptr;
}

void FadeCanvas::OnEnable()
{
    // Completing an unfinished fade writes alpha 1, so this must come before alpha is set to 0.
    m_FadeTween.Kill(true);
    if (m_AlphaGroup == nullptr)
        return;
    Engine::CanvasGroup* group = m_AlphaGroup;
    group->Alpha = 0.0f;
    m_FadeTween = Engine::TweenManager::Default()
                      .Value(0.0f, 1.0f, m_Duration, [group](float i_Alpha) { group->Alpha = i_Alpha; })
                      .SetEase(m_Ease)
                      .SetTarget(this);
    if (m_SnapOnce)
    {
        // Cleared only when a group exists, so an enable without one keeps the snap for later.
        m_SnapOnce = false;
        m_FadeTween.Complete();
    }
}

void FadeCanvas::OnDestroy()
{
    // The fade writes into the group; it must not outlive it.
    m_FadeTween.Kill();
}
} // namespace KestruneSDKSlim
