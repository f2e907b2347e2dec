/*
 * Drives one panel from three game-loop events: a completed level and a loss with no continue both
 * go through Show, a game reset through Hide. Show restarts two timers, the fade and the wait that
 * ends in OfferContinue, and Hide kills both, so no timer outlives the panel's visible spell.
 */
#include "game/ui/screens/LevelEndBanner.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/ui/buttons/ExtendedButton.h"

namespace KestruneSDKSlim
{
void LevelEndBanner::Awake()
{
    SetRefs();
    Hide();
}

void LevelEndBanner::SetRefs()
{
    m_Panel = GetGameObject().FindDescendant(k_PanelName);
    m_Group = m_Panel ? m_Panel->GetComponent<Engine::CanvasGroup>() : nullptr;
    // Cleared first, so a repeated call that finds no panel leaves no pointers from an earlier
    // lookup.
    m_Title = nullptr;
    m_Continue = nullptr;
    if (!m_Panel)
        return;
    m_Title = m_Panel->FindDescendantComponent<Engine::Text>(k_TitleName);
    m_Continue = m_Panel->FindDescendantComponent<ExtendedButton>(k_ContinueName);
}

void LevelEndBanner::OnEnable()
{
    m_CompletedToken = GameManagerBase::OnLevelCompleted().Subscribe([this] { Show(true); });
    m_FailedToken = GameManagerBase::OnLevelFailedNoContinue().Subscribe([this] { Show(false); });
    m_ResetToken = GameManagerBase::OnGameReset().Subscribe([this] { Hide(); });
}

void LevelEndBanner::OnDisable()
{
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_CompletedToken);
    GameManagerBase::OnLevelFailedNoContinue().Unsubscribe(m_FailedToken);
    GameManagerBase::OnGameReset().Unsubscribe(m_ResetToken);
    // With the events unsubscribed nothing else would take the panel down, so it is hidden here
    // and its timers end with it.
    Hide();
}

void LevelEndBanner::OnDestroy()
{
    m_ContinueCall.Kill();
    m_Fade.Kill();
}

void LevelEndBanner::Show(bool i_Won)
{
    if (m_Title)
        m_Title->SetText(i_Won ? k_CompletedText : k_FailedText);
    if (m_Panel)
        m_Panel->SetActive(true);
    // The old fade must end before alpha restarts at 0, or two tweens would write the same group.
    m_Fade.Kill();
    if (Engine::CanvasGroup* group = m_Group)
    {
        group->Alpha = 0.0f;
        m_Fade = Engine::TweenManager::Default().Value(0.0f, 1.0f, k_FadeSeconds,
                                                       [group](float i_Alpha) { group->Alpha = i_Alpha; });
    }
    if (m_Continue)
        m_Continue->GetGameObject().SetActive(false);
    // A second Show restarts the full wait. The fade ends at 0.2 s and the tap area appears at 0.8
    // s.
    m_ContinueCall.Kill();
    m_ContinueCall = Engine::TweenManager::Default().DelayedCall(
        k_ContinueDelaySeconds, [this] { OfferContinue(); }, false);
}

void LevelEndBanner::OfferContinue()
{
    if (!m_Continue)
        return;
    m_Continue->GetGameObject().SetActive(true);
    m_Continue->Setup(
        []
        {
            // The game is looked up at tap time, and a tap in any state but these two does
            // nothing.
            GameManager* game = GameManager::Instance();
            if (game && (game->GameState == eGameState::Finished || game->GameState == eGameState::GameOver))
                game->ResetGame();
        });
}

void LevelEndBanner::Hide()
{
    m_ContinueCall.Kill();
    m_Fade.Kill();
    if (m_Panel)
        m_Panel->SetActive(false);
}
} // namespace KestruneSDKSlim
