/*
 * Spaces haptics apart with a flag and a reopening time, both on the unscaled clock.
 */
#include "game/framework/config/HapticsVariablesEditor.h"

#include "engine/core/Time.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"

namespace KestruneSDKSlim
{
bool HapticsVariablesEditor::IsHapticReady()
{
    if (!m_IsHapticReady && Engine::Time::UnscaledTime() >= m_ReopensAt)
        m_IsHapticReady = true;
    return m_IsHapticReady;
}

void HapticsVariablesEditor::PlayHaptic(HapticTypes i_Type)
{
    if (!IsHapticReady())
        return;
    // The gate closes before the manager is looked up, so a request that finds no manager still
    // uses up the delay. With a 0.1 s delay, a request accepted at 10.0 blocks one at 10.05 but
    // not one at 10.2.
    m_IsHapticReady = false;
    m_ReopensAt = Engine::Time::UnscaledTime() + m_DelayBetweenHaptics;
    if (Managers::IsInstanceNull())
        return;
    if (HapticManager* haptics = Managers::Instance()->HapticManager)
        haptics->Haptic(i_Type, false, true);
}
} // namespace KestruneSDKSlim
