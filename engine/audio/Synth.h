#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
class AudioClip;

// Building blocks for sounds made in code: mono float buffers at a given rate, shaped in place.
// Everything is deterministic, noise included (it takes a seed).
namespace Synth
{
inline constexpr int k_SampleRate = 44100;

enum class eWaveform
{
    Sine,
    Square,
    Saw,
    Triangle,
};

enum class eSweepCurve
{
    Linear,
    Exponential, // equal musical intervals per unit of time
};

// Times in seconds; Sustain is a level in [0, 1].
struct Adsr
{
    float Attack = 0.005f;
    float Decay = 0.05f;
    float Sustain = 0.7f;
    float Release = 0.05f;
};

size_t FramesFor(float i_Seconds, int i_SampleRate = k_SampleRate);
// One cycle of a waveform in [-1, 1]; i_Phase in cycles, any value. Every shape starts at 0
// and rises, except the square and the saw, which jump.
float Wave(eWaveform i_Waveform, double i_Phase);
// A frequency in Hz from a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(int i_MidiNote);

std::vector<float> Silence(float i_Seconds, int i_SampleRate = k_SampleRate);
std::vector<float> Tone(eWaveform i_Waveform, float i_Frequency, float i_Seconds,
                        int i_SampleRate = k_SampleRate);
// A tone gliding from one frequency to another over its length, without phase jumps.
std::vector<float> Sweep(eWaveform i_Waveform, float i_From, float i_To, float i_Seconds,
                         eSweepCurve i_Curve = eSweepCurve::Exponential, int i_SampleRate = k_SampleRate);
// White noise in [-1, 1]; the same seed gives the same samples.
std::vector<float> Noise(float i_Seconds, uint64_t i_Seed, int i_SampleRate = k_SampleRate);

// Attack, decay and sustain from the start; the release takes the buffer's last Release seconds.
void ApplyAdsr(std::span<float> io_Samples, const Adsr& i_Envelope, int i_SampleRate = k_SampleRate);
// A short linear attack, then exp(-t / i_TimeConstant); the last few milliseconds ramp to
// exactly zero so the end of the buffer does not click.
void ApplyExpDecay(std::span<float> io_Samples, float i_TimeConstant, float i_Attack = 0.002f,
                   int i_SampleRate = k_SampleRate);
// Linear fades at either end.
void ApplyFades(std::span<float> io_Samples, float i_FadeIn, float i_FadeOut,
                int i_SampleRate = k_SampleRate);

// One-pole filters (6 dB per octave).
void LowPass(std::span<float> io_Samples, float i_Cutoff, int i_SampleRate = k_SampleRate);
void HighPass(std::span<float> io_Samples, float i_Cutoff, int i_SampleRate = k_SampleRate);
// A low-pass whose cutoff glides exponentially across the buffer (whooshes, filter opens).
void LowPassSweep(std::span<float> io_Samples, float i_From, float i_To, int i_SampleRate = k_SampleRate);

void Scale(std::span<float> io_Samples, float i_Gain);
// Adds i_Source * i_Gain into io_Into starting at i_Offset samples, growing io_Into as needed.
void Mix(std::vector<float>& io_Into, std::span<const float> i_Source, float i_Gain = 1.0f,
         size_t i_Offset = 0);
// The same into a loop of fixed length: whatever runs past the end continues at the start, so
// a tail crossing the seam is heard when the loop comes round.
void MixWrapped(std::span<float> io_Loop, std::span<const float> i_Source, float i_Gain = 1.0f,
                size_t i_Offset = 0);
// Scales so the largest magnitude is i_Peak; silence stays silence.
void Normalize(std::span<float> io_Samples, float i_Peak = 0.9f);

std::shared_ptr<AudioClip> MakeClip(std::string i_Name, std::vector<float> i_Samples,
                                    int i_SampleRate = k_SampleRate);
} // namespace Synth
} // namespace Engine
