#pragma once

#include "game/framework/haptics/HapticTypes.h"

namespace KestruneSDKSlim
{
class HapticsVariablesEditorBase
{
public:
    template <typename V> void Visit(V&) {}
};

// Which pattern plays for each game event, and the gate that spaces haptics apart.
class HapticsVariablesEditor : public HapticsVariablesEditorBase
{
public:
    // The gate operations (PlayHaptic and the per-event PlayKick ... PlayLevelFail) belong here,
    // defined in HapticsVariablesEditor.cpp; they work on the private fields below.

    bool IsHapticReady() const { return m_IsHapticReady; }

    template <typename V> void Visit(V& i_V)
    {
        HapticsVariablesEditorBase::Visit(i_V);
        i_V.Optional("m_Kick", m_Kick);
        i_V.Optional("m_ActiveKick", m_ActiveKick);
        i_V.Optional("m_KillOther", m_KillOther);
        i_V.Optional("m_Shoot", m_Shoot);
        i_V.Optional("m_LevelWin", m_LevelWin);
        i_V.Optional("m_LevelFail", m_LevelFail);
        i_V.Optional("m_DelayBetweenHaptics", m_DelayBetweenHaptics);
    }

private:
    HapticTypes m_Kick = HapticTypes::Selection;
    HapticTypes m_ActiveKick = HapticTypes::Selection;
    HapticTypes m_KillOther = HapticTypes::Selection;
    HapticTypes m_Shoot = HapticTypes::Selection;
    HapticTypes m_LevelWin = HapticTypes::Success;
    HapticTypes m_LevelFail = HapticTypes::LightImpact;
    // Seconds, on an unscaled clock.
    float m_DelayBetweenHaptics = 0.1f;
    // Run-time state, not a setting: not in the file, open at the start of every run.
    bool m_IsHapticReady = true;
};
} // namespace KestruneSDKSlim
