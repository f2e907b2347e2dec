#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace KestruneSDKSlim
{
// Tells each light change without its colour: a rising chime at green, a low buzz and a double
// vibration at red, through the sound manager (its effects mute holds) and the haptic gate (the
// vibration setting and the gap between haptics hold). Only while a level is being played: the
// cycle that runs on behind a level's end screen stays quiet.
class LightSignals : public Engine::Component
{
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void onStateChanged(bool i_IsRed);

    Engine::EventToken m_StateToken;
};
} // namespace KestruneSDKSlim
