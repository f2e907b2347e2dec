/*
 * Silences the sources that are sounding now and later restores just those, carrying the list
 * between the two calls as handles, so a source destroyed meanwhile is skipped.
 */
#include "game/framework/sound/PlayingSourcesMuter.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/SceneManager.h"

namespace KestruneSDKSlim
{
void PlayingSourcesMuter::MutePlaying(const Engine::SceneManager& i_Scenes)
{
    m_Scratch.clear();
    i_Scenes.FindObjectsOfType<Engine::AudioSourceComponent>(m_Scratch);
    for (Engine::AudioSourceComponent* component : m_Scratch)
    {
        Engine::AudioSource& source = component->Source();
        const bool sounding = source.IsPlaying() || source.PlayingOneShots() > 0;
        // Skipping muted sources also keeps a repeated call from taking in what the first one
        // muted.
        if (!sounding || source.IsMuted())
            continue;
        source.SetMute(true);
        m_Muted.emplace_back(component);
    }
    m_Scratch.clear();
}

void PlayingSourcesMuter::UnmuteRemembered()
{
    for (const Engine::Handle<Engine::AudioSourceComponent>& handle : m_Muted)
        if (Engine::AudioSourceComponent* component = handle.Get())
            component->Source().SetMute(false);
    m_Muted.clear();
}
} // namespace KestruneSDKSlim
