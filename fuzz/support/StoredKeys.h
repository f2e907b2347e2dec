#pragma once

#include <string>
#include <vector>

namespace Fuzz
{
// Every key the game reads from the store: the storage manager's, the remote settings', and the
// shop's (one selection per catalogue, unlock and watched-ads counts per item of the shipped
// catalogue). Needs the configuration provided.
std::vector<std::string> GameStoredKeys();

// Provides the shipped configuration once per process, as the program does before its scene.
void ProvideShippedConfigs();
} // namespace Fuzz
