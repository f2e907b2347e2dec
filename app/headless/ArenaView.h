#pragma once

#include "engine/core/MathTypes.h"

#include <vector>

namespace KestruneSDKSlim
{
class Player;
}

namespace StillStanding
{
// The player a finger can steer now: a level is being played and the player is alive, free to move
// and on its feet. Null otherwise.
KestruneSDKSlim::Player* SteerablePlayer();

// What one glance at the screen tells a person about the arena; ground positions are (x, z).
struct ArenaGlance
{
    bool IsRed = false;
    // Centres of the platforms that show the target highlight now: none until the round's targets
    // light up, whatever the level has chosen.
    std::vector<Engine::Vector2> LitTargets;
    Engine::Vector2 Player{0.0f};
    Engine::Vector2 Velocity{0.0f};
    bool IsRunning = false;
    // Knocked down by a kick, or not yet up again.
    bool IsDown = false;
};

// Reads the glance off the level being played; the default glance when there is none.
ArenaGlance GlanceAtArena(const KestruneSDKSlim::Player& i_Player);
} // namespace StillStanding
