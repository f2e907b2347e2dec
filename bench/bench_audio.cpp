#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "game/framework/sound/GameClips.h"

#include <benchmark/benchmark.h>

// Start-up cost of synthesising every game sound; the goal is well under 100 ms in release.
static void BM_BuildGameClips(benchmark::State& state)
{
    for (auto _ : state)
    {
        KestruneSDKSlim::GameClips clips = KestruneSDKSlim::GameClips::Build();
        benchmark::DoNotOptimize(clips.Music.get());
    }
    state.SetLabel("all clips, one build per iteration");
}
BENCHMARK(BM_BuildGameClips)->Unit(benchmark::kMillisecond);

// One headless frame of audio (1/60 s) with the music and a number of one-shots sounding.
static void BM_LoopbackFrame(benchmark::State& state)
{
    Engine::AudioSystem system(Engine::AudioSystemSettings{Engine::eAudioDevicePreference::Loopback});
    const KestruneSDKSlim::GameClips clips = KestruneSDKSlim::GameClips::Build();
    Engine::AudioSource music;
    music.SetClip(clips.Music);
    music.SetLoop(true);
    music.Play();
    Engine::AudioSource effects;
    const auto oneShots = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        while (effects.PlayingOneShots() < oneShots)
            effects.PlayOneShot(clips.Music, 0.5f); // long enough to keep sounding
        state.ResumeTiming();
        system.Update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LoopbackFrame)
    ->Arg(0)
    ->Arg(4)
    ->Arg(Engine::AudioSource::k_OneShotVoices)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
