#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

namespace Engine
{
class CanvasGroup;
class GameObject;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{
// Stands in for the level-end screens until they exist: after a win or a final loss it shows
// "LEVEL COMPLETED" or "LEVEL FAILED" on its panel for a moment, then resets the game. A reset
// that comes first (a driver's, or a shortcut's) hides the panel and kills the pending call.
class LevelEndBanner : public Engine::Component
{
public:
    static constexpr const char* k_PanelName = "Banner";
    static constexpr const char* k_TitleName = "Title";
    static constexpr const char* k_CompletedText = "LEVEL COMPLETED";
    static constexpr const char* k_FailedText = "LEVEL FAILED";
    // Longer than the headless driver's own wait, so a driven run resets as it always did.
    static constexpr float k_ShowSeconds = 2.5f;
    static constexpr float k_FadeSeconds = 0.2f;

    // The panel "Banner" (with a canvas group) and its text "Title" among the descendants.
    void SetRefs();
    Engine::GameObject* Panel() const { return m_Panel; }
    Engine::Text* Title() const { return m_Title; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool i_Won);
    void Hide();

    Engine::GameObject* m_Panel = nullptr;
    Engine::CanvasGroup* m_Group = nullptr;
    Engine::Text* m_Title = nullptr;
    Engine::TweenHandle m_ResetCall;
    Engine::TweenHandle m_Fade;
    Engine::EventToken m_CompletedToken, m_FailedToken, m_ResetToken;
};
} // namespace KestruneSDKSlim
