#pragma once

#include "engine/core/MathTypes.h"

namespace Engine
{
class GameObject;
class Scene;
} // namespace Engine

namespace KestruneSDKSlim::Collectable
{
class CollectableUpdater;
}

namespace StillStanding
{
// The coin counter at the top of the HUD, the HUD's shared sender ("Collectable Sender"), the
// collectables manager with its overlay canvas for earn messages, and the pooled flying icons and
// earn messages. Runs after the HUD and the pool exist.
void AssembleCollectables(Engine::Scene& i_Scene);
// A "Coin Counter" under i_Parent, pinned at i_Anchor and offset by i_Position: the coin and the
// balance, followed by whichever counter family the configured balance uses. Returns the newer
// family's counter, which flying coins can aim at.
KestruneSDKSlim::Collectable::CollectableUpdater& AssembleCoinCounter(Engine::GameObject& i_Parent,
                                                                      Engine::Vector2 i_Anchor,
                                                                      Engine::Vector2 i_Position);
} // namespace StillStanding
