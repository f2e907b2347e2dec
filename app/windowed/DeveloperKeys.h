#pragma once

namespace StillStanding
{
// The window's developer keys, each naming a shortcut of the game's shortcuts registry: R shows a
// reward video, I an interstitial. Runs i_Key's shortcut; false when the key has none or the game
// offers no such shortcut now.
bool RunDeveloperKey(char i_Key);
} // namespace StillStanding
