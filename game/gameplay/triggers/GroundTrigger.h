#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace KestruneSDKSlim
{
// Signals, once per enable, that ground contact has been lost for FallTriggeActivationDuration
// seconds of game time; contact that comes back within that time cancels the signal.
class GroundTrigger : public Engine::Component
{
public:
    std::function<void()> OnTrigger;

    bool IsInContact() const { return m_IsExit; }
    bool IsTriggered() const { return m_IsTriggered; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& i_Other) override;
    void OnTriggerExit(Engine::Collider& i_Other) override;

private:
    void onTrigger();

    bool m_IsExit = false;
    bool m_IsTriggered = false;
    Engine::TweenHandle m_PendingSignal;
};
} // namespace KestruneSDKSlim
