/*
 * Synthesizes the game's sound effects and its music loop in code instead of loading recordings.
 * Build calls the builders one after another; each shapes tones and noise with filters and
 * envelopes, mixes the layers into one sample buffer and passes it to Finish, which sets the level
 * and wraps it as a named clip. Sounds with several variants share one builder, fed from a table
 * of voices in Build. Noise seeds are constants in the code, and separate layers use different
 * ones so that they do not repeat the same noise.
 */
#include "game/framework/sound/GameClips.h"

#include "engine/audio/Synth.h"

#include <cmath>
#include <numbers>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
using namespace Engine::Synth;
using Samples = std::vector<float>;

// Takes and returns the samples by value, so an envelope can be applied inside a Mix call;
// i_Attack is a short rise in seconds that softens the onset.
Samples Decaying(Samples i_Samples, float i_TimeConstant, float i_Attack = 0.002f)
{
    ApplyExpDecay(i_Samples, i_TimeConstant, i_Attack);
    return i_Samples;
}

// A cutoff of 0 skips that filter: (1500, 0) keeps only the highs, (0, 700) only the lows.
Samples FilteredNoise(float i_Seconds, uint64_t i_Seed, float i_HighPass, float i_LowPass)
{
    Samples noise = Noise(i_Seconds, i_Seed);
    if (i_HighPass > 0.0f)
        HighPass(noise, i_HighPass);
    if (i_LowPass > 0.0f)
        LowPass(noise, i_LowPass);
    return noise;
}

// A falling sine: the body of every thump and kick drum.
Samples Thump(float i_From, float i_To, float i_Seconds, float i_TimeConstant)
{
    return Decaying(Sweep(eWaveform::Sine, i_From, i_To, i_Seconds), i_TimeConstant, 0.001f);
}

GameClips::Clip Finish(const std::string& i_Name, Samples i_Samples, float i_Peak)
{
    Normalize(i_Samples, i_Peak);
    return MakeClip(i_Name, std::move(i_Samples));
}

// Three layers starting together: a high crack that dies fastest, a low noise body and a falling
// thump that lasts longest. The buffer starts empty, so this relies on Mix growing its target.
GameClips::Clip BuildShoot()
{
    Samples body = FilteredNoise(0.45f, 102, 0.0f, 700.0f);
    // A second pass at the same cutoff makes the roll-off steeper.
    LowPass(body, 700.0f);
    Samples shot;
    Mix(shot, Decaying(FilteredNoise(0.45f, 101, 1500.0f, 0.0f), 0.02f, 0.0005f), 0.9f);
    Mix(shot, Decaying(std::move(body), 0.035f), 1.5f);
    Mix(shot, Thump(140.0f, 45.0f, 0.45f, 0.12f), 0.9f);
    return Finish("shoot", std::move(shot), 0.9f);
}

// Pitches and cutoff are in Hz. The rows in Build fill the fields by position, so reordering
// fields here means reordering those rows too.
struct GruntVoice
{
    eWaveform Waveform;
    float From, To;
    float Seconds;
    float Cutoff;
    float Roughness; // rate of the throat's flutter, Hz
    uint64_t Seed;
};

// A slap of noise, then a short voiced "oof": a buzzy tone falling in pitch, muffled and shaken.
GameClips::Clip BuildKilled(int i_Index, const GruntVoice& i_Voice)
{
    Samples grunt = Sweep(i_Voice.Waveform, i_Voice.From, i_Voice.To, i_Voice.Seconds);
    LowPass(grunt, i_Voice.Cutoff);
    // The second, wider pass steepens the muffling: a 1400 Hz cutoff is followed by one at 2100
    // Hz.
    LowPass(grunt, i_Voice.Cutoff * 1.5f);
    for (size_t i = 0; i < grunt.size(); ++i)
    {
        const double t = static_cast<double>(i) / k_SampleRate;
        // Swings the loudness between 0.65 and 1.35 times, Roughness times a second.
        grunt[i] *= static_cast<float>(1.0 + 0.35 * std::sin(2.0 * std::numbers::pi * i_Voice.Roughness * t));
    }
    // The release scales with the voice: 0.28 s of grunt fades over its last 0.126 s.
    ApplyAdsr(grunt, Adsr{0.015f, 0.08f, 0.6f, i_Voice.Seconds * 0.45f});

    Samples sound;
    Mix(sound, Decaying(FilteredNoise(0.08f, i_Voice.Seed, 200.0f, 2500.0f), 0.018f, 0.0005f), 1.0f);
    // The voice enters 12 ms after the slap, so the hit is heard first.
    Mix(sound, grunt, 0.9f, FramesFor(0.012f));
    return Finish("killed_" + std::to_string(i_Index + 1), std::move(sound), 0.85f);
}

// Also filled by position in Build; From and To are the thump's pitch in Hz, and NoiseCutoff
// limits the noise mixed over it.
struct ThudVoice
{
    float From, To;
    float Seconds;
    float TimeConstant;
    float NoiseCutoff;
    uint64_t Seed;
};

GameClips::Clip BuildKick(int i_Index, const ThudVoice& i_Voice)
{
    Samples thud = Thump(i_Voice.From, i_Voice.To, i_Voice.Seconds, i_Voice.TimeConstant);
    Mix(thud,
        Decaying(FilteredNoise(i_Voice.Seconds, i_Voice.Seed, 0.0f, i_Voice.NoiseCutoff), 0.025f, 0.001f),
        0.6f);
    LowPass(thud, 1200.0f);
    // The decay is cut off before it reaches zero: 0.22 s at a time constant of 0.06 s is under
    // four constants. The 4 ms fade-out brings the end to silence without a click.
    ApplyFades(thud, 0.0f, 0.004f);
    return Finish("kick_" + std::to_string(i_Index + 1), std::move(thud), 0.85f);
}

// Filled by position in Build. OpenFrom and OpenTo are the filter's cutoff at the start and end of
// the whoosh; a voice uses both Seed and Seed + 1.
struct WhooshVoice
{
    float WhooshSeconds;
    float OpenFrom, OpenTo;
    eWaveform ImpactWave;
    float ImpactFrom, ImpactTo;
    float ImpactDecay;
    uint64_t Seed;
};

// Air rushing past (noise whose filter opens), ending in a bright, short hit.
GameClips::Clip BuildActiveKick(int i_Index, const WhooshVoice& i_Voice)
{
    Samples whoosh = Noise(i_Voice.WhooshSeconds, i_Voice.Seed);
    HighPass(whoosh, 300.0f);
    LowPassSweep(whoosh, i_Voice.OpenFrom, i_Voice.OpenTo);
    // Attack and release together fill the whole length: 0.18 s swells for 0.126 s and falls for
    // 0.054 s.
    ApplyAdsr(whoosh, Adsr{i_Voice.WhooshSeconds * 0.7f, 0.0f, 1.0f, i_Voice.WhooshSeconds * 0.3f});

    Samples impact = Decaying(Sweep(i_Voice.ImpactWave, i_Voice.ImpactFrom, i_Voice.ImpactTo, 0.14f),
                              i_Voice.ImpactDecay, 0.0005f);
    LowPass(impact, 3500.0f);
    const Samples crack = Decaying(FilteredNoise(0.05f, i_Voice.Seed + 1, 2000.0f, 0.0f), 0.01f, 0.0003f);

    Samples sound;
    Mix(sound, whoosh, 0.7f);
    // The hit lands at 80% of the whoosh, just after its loudest point at 70%: 0.144 s into a 0.18
    // s whoosh, whose tail runs on under the impact.
    const size_t hit = FramesFor(i_Voice.WhooshSeconds * 0.8f);
    Mix(sound, impact, 1.0f, hit);
    Mix(sound, crack, 0.6f, hit);
    return Finish("active_kick_" + std::to_string(i_Index + 1), std::move(sound), 0.9f);
}

// A bell-like note: triangle with a quieter sine an octave up.
Samples Chime(int i_Note, float i_Seconds, float i_TimeConstant)
{
    const float frequency = NoteFrequency(i_Note);
    Samples note = Tone(eWaveform::Triangle, frequency, i_Seconds);
    Mix(note, Tone(eWaveform::Sine, frequency * 2.0f, i_Seconds), 0.35f);
    return Decaying(std::move(note), i_TimeConstant, 0.003f);
}

GameClips::Clip BuildComplete()
{
    // C5 E5 G5 C6, the top note held, then a soft E6 / G6 sparkle.
    constexpr int k_Notes[] = {72, 76, 79};
    Samples jingle;
    // Notes start 0.11 s apart, at 0, 0.11 and 0.22 s; the top note at 0.33 s keeps the step.
    // Being 0.3 s long, they ring into each other, and the top note ends the jingle at 0.93 s.
    for (size_t i = 0; i < std::size(k_Notes); ++i)
        Mix(jingle, Chime(k_Notes[i], 0.3f, 0.1f), 0.8f, FramesFor(0.11f * static_cast<float>(i)));
    Mix(jingle, Chime(84, 0.6f, 0.22f), 1.0f, FramesFor(0.33f));
    Mix(jingle, Chime(88, 0.3f, 0.1f), 0.3f, FramesFor(0.42f));
    Mix(jingle, Chime(91, 0.3f, 0.1f), 0.3f, FramesFor(0.47f));
    return Finish("complete", std::move(jingle), 0.85f);
}

// Green: two clear notes a fourth apart, the second higher: a bright "go".
GameClips::Clip BuildGreenLight()
{
    constexpr int k_Notes[] = {76, 81}; // E5, A5
    constexpr float k_Step = 0.16f;
    Samples chime;
    for (size_t i = 0; i < std::size(k_Notes); ++i)
    {
        const float frequency = NoteFrequency(k_Notes[i]);
        // The first note outlasts the 0.16 s step by 0.06 s, so the two overlap; the last is held
        // longer and, with its decay tied to its length, fades more slowly.
        const float seconds = i + 1 < std::size(k_Notes) ? 0.22f : 0.45f;
        Samples note = Tone(eWaveform::Sine, frequency, seconds);
        Mix(note, Tone(eWaveform::Sine, frequency * 2.0f, seconds), 0.2f);
        Mix(chime, Decaying(std::move(note), seconds * 0.4f, 0.004f), 1.0f,
            FramesFor(k_Step * static_cast<float>(i)));
    }
    return Finish("green_light", std::move(chime), 0.8f);
}

// Red: a low, rough buzzer, two saws a few hertz apart that beat against each other.
GameClips::Clip BuildRedLight()
{
    constexpr float k_Seconds = 0.42f;
    // 98 and 104 Hz beat six times a second; the 49 Hz square adds weight an octave below the
    // first saw.
    Samples buzz = Tone(eWaveform::Saw, 98.0f, k_Seconds);
    Mix(buzz, Tone(eWaveform::Saw, 104.0f, k_Seconds), 0.8f);
    Mix(buzz, Tone(eWaveform::Square, 49.0f, k_Seconds), 0.35f);
    LowPass(buzz, 900.0f);
    LowPass(buzz, 1300.0f);
    ApplyAdsr(buzz, Adsr{0.01f, 0.05f, 0.8f, 0.08f});
    ApplyFades(buzz, 0.0f, 0.004f);
    return Finish("red_light", std::move(buzz), 0.85f);
}

GameClips::Clip BuildUIClick()
{
    // Both layers die within a few milliseconds, so the 30 ms buffer is mostly tail and the click
    // stays dry.
    Samples tick = Decaying(Tone(eWaveform::Sine, 2800.0f, 0.03f), 0.004f, 0.0003f);
    Mix(tick, Decaying(FilteredNoise(0.03f, 201, 3000.0f, 0.0f), 0.002f, 0.0002f), 0.3f);
    return Finish("ui_click", std::move(tick), 0.6f);
}

// Two bars at 120 beats per minute, I-V-vi-IV in C major. Every note is mixed into the loop
// with wrapping, so the tails of the last beat sound again over the first: the seam is as smooth
// as any other moment of the loop.
GameClips::Clip BuildMusic()
{
    constexpr float k_Beat = 0.5f;
    constexpr int k_Beats = 8;
    constexpr float k_Eighth = k_Beat / 2.0f;
    // One chord covers two beats. Its numbers are note numbers in semitones, and Melody holds four
    // eighths, two for each beat.
    struct Chord
    {
        int Bass;
        int Triad[3];
        int Melody[4];
    };
    // Four chords of two beats each must match k_Beats, since the loop below indexes this table
    // with beat / 2.
    constexpr Chord k_Chords[] = {
        {48, {60, 64, 67}, {72, 76, 79, 76}}, // C
        {43, {59, 62, 67}, {71, 74, 79, 74}}, // G
        {45, {60, 64, 69}, {72, 76, 81, 76}}, // Am
        {41, {60, 65, 69}, {72, 77, 81, 84}}, // F, climbing back to the top
    };
    // Full length from the start, 8 beats of 0.5 s or 4 s, because MixWrapped folds at the
    // buffer's end and must not lengthen it. The last melody note starts at 3.75 s and lasts 0.3
    // s, so its final 0.05 s sounds at the loop's beginning.
    Samples loop(FramesFor(k_Beat * k_Beats), 0.0f);
    const auto at = [](float i_Seconds) { return FramesFor(i_Seconds); };

    // The drums are the same at each hit, so they are rendered once and mixed in repeatedly.
    const Samples kick = Thump(120.0f, 45.0f, 0.18f, 0.05f);
    Samples snare = Decaying(FilteredNoise(0.2f, 301, 1000.0f, 6000.0f), 0.05f, 0.001f);
    Samples hat = Decaying(FilteredNoise(0.05f, 302, 6000.0f, 0.0f), 0.012f, 0.0005f);

    for (int beat = 0; beat < k_Beats; ++beat)
    {
        const Chord& chord = k_Chords[beat / 2];
        const float start = k_Beat * static_cast<float>(beat);

        // Odd beats play the bass an octave (12 semitones) higher; the note stops at 0.45 s,
        // leaving a small gap before the next beat.
        Samples bass =
            Tone(eWaveform::Triangle, NoteFrequency(chord.Bass + (beat % 2 ? 12 : 0)), k_Beat * 0.9f);
        LowPass(bass, 800.0f);
        ApplyAdsr(bass, Adsr{0.005f, 0.1f, 0.6f, 0.08f});
        MixWrapped(loop, bass, 0.5f, at(start));

        for (int note : chord.Triad)
        {
            Samples stab = Tone(eWaveform::Square, NoteFrequency(note), 0.16f);
            LowPass(stab, 1800.0f);
            ApplyExpDecay(stab, 0.06f, 0.003f);
            // The chord sounds on the off-beat, between the bass notes; its gain is low because
            // three square waves add up.
            MixWrapped(loop, stab, 0.08f, at(start + k_Eighth));
        }

        for (int half = 0; half < 2; ++half)
        {
            // Beat 5 belongs to the third chord (5 / 2 = 2) and is its second beat, so it plays
            // entries 2 and 3, notes 81 and 76, at 2.5 s and 2.75 s.
            const int note = chord.Melody[(beat % 2) * 2 + half];
            MixWrapped(loop, Chime(note, 0.3f, 0.09f), 0.3f, at(start + k_Eighth * static_cast<float>(half)));
        }

        // Kick on the even beats, snare on the odd ones, with the hat between them on each
        // off-beat.
        if (beat % 2 == 0)
            MixWrapped(loop, kick, 0.7f, at(start));
        else
            MixWrapped(loop, snare, 0.25f, at(start));
        MixWrapped(loop, hat, 0.12f, at(start + k_Eighth));
    }
    return Finish("music", std::move(loop), 0.7f);
}
} // namespace

GameClips GameClips::Build()
{
    GameClips clips;
    clips.Shoot = BuildShoot();

    // Row order decides both the place in Killed and the name, from killed_1 on. When raising a
    // count, add a row as well: a missing one is zero-filled and gives a voice of no length. The
    // same holds for the two tables below.
    const GruntVoice grunts[k_KilledCount] = {
        {eWaveform::Saw, 210.0f, 120.0f, 0.28f, 1400.0f, 28.0f, 111},
        {eWaveform::Square, 330.0f, 190.0f, 0.2f, 1900.0f, 36.0f, 112},
        {eWaveform::Saw, 150.0f, 85.0f, 0.38f, 1000.0f, 22.0f, 113},
    };
    for (int i = 0; i < k_KilledCount; ++i)
        clips.Killed.push_back(BuildKilled(i, grunts[i]));

    const ThudVoice thuds[k_KickCount] = {
        {110.0f, 50.0f, 0.22f, 0.06f, 400.0f, 121},
        {90.0f, 40.0f, 0.27f, 0.075f, 300.0f, 122},
        {140.0f, 62.0f, 0.17f, 0.045f, 550.0f, 123},
    };
    for (int i = 0; i < k_KickCount; ++i)
        clips.Kick.push_back(BuildKick(i, thuds[i]));

    // Seeds go up in twos because each voice also takes Seed + 1 for its crack: 131 and 132, then
    // 133 and 134.
    const WhooshVoice whooshes[k_ActiveKickCount] = {
        {0.18f, 600.0f, 5000.0f, eWaveform::Triangle, 420.0f, 110.0f, 0.03f, 131},
        {0.12f, 1000.0f, 7000.0f, eWaveform::Square, 300.0f, 90.0f, 0.022f, 133},
    };
    for (int i = 0; i < k_ActiveKickCount; ++i)
        clips.ActiveKick.push_back(BuildActiveKick(i, whooshes[i]));

    clips.Complete = BuildComplete();
    clips.GreenLight = BuildGreenLight();
    clips.RedLight = BuildRedLight();
    clips.UIClick = BuildUIClick();
    clips.Music = BuildMusic();
    return clips;
}
} // namespace KestruneSDKSlim
