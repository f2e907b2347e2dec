#include "game/gameplay/characters/KickTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/characters/Character.h"

namespace KestruneSDKSlim
{
void KickTrigger::OnTriggerEnter(Engine::Collider& i_Other)
{
    if (!IsActive || !TargetCharacter || !TargetCharacter->IsRunning() || TargetCharacter->IsDead())
        return;
    KickTrigger* other = i_Other.GetGameObject().GetComponent<KickTrigger>();
    // A character's own volumes touch each other all the time.
    if (!other || !other->TargetCharacter || other->TargetCharacter == TargetCharacter)
        return;
    Engine::Vector3 direction = other->GetTransform().Position() - GetTransform().Position();
    const float length = glm::length(direction);
    // Two volumes at one point give no direction: push the way the kicker runs.
    direction = length > 1e-6f ? direction / length : GetTransform().Forward();
    other->TargetCharacter->Kick(direction);
}
} // namespace KestruneSDKSlim
