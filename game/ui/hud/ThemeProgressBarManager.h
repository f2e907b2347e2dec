#pragma once

#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/managers/Singleton.h"

#include <vector>

namespace Engine
{
class CanvasGroup;
class GameObject;
class Image;
} // namespace Engine

namespace KestruneSDKSlim
{
// One level's slot on the theme bar: passed, active or hidden, with a bonus marker on top.
class ThemeProgressBarElement : public Engine::Component
{
public:
    Engine::GameObject* m_PassedRoot = nullptr;
    Engine::GameObject* m_HiddenRoot = nullptr;
    Engine::GameObject* m_ActiveRoot = nullptr;
    Engine::GameObject* m_BonusRoot = nullptr;

    enum class eState
    {
        Passed,
        Active,
        Hidden,
    };
    void SetState(eState i_State);
    void SetBonus(bool i_Bonus);
};

// Before each level, where the player stands within the current colour theme's run of levels
// and which theme comes next; fades out when the level starts.
class ThemeProgressBarManager : public Singleton<ThemeProgressBarManager>
{
public:
    static constexpr float k_FadeOutSeconds = 0.3f;

    Engine::CanvasGroup* m_AlphaGroup = nullptr;
    std::vector<ThemeProgressBarElement*> m_Elements;
    Engine::Image* m_CurrentThemeImage = nullptr;
    Engine::Image* m_NextThemeImage = nullptr;
    bool m_IsFadeInOut = true;

    void Show();
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::TweenHandle m_Fade;
    Engine::EventToken m_LoadedToken, m_StartedToken;
};
} // namespace KestruneSDKSlim
