/*
 * Turns each light change LevelManager raises into sound and haptics, listening from enable to
 * disable and staying silent unless the game state is Playing.
 */
#include "game/gameplay/level/LightSignals.h"

#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/sound/SoundManager.h"
#include "game/gameplay/characters/ExistingInstance.h"
#include "game/gameplay/level/LevelManager.h"

namespace KestruneSDKSlim
{
void LightSignals::OnEnable()
{
    m_StateToken =
        LevelManager::OnStateChanged().Subscribe([this](bool i_IsRed, float) { onStateChanged(i_IsRed); });
}

void LightSignals::OnDisable()
{
    // The subscribed lambda captures this, so it must not outlive the component's enabled time.
    LevelManager::OnStateChanged().Unsubscribe(m_StateToken);
}

void LightSignals::onStateChanged(bool i_IsRed)
{
    const GameManager* game = ExistingInstance<GameManager>();
    if (!game || game->GameState != eGameState::Playing)
        return;
    SoundManager* sound = ExistingInstance<SoundManager>();
    if (i_IsRed)
    {
        if (sound)
            sound->PlayRedLightSound();
        // Outside the sound check, so red still reaches the haptics when there is no sound
        // manager.
        GameConfig::Required().Haptics.PlayRedLight();
    }
    else if (sound)
    {
        sound->PlayGreenLightSound();
    }
}
} // namespace KestruneSDKSlim
