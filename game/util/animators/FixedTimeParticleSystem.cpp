/*
 * Advances a particle effect by the fixed step while the playing flag is set.
 */
#include "game/util/animators/FixedTimeParticleSystem.h"

#include "engine/core/Time.h"
#include "game/util/animators/SteppedParticleEffect.h"

namespace KestruneSDKSlim
{
void FixedTimeParticleSystem::Play()
{
    // A restart with zero seconds rewinds to time 0 without advancing; the first physics step then
    // adds time.
    if (ps != nullptr)
        ps->Simulate(0.0f, true, true);
    playing = true;
}

void FixedTimeParticleSystem::FixedUpdate()
{
    if (playing && ps != nullptr)
        ps->Simulate(Engine::Time::FixedDeltaTime(), true, false);
}
} // namespace KestruneSDKSlim
