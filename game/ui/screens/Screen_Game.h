#pragma once

#include "engine/core/Event.h"
#include "game/ui/menus/MenuScreenBase.h"

namespace Engine
{
class GameObject;
class Image;
} // namespace Engine

namespace KestruneSDKSlim
{
class LightIndicator;

// The in-game screen: the light indicator follows the level manager's phases, and at each level
// start a panel explains the controls (the movement tutorial first, on the very first level).
class Screen_Game : public MenuScreenBase
{
public:
    static constexpr float k_TutorialSeconds = 3.0f;
    static constexpr float k_HowToPlaySeconds = 2.0f;

    Screen_Game();

    Engine::GameObject* m_Tutorial = nullptr;
    Engine::GameObject* m_HowToPlay = nullptr;

    void SetRefs() override;
    LightIndicator* Indicator() const { return m_LightIndicator; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLevelEnded();
    void OnStateChanged(bool i_IsRed, float i_Duration);

    LightIndicator* m_LightIndicator = nullptr;
    Engine::Image* m_Frame1 = nullptr;
    Engine::Image* m_Frame2 = nullptr;
    Engine::TweenHandle m_Sequence;
    Engine::EventToken m_CompletedToken, m_FailedToken, m_FailedNoContinueToken, m_StateToken;
};
} // namespace KestruneSDKSlim
