/*
 * Runs the in-game screen between enable and level end. Enabling subscribes to the level events
 * and starts a timed chain of help panels, while phase changes are passed on to the light
 * indicator. A win or either kind of failure closes the screen. One tween handle carries whichever
 * wait is running, so a single Kill stops the chain at any step.
 */
#include "game/ui/screens/Screen_Game.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/arena/LightIndicator.h"
#include "game/gameplay/level/LevelManager.h"

namespace KestruneSDKSlim
{
namespace
{
// Both panels are public pointers that SetRefs does not fill, so either may be null and is then
// skipped.
void ShowPanel(Engine::GameObject* i_Panel, bool i_Shown)
{
    if (i_Panel)
        i_Panel->SetActive(i_Shown);
}

} // namespace

Screen_Game::Screen_Game() = default;

void Screen_Game::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    m_LightIndicator = self.GetComponentInChildren<LightIndicator>(true);
    m_Frame1 = self.FindDescendantComponent<Engine::Image>("Frame Left");
    m_Frame2 = self.FindDescendantComponent<Engine::Image>("Frame Right");
}

void Screen_Game::OnEnable()
{
    MenuScreenBase::OnEnable();
    m_CompletedToken = GameManagerBase::OnLevelCompleted().Subscribe([this] { OnLevelEnded(); });
    // Both failure events lead to the same close, so the screen goes whether or not a continue can
    // still be offered.
    m_FailedToken = GameManagerBase::OnLevelFailed().Subscribe([this] { OnLevelEnded(); });
    m_FailedNoContinueToken =
        GameManagerBase::OnLevelFailedNoContinue().Subscribe([this] { OnLevelEnded(); });
    m_StateToken = LevelManager::OnStateChanged().Subscribe([this](bool i_IsRed, float i_Duration)
                                                            { OnStateChanged(i_IsRed, i_Duration); });
    // A chain cut short by OnDisable can leave a panel showing, so both start hidden on every
    // enable.
    ShowPanel(m_Tutorial, false);
    ShowPanel(m_HowToPlay, false);

    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    m_Sequence.Kill();
    StorageManager* storage = StorageManager::Instance();
    // The tutorial runs 3 s and the how-to-play panel 2 s, 5 s in all. Once the tutorial is stored
    // as shown, or when there is no storage, only the 2 s panel appears.
    if (storage && !storage->IsTutorialShown())
    {
        ShowPanel(m_Tutorial, true);
        m_Sequence = tweens.DelayedCall(
            k_TutorialSeconds,
            [this]
            {
                ShowPanel(m_Tutorial, false);
                ShowPanel(m_HowToPlay, true);
                // The second wait replaces the first in the same handle, so killing m_Sequence in
                // OnDisable also stops this half.
                m_Sequence = Engine::TweenManager::Default().DelayedCall(
                    k_HowToPlaySeconds,
                    [this]
                    {
                        ShowPanel(m_HowToPlay, false);
                        // Stored only at the end of the whole chain, so a player who leaves after
                        // 4 s gets the tutorial again next time.
                        if (StorageManager* store = StorageManager::Instance())
                            store->SetIsTutorialShown(true);
                    },
                    false);
            },
            false);
    }
    else
    {
        ShowPanel(m_HowToPlay, true);
        m_Sequence = tweens.DelayedCall(
            k_HowToPlaySeconds, [this] { ShowPanel(m_HowToPlay, false); }, false);
    }
}

void Screen_Game::OnDisable()
{
    MenuScreenBase::OnDisable();
    // A wait that has not ended stops here: the tutorial is not marked as shown.
    m_Sequence.Kill();
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_CompletedToken);
    GameManagerBase::OnLevelFailed().Unsubscribe(m_FailedToken);
    GameManagerBase::OnLevelFailedNoContinue().Unsubscribe(m_FailedNoContinueToken);
    LevelManager::OnStateChanged().Unsubscribe(m_StateToken);
}

void Screen_Game::OnDestroy()
{
    m_Sequence.Kill();
    MenuScreenBase::OnDestroy();
}

void Screen_Game::OnStateChanged(bool i_IsRed, float i_Duration)
{
    // Phase changes can arrive in a scene without an indicator; they are then dropped.
    if (!m_LightIndicator)
        return;
    if (i_IsRed)
        m_LightIndicator->StartRed(i_Duration);
    else
        m_LightIndicator->StartGreen(i_Duration);
}

void Screen_Game::OnLevelEnded()
{
    Close();
}
} // namespace KestruneSDKSlim
