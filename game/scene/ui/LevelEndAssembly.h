#pragma once

namespace Engine
{
class GameObject;
}

namespace StillStanding
{
// The three level-end screens under the menus' registry i_Menus, in the game's look: the
// level-completed card (title, multiplier dial with its swinging arrow, the claim button, the late
// "No thanks", the bar toward the next skin and the new-skin offer), the revive offer (count-down
// circle and seconds, revive button, late "No thanks") and the level-failed screen (title and a
// tap anywhere to restart). Called before the registry is added, so the screens register.
void AssembleLevelEndScreens(Engine::GameObject& i_Menus);
} // namespace StillStanding
