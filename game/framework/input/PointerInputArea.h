#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace KestruneSDKSlim
{
// Reports the engine pointer's press and release to the input manager, as the HUD's full-screen
// input area does, so that any pointer source (window, test, autoplay) steers the game.
class PointerInputArea : public Engine::Component
{
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken m_PressToken;
    Engine::EventToken m_ReleaseToken;
};
} // namespace KestruneSDKSlim
