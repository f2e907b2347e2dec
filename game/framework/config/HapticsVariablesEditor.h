#pragma once

#include "game/framework/config/ConfigChecks.h"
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
    // Each game event plays its configured pattern through the gate.
    void PlayKick() { PlayHaptic(m_Kick); }
    void PlayActiveKick() { PlayHaptic(m_ActiveKick); }
    void PlayKillOther() { PlayHaptic(m_KillOther); }
    void PlayShoot() { PlayHaptic(m_Shoot); }
    void PlayLevelWin() { PlayHaptic(m_LevelWin); }
    void PlayLevelFail() { PlayHaptic(m_LevelFail); }
    // The light turning red, felt as well as seen and heard.
    void PlayRedLight() { PlayHaptic(m_RedLight); }

    // Drops the request while the gate is closed; otherwise plays it through the registry's haptic
    // manager and closes the gate for m_DelayBetweenHaptics seconds of real time.
    void PlayHaptic(HapticTypes i_Type);
    bool IsHapticReady();

    template <typename V> void Visit(V& i_V)
    {
        HapticsVariablesEditorBase::Visit(i_V);
        i_V.Optional("m_Kick", m_Kick);
        i_V.Optional("m_ActiveKick", m_ActiveKick);
        i_V.Optional("m_KillOther", m_KillOther);
        i_V.Optional("m_Shoot", m_Shoot);
        i_V.Optional("m_LevelWin", m_LevelWin);
        i_V.Optional("m_LevelFail", m_LevelFail);
        i_V.Optional("m_DelayBetweenHaptics", m_DelayBetweenHaptics, k_CheckSeconds);
        i_V.Optional("m_RedLight", m_RedLight);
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
    // Two firm pulses: unlike any single tap of the other events.
    HapticTypes m_RedLight = HapticTypes::Warning;
    // Run-time state, not a setting: not in the file, open at the start of every run. The gate
    // reopens by time stamp rather than a delayed call, so no game reset can leave it shut.
    bool m_IsHapticReady = true;
    double m_ReopensAt = 0.0;
};
} // namespace KestruneSDKSlim
