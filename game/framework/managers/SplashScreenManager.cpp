#include "game/framework/managers/SplashScreenManager.h"

#include "engine/core/Memory.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace KestruneSDKSlim
{
void SplashScreenManager::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    m_SplashCanvas = self.GetComponentInChildren<Engine::Canvas>(true);
    if (Engine::GameObject* background = self.FindDescendant("SplashBackground"))
        m_SplashBackground = background->GetComponent<Engine::Image>();
    if (Engine::GameObject* logo = self.FindDescendant("SplashLogo"))
        m_SplashLogo = logo->GetComponent<Engine::Image>();
}

void SplashScreenManager::OnAwakeEvent()
{
    Singleton<SplashScreenManager>::OnAwakeEvent();
    SetRefs();
    // There is no authoring tool at run time, so only the device switch counts.
    if (ShowSplash)
        RunSplash();
    else if (m_SplashCanvas)
        m_SplashCanvas->GetGameObject().SetActive(false);
}

void SplashScreenManager::OnDestroy()
{
    Singleton<SplashScreenManager>::OnDestroy();
    // The sequence's callbacks point at this manager: end them without running the hide step.
    m_Hidden = true;
    m_Sequence.Kill();
}

void SplashScreenManager::RunSplash()
{
    IsFinished = false;
    m_Hidden = false;
    if (m_SplashCanvas)
        m_SplashCanvas->GetGameObject().SetActive(true);
    if (m_SplashBackground)
        m_SplashBackground->GetGameObject().SetActive(true);

    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    m_Sequence = tweens.Sequence();
    m_Sequence.InsertCallback(0.025f, [this] { OnSplashScreenShownStart(); });
    m_Sequence.AppendInterval(LogoFadeDelay);
    if (m_SplashLogo)
    {
        Engine::Image* logo = m_SplashLogo;
        m_Sequence.Append(tweens
                              .To([logo] { return logo->Alpha(); }, [logo](const float& a) { logo->SetAlpha(a); },
                                  0.0f, LogoFadeDuration)
                              .OnComplete([] { Engine::ReclaimFreeMemory(); }));
    }
    else
    {
        m_Sequence.AppendInterval(LogoFadeDuration);
    }
    m_Sequence.AppendInterval(BackgroundFadeDelay);
    if (m_SplashBackground)
    {
        Engine::Image* background = m_SplashBackground;
        m_Sequence.Append(tweens.To([background] { return background->Alpha(); },
                                    [background](const float& a) { background->SetAlpha(a); }, 0.0f,
                                    BackgroundFadeDuration));
    }
    else
    {
        m_Sequence.AppendInterval(BackgroundFadeDuration);
    }
    m_Sequence.InsertCallback(LogoFadeDelay + LogoFadeDuration + BackgroundFadeDelay + BackgroundFadeDuration * 0.5f,
                              [this] { IsFinished = true; });
    // The kill callback also runs after completion, so this one place covers both endings.
    m_Sequence.OnKill([this] { Hide(); });
}

void SplashScreenManager::Hide()
{
    if (m_Hidden)
        return;
    m_Hidden = true;
    // A splash killed early (a game reset) must not leave the game waiting for it.
    IsFinished = true;
    if (m_SplashCanvas)
        m_SplashCanvas->GetGameObject().SetActive(false);
    OnSplashScreenShownFinished();
}
} // namespace KestruneSDKSlim
