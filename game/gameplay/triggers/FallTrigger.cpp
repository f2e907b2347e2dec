/*
 * Passes a collider's entry on to the character it belongs to; colliders with no character above
 * them are ignored.
 */
#include "game/gameplay/triggers/FallTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/characters/Character.h"

namespace KestruneSDKSlim
{
namespace
{
// Walks up from the object itself, so a collider on a nested child still finds the nearest
// character.
Character* OwningCharacter(Engine::GameObject* i_Object)
{
    for (; i_Object; i_Object = i_Object->Parent())
        if (Character* character = i_Object->GetComponent<Character>())
            return character;
    return nullptr;
}
} // namespace

void FallTrigger::OnTriggerEnter(Engine::Collider& i_Other)
{
    if (Character* character = OwningCharacter(&i_Other.GetGameObject()))
        character->FallToWater();
}
} // namespace KestruneSDKSlim
