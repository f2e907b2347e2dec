/*
 * Turns enter and exit contacts into one delayed signal. Leaving starts a timer, entering again
 * kills it, and if it runs out onTrigger latches the state until the next enable. Despite its
 * name, m_IsExit is true while in contact.
 */
#include "game/gameplay/triggers/GroundTrigger.h"

#include "engine/tween/TweenManager.h"
#include "game/framework/config/GameConfig.h"

namespace KestruneSDKSlim
{
void GroundTrigger::OnEnable()
{
    m_IsExit = false;
    m_IsTriggered = false;
}

void GroundTrigger::OnDisable()
{
    // A pooled object must not be signalled after it went back.
    m_PendingSignal.Kill();
}

void GroundTrigger::OnDestroy()
{
    m_PendingSignal.Kill();
}

void GroundTrigger::OnTriggerEnter(Engine::Collider&)
{
    if (m_IsExit || m_IsTriggered)
        return;
    m_IsExit = true;
    m_PendingSignal.Kill();
}

void GroundTrigger::OnTriggerExit(Engine::Collider&)
{
    // An exit counts only after a recorded entry, so one arriving straight after enabling starts
    // no timer.
    if (!m_IsExit || m_IsTriggered)
        return;
    m_IsExit = false;
    m_PendingSignal.Kill();
    const float delay = GameConfig::Instance()->GamePlay.FallTriggeActivationDuration;
    m_PendingSignal = Engine::TweenManager::Default().DelayedCall(
        delay, [this] { onTrigger(); }, false);
}

void GroundTrigger::onTrigger()
{
    m_IsTriggered = true;
    if (OnTrigger)
        OnTrigger();
}
} // namespace KestruneSDKSlim
