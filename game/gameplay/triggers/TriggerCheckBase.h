/*
 * Declares a tag-filtered trigger whose state can be polled through IsActive or followed through
 * the two callbacks.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/triggers/eTags.h"

#include <functional>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace KestruneSDKSlim
{
// Presence of an object with one of the checked tags inside the volume.
class TriggerCheckBase : public Engine::Component
{
public:
    // An object needs just one of these tags; an empty list matches nothing.
    std::vector<eTags> TagsToCheck;
    bool IsActive = false;
    std::function<void()> OnIsActive;
    std::function<void()> OnIsNotActive;
    // Holds objects whose event set IsActive; others arriving while it is set are not added.
    std::vector<Engine::Handle<Engine::GameObject>> ObjectsInsideTrigger;

    // Clears the state without calling OnIsNotActive.
    void Reset();

protected:
    void OnTriggerEnter(Engine::Collider& i_Other) override;
    void OnTriggerStay(Engine::Collider& i_Other) override;
    void OnTriggerExit(Engine::Collider& i_Other) override;

private:
    bool IsChecked(const Engine::GameObject& i_Object) const;
    void Enter(Engine::Collider& i_Other);
};
} // namespace KestruneSDKSlim
