#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Engine
{
class CanvasGroup;
}

namespace KestruneSDKSlim
{

// Fades its interface group in from transparent whenever it is enabled. With SnapOnce set, the first
// enable shows the group fully at once instead (the flag then clears), and every later one fades.
class FadeCanvas : public Engine::Component
{
public:
    // Set-up: the alpha group on its own object. False when there is none.
    bool SetRefs();

    bool SnapOnce() const { return m_SnapOnce; }
    void SetSnapOnce(bool i_SnapOnce) { m_SnapOnce = i_SnapOnce; }
    float Duration() const { return m_Duration; }
    void SetDuration(float i_Seconds) { m_Duration = i_Seconds; }
    Engine::eEase Ease() const { return m_Ease; }
    void SetEase(Engine::eEase i_Ease) { m_Ease = i_Ease; }
    Engine::CanvasGroup* AlphaGroup() const { return m_AlphaGroup; }
    const Engine::TweenHandle& FadeTween() const { return m_FadeTween; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool m_SnapOnce = false;
    float m_Duration = 0.0f;
    Engine::eEase m_Ease = Engine::eEase::Linear;
    Engine::CanvasGroup* m_AlphaGroup = nullptr;
    Engine::TweenHandle m_FadeTween;
};
} // namespace KestruneSDKSlim
