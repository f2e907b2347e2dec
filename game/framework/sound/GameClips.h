#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace KestruneSDKSlim
{
// Every sound of the game, synthesised at start-up: no audio files ship. The same clips come
// out on every run and every machine.
struct GameClips
{
    using Clip = std::shared_ptr<Engine::AudioClip>;

    static constexpr int k_KilledCount = 3;
    static constexpr int k_KickCount = 3;
    static constexpr int k_ActiveKickCount = 2;

    Clip Shoot;                   // a guard's shot: a sharp crack over a low thump
    std::vector<Clip> Killed;     // a character hit and knocked out, three voices
    std::vector<Clip> Kick;       // a kick received, three dull thuds
    std::vector<Clip> ActiveKick; // the player's kick: a whoosh and a snappy impact, two takes
    Clip Complete;                // level complete: a rising major arpeggio
    Clip GreenLight;              // the light turns green: two clear notes, rising
    Clip RedLight;                // the light turns red: a low, rough buzz
    Clip UIClick;                 // a button's tick
    Clip Music;                   // a cheerful loop whose end joins its start without a click

    static GameClips Build();
};
} // namespace KestruneSDKSlim
