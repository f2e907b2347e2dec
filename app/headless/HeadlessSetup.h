#pragma once

#include "app/LaunchOptions.h"

#include <cstdint>

namespace Engine
{
class SceneManager;
}

namespace StillStanding
{
class LevelDriver;
class ShopPlayer;

// Fills the driver's level snapshot from the level being played.
void DescribeLevels(LevelDriver& i_Driver);
// Adds the self-playing player of the mode to the running game scene; i_Seed seeds a mode that
// draws (the run's seed).
void AddAutoplay(Engine::SceneManager& i_Scenes, eAutoplayMode i_Mode = eAutoplayMode::Sharp,
                 uint64_t i_Seed = 1);
// Adds the self-playing shop visits between levels: the driver holds each level start while a
// visit is under way, and every item won is printed as a shop line.
ShopPlayer& AddShopPlayer(Engine::SceneManager& i_Scenes, LevelDriver& i_Driver, uint64_t i_Seed);
// Lets the end screens be answered by themselves, through the pointer, choosing by the driver's
// Seed (set it first); each answer goes into the driver's report of the level.
void AddEndScreenPlayer(LevelDriver& io_Driver);
// For the summary line: the coins held, and the skins stored as unlocked.
int CoinBalance();
int SkinsOwned();
} // namespace StillStanding
