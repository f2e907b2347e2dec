/*
 * Playback is a flag, a start time and a counter; the flag stays set after a timed play runs out.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

namespace Engine
{
void ParticleSystem::Play()
{
    m_IsPlaying = true;
    m_StartedAt = Time::GameTime();
    ++m_PlayCount;
}

void ParticleSystem::Stop()
{
    m_IsPlaying = false;
}

bool ParticleSystem::IsPlaying() const
{
    return m_IsPlaying && (Loop || Time::GameTime() - m_StartedAt < static_cast<double>(Duration));
}
} // namespace Engine
