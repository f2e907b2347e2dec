/*
 * Keeps one active flag from the trigger events of objects with a checked tag. Enter and stay
 * share the same path, which acts only while inactive; exit acts only while active, so the
 * callbacks fire on changes alone.
 */
#include "game/gameplay/triggers/TriggerCheckBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace KestruneSDKSlim
{
void TriggerCheckBase::Reset()
{
    IsActive = false;
    ObjectsInsideTrigger.clear();
}

bool TriggerCheckBase::IsChecked(const Engine::GameObject& i_Object) const
{
    return std::any_of(TagsToCheck.begin(), TagsToCheck.end(),
                       [&](eTags i_Tag) { return i_Object.Tag() == ToString(i_Tag); });
}

void TriggerCheckBase::Enter(Engine::Collider& i_Other)
{
    Engine::GameObject& object = i_Other.GetGameObject();
    if (!IsChecked(object) || IsActive)
        return;
    IsActive = true;
    const Engine::Handle<Engine::GameObject> handle(&object);
    // The object may already be listed: A enters, B enters unlisted, B leaves and clears the flag,
    // then A's next stay event comes through here again.
    if (std::find(ObjectsInsideTrigger.begin(), ObjectsInsideTrigger.end(), handle) ==
        ObjectsInsideTrigger.end())
        ObjectsInsideTrigger.push_back(handle);
    if (OnIsActive)
        OnIsActive();
}

void TriggerCheckBase::OnTriggerEnter(Engine::Collider& i_Other)
{
    Enter(i_Other);
}

void TriggerCheckBase::OnTriggerStay(Engine::Collider& i_Other)
{
    Enter(i_Other);
}

void TriggerCheckBase::OnTriggerExit(Engine::Collider& i_Other)
{
    Engine::GameObject& object = i_Other.GetGameObject();
    if (!IsChecked(object) || !IsActive)
        return;
    IsActive = false;
    // Does nothing when the leaving object was never listed, as with one that entered while the
    // flag was already set.
    std::erase(ObjectsInsideTrigger, Engine::Handle<Engine::GameObject>(&object));
    if (OnIsNotActive)
        OnIsNotActive();
}
} // namespace KestruneSDKSlim
