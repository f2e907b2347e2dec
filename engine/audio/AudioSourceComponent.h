#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Engine
{
// An audio source placed in the scene. It stops when its object is disabled, as a scene sound
// should; playing it is the owner's business.
class AudioSourceComponent : public Component
{
public:
    AudioSource& Source() { return m_Source; }

protected:
    void OnDisable() override { m_Source.Stop(); }

private:
    AudioSource m_Source;
};
} // namespace Engine
