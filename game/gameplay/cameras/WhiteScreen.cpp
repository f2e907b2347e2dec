/*
 * Drives the opacity of one overlay image through tweens. A flash request first kills the previous
 * sequence, then builds a new one that waits out the minimum gap, notes its start time and fades.
 * Hiding cancels everything this object has running, and the same cleanup runs on disable and
 * destroy because the callbacks capture this or the image.
 */
#include "game/gameplay/cameras/WhiteScreen.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/util/FlashGuard.h"

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
Engine::TweenHandle FadeAlpha(Engine::Image& i_Image, float i_To, float i_Duration, Engine::eEase i_Ease)
{
    return Engine::TweenManager::Default()
        .To([&i_Image] { return i_Image.Alpha(); }, [&i_Image](float i_Alpha) { i_Image.SetAlpha(i_Alpha); },
            i_To, i_Duration)
        .SetEase(i_Ease);
}

bool IsFlashSoftened()
{
    return StorageManager::IsReducedMotionChosen();
}
} // namespace

float WhiteScreen::Alpha() const
{
    return m_Image ? m_Image->Alpha() : 0.0f;
}

void WhiteScreen::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    if (m_Image)
        m_Image->SetAlpha(0.0f);
}

void WhiteScreen::OnEnable()
{
    m_LevelLoadedToken = GameManagerBase::OnLevelLoaded().Subscribe([this] { onLevelLoaded(); });
}

void WhiteScreen::OnDisable()
{
    Singleton::OnDisable();
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LevelLoadedToken);
    killTweens();
}

void WhiteScreen::OnDestroy()
{
    Singleton::OnDestroy();
    killTweens();
}

void WhiteScreen::onLevelLoaded()
{
    HideScreen(0.0f);
}

void WhiteScreen::HideScreen(float i_Duration, Engine::eEase i_Ease)
{
    // A flash still running would bring the overlay back.
    killTweens();
    if (!m_Image)
        return;
    if (i_Duration <= 0.0f)
    {
        m_Image->SetAlpha(0.0f);
        return;
    }
    // No handle is kept for this fade, so the target tag is what lets killTweens find it.
    FadeAlpha(*m_Image, 0.0f, i_Duration, i_Ease).SetTarget(this);
}

float WhiteScreen::waitForFlash() const
{
    // If the minimum gap were 0.5 s and the last flash began 0.2 s ago, the wait would be 0.3 s.
    // The far negative initial value of m_LastFlashAt makes the first wait zero.
    const double since = Engine::Time::GameTime() - m_LastFlashAt;
    return static_cast<float>(std::max(0.0, k_MinSecondsBetweenFlashes - since));
}

// The start time is recorded when the wait ends, not when the flash is requested. A flash replaced
// while still waiting therefore does not push the next one further back.
Engine::SequenceHandle WhiteScreen::startFlash(float i_Wait)
{
    return Engine::TweenManager::Default()
        .Sequence()
        .AppendInterval(i_Wait)
        .AppendCallback([this] { m_LastFlashAt = Engine::Time::GameTime(); })
        .SetTarget(this);
}

void WhiteScreen::ShowScreen(float i_ShowDuration, Engine::eEase i_ShowEase)
{
    m_ShowSequence.Kill();
    if (!m_Image)
        return;
    if (IsFlashSoftened())
        i_ShowDuration = std::max(i_ShowDuration, k_ReducedMotionFadeSeconds);
    m_ShowSequence = startFlash(waitForFlash()).Append(FadeAlpha(*m_Image, 1.0f, i_ShowDuration, i_ShowEase));
}

void WhiteScreen::ShowAndFadeScreen(float i_FadeValue, float i_ShowDuration, Engine::eEase i_ShowEase,
                                    float i_Duration, float i_HideDuration, Engine::eEase i_HideEase)
{
    m_ShowSequence.Kill();
    if (!m_Image)
        return;
    if (IsFlashSoftened())
    {
        // The peak is capped and both fades are stretched, while the hold is kept: a request for
        // 0.8 over 0.1 s becomes 0.25 over 0.35 s. Requests already softer or slower pass
        // unchanged.
        i_FadeValue = std::min(i_FadeValue, k_ReducedMotionMaxAlpha);
        i_ShowDuration = std::max(i_ShowDuration, k_ReducedMotionFadeSeconds);
        i_HideDuration = std::max(i_HideDuration, k_ReducedMotionFadeSeconds);
    }
    m_ShowSequence = startFlash(waitForFlash())
                         .Append(FadeAlpha(*m_Image, i_FadeValue, i_ShowDuration, i_ShowEase))
                         .AppendInterval(i_Duration)
                         .Append(FadeAlpha(*m_Image, 0.0f, i_HideDuration, i_HideEase));
}

void WhiteScreen::killTweens()
{
    m_ShowSequence.Kill();
    // Killing by target also reaches the standalone fade from HideScreen, which m_ShowSequence
    // does not cover.
    Engine::TweenManager::Default().Kill(static_cast<const void*>(this));
}
} // namespace KestruneSDKSlim
