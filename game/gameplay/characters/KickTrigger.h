#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
class Character;

// The volume through which a running character kicks whoever it bumps into. An inactive trigger
// never kicks but can be kicked through: every character carries one of each.
class KickTrigger : public Engine::Component
{
public:
    bool IsActive = false;
    Character* TargetCharacter = nullptr;

protected:
    void OnTriggerEnter(Engine::Collider& i_Other) override;
};
} // namespace KestruneSDKSlim
