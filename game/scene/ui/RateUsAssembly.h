#pragma once

namespace Engine
{
class Scene;
}

namespace KestruneSDKSlim
{
class RateUsPopUp;
}

namespace StillStanding
{
// The rate-us popup: a hidden modal canvas above the menu screens with its title, five star
// buttons and the Later, No and Yes answers, in the game's one look.
KestruneSDKSlim::RateUsPopUp& AssembleRateUsPopup(Engine::Scene& i_Scene);
} // namespace StillStanding
