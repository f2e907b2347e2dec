#pragma once

#include "engine/tween/SequenceHandle.h"
#include "game/framework/managers/Singleton.h"

#include <functional>

namespace Engine
{
class Canvas;
class Image;
} // namespace Engine

namespace KestruneSDKSlim
{
// The overlay that covers the screen while the game scene wakes: the logo fades, then the
// background; the game counts as shown (IsFinished) halfway through the background's fade.
class SplashScreenManager : public Singleton<SplashScreenManager>
{
public:
    std::function<void()> OnSplashScreenShownStart = [] {};
    std::function<void()> OnSplashScreenShownFinished = [] {};

    bool ShowSplash = true;
    bool ShowSplashOnEditor = false;
    bool IsFinished = true;
    float LogoFadeDuration = 1.75f;
    float LogoFadeDelay = 1.0f;
    float BackgroundFadeDuration = 1.25f;
    float BackgroundFadeDelay = 0.0f;

    // Found at wake: the canvas among the children, the images by name.
    void SetRefs();

protected:
    void OnAwakeEvent() override;
    void OnDestroy() override;

private:
    void RunSplash();
    void Hide();

    Engine::Canvas* m_SplashCanvas = nullptr;
    Engine::Image* m_SplashBackground = nullptr;
    Engine::Image* m_SplashLogo = nullptr;
    Engine::SequenceHandle m_Sequence;
    bool m_Hidden = false;
};
} // namespace KestruneSDKSlim
