#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Engine
{
// An audio source placed in the scene. It stops when its object is disabled, as a scene sound
// should; otherwise playing it is the owner's business.
class AudioSourceComponent : public Component
{
public:
    AudioSource& Source() { return m_Source; }
    // Starts the source whenever its object is enabled (a scene's music), as set in the scene.
    bool PlayOnEnable = false;

protected:
    void OnEnable() override
    {
        if (PlayOnEnable)
            m_Source.Play();
    }
    void OnDisable() override { m_Source.Stop(); }

private:
    AudioSource m_Source;
};
} // namespace Engine
