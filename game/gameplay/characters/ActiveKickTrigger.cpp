/*
 * Keeps a list of characters whose kick triggers overlap this one, and kicks the living ones on
 * request. Trigger enter and exit maintain the list, and PerformKick and IsEmpty read it without
 * changing it. Entries are handles that are resolved at each use, so a character may die or
 * disappear while listed.
 */
#include "game/gameplay/characters/ActiveKickTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/sound/SoundManager.h"
#include "game/gameplay/characters/ExistingInstance.h"
#include "game/gameplay/characters/KickTrigger.h"
#include "game/gameplay/characters/Player.h"

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
Character* KickedCharacter(Engine::Collider& i_Other)
{
    // Only colliders whose own object carries a KickTrigger count, so other body colliders of a
    // character are ignored.
    KickTrigger* trigger = i_Other.GetGameObject().GetComponent<KickTrigger>();
    return trigger ? trigger->TargetCharacter : nullptr;
}
} // namespace

void ActiveKickTrigger::OnEnable()
{
    // Overlaps listed before the component was disabled may no longer hold, so each enable starts
    // with an empty list.
    CharactersToKick.clear();
}

void ActiveKickTrigger::OnTriggerEnter(Engine::Collider& i_Other)
{
    Character* character = KickedCharacter(i_Other);
    if (!character || character == Player)
        return;
    const Engine::Handle<Character> handle(character);
    // A character is listed once even if several of its triggers enter, so one PerformKick does
    // not hit it twice.
    if (std::find(CharactersToKick.begin(), CharactersToKick.end(), handle) == CharactersToKick.end())
        CharactersToKick.push_back(handle);
}

void ActiveKickTrigger::OnTriggerExit(Engine::Collider& i_Other)
{
    if (Character* character = KickedCharacter(i_Other))
        std::erase(CharactersToKick, Engine::Handle<Character>(character));
}

void ActiveKickTrigger::PerformKick(float i_SpeedCoef)
{
    if (!Player)
        return;
    Engine::Rigidbody* body = Player->Body();
    // The direction comes from the physics body, falling back to the player object's own transform
    // when there is no body.
    const Engine::Vector3 forward = body ? body->GetTransform().Forward() : Player->GetTransform().Forward();
    bool kicked = false;
    for (const Engine::Handle<Character>& handle : CharactersToKick)
    {
        Character* character = handle.Get();
        if (!character || character->IsDead())
            continue;
        character->ActiveKick(forward, i_SpeedCoef);
        kicked = true;
    }
    // Sound and haptics play once per call, however many were hit, and not at all when no living
    // character was listed.
    if (!kicked)
        return;
    if (SoundManager* sound = ExistingInstance<SoundManager>())
        sound->PlayActiveKickSound();
    GameConfig::Instance()->Haptics.PlayActiveKick();
}

bool ActiveKickTrigger::IsEmpty() const
{
    // Uses the same living test as PerformKick, so a list holding only dead or vanished characters
    // counts as empty.
    return std::none_of(CharactersToKick.begin(), CharactersToKick.end(),
                        [](const Engine::Handle<Character>& i_Handle)
                        {
                            const Character* character = i_Handle.Get();
                            return character && !character->IsDead();
                        });
}
} // namespace KestruneSDKSlim
