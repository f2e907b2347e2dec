/*
 * Each setter returns early when nothing changes, and otherwise stores the new value before
 * telling the scene manager, which can then read it from the component. Before attachment there is
 * no object to reach the manager through, so the setters only store; the two getters need an
 * attached object.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneManager.h"

namespace Engine
{
Transform& Component::GetTransform() const
{
    return m_GameObject->GetTransform();
}

SceneManager& Component::GetSceneManager() const
{
    return m_GameObject->GetSceneManager();
}

void Component::SetEnabled(bool i_Enabled)
{
    if (m_Enabled == i_Enabled)
        return;
    m_Enabled = i_Enabled;
    if (m_GameObject)
        GetSceneManager().OnComponentEnabledChanged(*this);
}

void Component::PauseFrameHook(eFrameHook i_Hook, bool i_Paused)
{
    const uint8_t bit = PhaseBit(static_cast<int>(i_Hook));
    // Pausing Update (bit 2) and then LateUpdate (bit 4) gives 6; resuming Update leaves 4.
    const uint8_t paused =
        i_Paused ? static_cast<uint8_t>(m_PausedPhases | bit) : static_cast<uint8_t>(m_PausedPhases & ~bit);
    if (paused == m_PausedPhases)
        return;
    m_PausedPhases = paused;
    if (m_GameObject)
        GetSceneManager().OnSkippedPhasesChanged(*this);
}

void Component::SetExecutionOrder(int i_Order)
{
    if (m_ExecutionOrder == i_Order)
        return;
    m_ExecutionOrder = i_Order;
    if (m_GameObject)
        GetSceneManager().OnExecutionOrderChanged(*this);
}
} // namespace Engine
