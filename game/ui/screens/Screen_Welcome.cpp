/*
 * Offers the tap that starts a level and picks which of two buttons to show. The tap only asks the
 * game manager to start; the screen closes when the level-started event arrives, so a start from
 * elsewhere closes it too.
 */
#include "game/ui/screens/Screen_Welcome.h"

#include "engine/core/GameObject.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/ui/buttons/ExtendedButton.h"

namespace KestruneSDKSlim
{
Screen_Welcome::Screen_Welcome() = default;

void Screen_Welcome::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    m_SettingsButton = self.FindDescendant(k_SettingsButtonName);
    m_VibrationButton = self.FindDescendant(k_VibrationButtonName);
    m_TapToStart = self.FindDescendantComponent<ExtendedButton>(k_TapToStartName);
}

void Screen_Welcome::OnEnable()
{
    MenuScreenBase::OnEnable();
    m_LevelStartedToken = GameManagerBase::OnLevelStarted().Subscribe([this] { Close(); });
    if (m_TapToStart)
        m_TapToStart->Setup([this] { OnTap(); });
    ChooseSettingsOrVibration();
}

void Screen_Welcome::OnDisable()
{
    MenuScreenBase::OnDisable();
    GameManagerBase::OnLevelStarted().Unsubscribe(m_LevelStartedToken);
}

void Screen_Welcome::Reset()
{
    MenuScreenBase::Reset();
    // The choice is made again on reset, so a config value changed since the last enable takes
    // effect.
    ChooseSettingsOrVibration();
}

// Exactly one of the two buttons is active when both exist. Without a config the choice falls to
// the vibration button.
void Screen_Welcome::ChooseSettingsOrVibration()
{
    const GameConfig* config = GameConfig::Instance();
    const bool useSettings = config && config->Menus.UseScreenSettings;
    if (m_SettingsButton)
        m_SettingsButton->SetActive(useSettings);
    if (m_VibrationButton)
        m_VibrationButton->SetActive(!useSettings);
}

void Screen_Welcome::OnTap()
{
    if (GameManager* game = GameManager::Instance())
        game->StartGame();
}
} // namespace KestruneSDKSlim
