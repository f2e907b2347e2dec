#pragma once

namespace Engine
{
class Scene;
}

namespace StillStanding
{
// The coin counter at the top of the HUD, the HUD's shared sender ("Collectable Sender"), the
// collectables manager with its overlay canvas for earn messages, and the pooled flying icons and
// earn messages. Runs after the HUD and the pool exist.
void AssembleCollectables(Engine::Scene& i_Scene);
} // namespace StillStanding
