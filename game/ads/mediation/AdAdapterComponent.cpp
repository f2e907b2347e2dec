/*
 * Hands an adapter's reports to the main-thread dispatcher, each wrapped in a check that the
 * component still exists.
 */
#include "game/ads/mediation/AdAdapterComponent.h"

#include "engine/core/Object.h"
#include "game/ads/dispatch/MainThreadDispatcher.h"

#include <utility>

namespace KestruneSDKSlim
{
// The handle is tested when the action runs, not when it is queued: a component destroyed during a
// 2 s delay has its action dropped. That is what lets an action refer to its component.
std::function<void()> AdAdapterComponent::Guarded(std::function<void()> i_Action)
{
    return [self = Engine::Handle<AdAdapterComponent>(this), action = std::move(i_Action)]
    {
        if (self.Get())
            action();
    };
}

void AdAdapterComponent::Post(std::function<void()> i_Action)
{
    // No dispatcher: the scene is going, and so is anyone to tell.
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::FindInstance())
        dispatcher->Enqueue(Guarded(std::move(i_Action)));
}

void AdAdapterComponent::PostDelayed(std::function<void()> i_Action, float i_DelaySeconds)
{
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::FindInstance())
        dispatcher->Enqueue(Guarded(std::move(i_Action)), i_DelaySeconds);
}
} // namespace KestruneSDKSlim
