#include "game/gameplay/cameras/WhiteScreen.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/framework/gameloop/GameManagerBase.h"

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
    FadeAlpha(*m_Image, 0.0f, i_Duration, i_Ease).SetTarget(this);
}

void WhiteScreen::ShowScreen(float i_ShowDuration, Engine::eEase i_ShowEase)
{
    if (!m_Image)
        return;
    FadeAlpha(*m_Image, 1.0f, i_ShowDuration, i_ShowEase).SetTarget(this);
}

void WhiteScreen::ShowAndFadeScreen(float i_FadeValue, float i_ShowDuration, Engine::eEase i_ShowEase,
                                    float i_Duration, float i_HideDuration, Engine::eEase i_HideEase)
{
    m_ShowSequence.Kill();
    if (!m_Image)
        return;
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    m_ShowSequence = tweens.Sequence()
                         .Append(FadeAlpha(*m_Image, i_FadeValue, i_ShowDuration, i_ShowEase))
                         .AppendInterval(i_Duration)
                         .Append(FadeAlpha(*m_Image, 0.0f, i_HideDuration, i_HideEase))
                         .SetTarget(this);
}

void WhiteScreen::killTweens()
{
    m_ShowSequence.Kill();
    Engine::TweenManager::Default().Kill(static_cast<const void*>(this));
}
} // namespace KestruneSDKSlim
