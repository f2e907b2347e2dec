#pragma once

namespace Engine
{
class SceneManager;
}

namespace StillStanding
{
class LevelDriver;

// Fills the driver's level snapshot from the level being played.
void DescribeLevels(LevelDriver& i_Driver);
// Adds the self-playing player to the running game scene.
void AddAutoplay(Engine::SceneManager& i_Scenes);
// Lets the end screens be answered by themselves, through the pointer, choosing by the driver's
// Seed (set it first); each answer goes into the driver's report of the level.
void AddEndScreenPlayer(LevelDriver& io_Driver);
// For the summary line: the coins held, and the skins stored as unlocked.
int CoinBalance();
int SkinsOwned();
} // namespace StillStanding
