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
class ExtendedButton;

// Stands in for the level-end screens until they exist: after a win or a final loss it shows
// "LEVEL COMPLETED" or "LEVEL FAILED" on its panel; a moment later its continue area takes a tap,
// which resets the game, as closing an end screen does. A reset that comes first (a driver's, or a
// shortcut's) hides the panel.
class LevelEndBanner : public Engine::Component
{
public:
    static constexpr const char* k_PanelName = "Banner";
    static constexpr const char* k_TitleName = "Title";
    static constexpr const char* k_ContinueName = "Continue";
    static constexpr const char* k_CompletedText = "LEVEL COMPLETED";
    static constexpr const char* k_FailedText = "LEVEL FAILED";
    // Long enough that a finger still on the glass from the level does not skip the result.
    static constexpr float k_ContinueDelaySeconds = 0.8f;
    static constexpr float k_FadeSeconds = 0.2f;

    // The panel "Banner" (with a canvas group), its text "Title" and its continue area "Continue"
    // (an extended button, shown once it takes taps) among the descendants.
    void SetRefs();
    Engine::GameObject* Panel() const { return m_Panel; }
    Engine::Text* Title() const { return m_Title; }
    ExtendedButton* Continue() const { return m_Continue; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool i_Won);
    void Hide();
    void OfferContinue();

    Engine::GameObject* m_Panel = nullptr;
    Engine::CanvasGroup* m_Group = nullptr;
    Engine::Text* m_Title = nullptr;
    ExtendedButton* m_Continue = nullptr;
    Engine::TweenHandle m_ContinueCall;
    Engine::TweenHandle m_Fade;
    Engine::EventToken m_CompletedToken, m_FailedToken, m_ResetToken;
};
} // namespace KestruneSDKSlim
