#pragma once

#include "engine/core/Component.h"

namespace Engine
{
// A particle effect as data: the renderer of a later step emits and draws the particles; logic
// places it, starts and stops it, and reads whether it plays. A play that does not loop ends by
// itself after Duration seconds of game time.
class ParticleSystem : public Component
{
public:
    float Duration = 1.0f;
    bool Loop = false;

    // Restarts the effect from its beginning.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_IsPlaying; }
    // Plays started since the object was made.
    int PlayCount() const { return m_PlayCount; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    bool m_IsPlaying = false;
    float m_Elapsed = 0.0f;
    int m_PlayCount = 0;
};
} // namespace Engine
