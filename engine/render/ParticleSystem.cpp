#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

namespace Engine
{
void ParticleSystem::Play()
{
    m_IsPlaying = true;
    m_Elapsed = 0.0f;
    ++m_PlayCount;
}

void ParticleSystem::Stop()
{
    m_IsPlaying = false;
    m_Elapsed = 0.0f;
}

void ParticleSystem::Update()
{
    if (!m_IsPlaying || Loop)
        return;
    m_Elapsed += Time::DeltaTime();
    if (m_Elapsed >= Duration)
        Stop();
}
} // namespace Engine
