#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace Engine
{
class AudioSourceComponent;
class SceneManager;
} // namespace Engine

namespace KestruneSDKSlim
{
// Silences the scene while something covers it (a full-screen ad): mutes every source that is
// sounding and not muted, and later unmutes exactly those, so a source the player muted stays
// muted. Main thread only.
class PlayingSourcesMuter
{
public:
    // Mutes the scene's sounding, unmuted sources and remembers them, with those already held.
    void MutePlaying(const Engine::SceneManager& i_Scenes);
    // Unmutes the remembered sources that still exist, and forgets them all.
    void UnmuteRemembered();
    size_t RememberedCount() const { return m_Muted.size(); }

private:
    std::vector<Engine::Handle<Engine::AudioSourceComponent>> m_Muted;
    std::vector<Engine::AudioSourceComponent*> m_Scratch;
};
} // namespace KestruneSDKSlim
