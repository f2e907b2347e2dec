#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace KestruneSDKSlim
{
class Character;
class Player;

// Collects the characters in front of the player for an active kick.
class ActiveKickTrigger : public Engine::Component
{
public:
    KestruneSDKSlim::Player* Player = nullptr;
    std::vector<Engine::Handle<Character>> CharactersToKick;

    // Kicks every listed living character along the player's body forward.
    void PerformKick(float i_SpeedCoef);
    // No living character is listed.
    bool IsEmpty() const;

protected:
    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider& i_Other) override;
    void OnTriggerExit(Engine::Collider& i_Other) override;
};
} // namespace KestruneSDKSlim
