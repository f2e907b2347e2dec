#pragma once

namespace Engine
{
class IAdSdk;

// The ad SDK of the run, bound by the host before the game scene wakes (the simulated network in
// this build) and unbound before it goes. None bound: the adapters find no network and the game
// runs without ads.
void BindAdSdk(IAdSdk* i_Sdk);
IAdSdk* BoundAdSdk();
} // namespace Engine
