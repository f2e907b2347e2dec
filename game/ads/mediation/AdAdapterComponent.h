#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace KestruneSDKSlim
{
// Base of the adapters' ad components. What an ad reports reaches the game through the main-thread
// dispatcher, in a later frame, and is dropped when the component is gone by then.
class AdAdapterComponent : public Engine::Component
{
protected:
    // Main thread. Runs i_Action in the dispatcher's next update.
    void Post(std::function<void()> i_Action);
    // Main thread. Runs i_Action once i_DelaySeconds of game time have passed.
    void PostDelayed(std::function<void()> i_Action, float i_DelaySeconds);

    // A record for simulated events when no request has given one: it carries the listeners of the
    // ads manager's global record of its kind.
    template <typename Record>
    static void EnsureRecord(std::shared_ptr<Record>& io_Record, const Record& i_GlobalRecord)
    {
        if (io_Record)
            return;
        io_Record = std::make_shared<Record>();
        io_Record->InjectCallBacks(i_GlobalRecord, true);
    }

private:
    std::function<void()> Guarded(std::function<void()> i_Action);
};
} // namespace KestruneSDKSlim
