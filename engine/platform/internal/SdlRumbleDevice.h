#pragma once

#include "engine/platform/RumbleDevice.h"

struct _SDL_GameController;

namespace Engine
{
// Rumble through the first attached game controller that has motors. Needs no window: only
// SDL's game-controller subsystem, which this object initialises and shuts down. When that
// fails, or no such controller is attached, every rumble reports false.
class SdlRumbleDevice : public RumbleDevice
{
public:
    SdlRumbleDevice();
    ~SdlRumbleDevice() override;
    SdlRumbleDevice(const SdlRumbleDevice&) = delete;
    SdlRumbleDevice& operator=(const SdlRumbleDevice&) = delete;

    bool IsInitialised() const { return m_Initialised; }
    bool Rumble(float i_Low, float i_High, float i_Seconds) override;

private:
    // Looks for a controller again after none was found or the last one was unplugged.
    bool FindController();

    bool m_Initialised = false;
    _SDL_GameController* m_Controller = nullptr;
};
} // namespace Engine
