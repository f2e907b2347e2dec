/*
 * Makes sounds from arithmetic: generators return float samples, shaping functions edit them in
 * place, the mixers add them together and MakeClip turns the result into a clip. Lengths in
 * seconds become sample counts through FramesFor, so buffers of equal length and rate line up.
 * Nothing is kept between calls, and the filters start from silence each time. Mixing does not
 * limit values, so a sum may leave [-1, 1] until Normalize or Scale brings it back.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Assert.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Synth
{
namespace
{
constexpr double k_TwoPi = 2.0 * std::numbers::pi;
constexpr float k_TailFade = 0.004f;

// The share of the gap to the input that a one-pole filter closes per sample: near 0 for a low
// cutoff, nearing 1 for a high one.
float OnePoleCoefficient(float i_Cutoff, int i_SampleRate)
{
    return static_cast<float>(1.0 - std::exp(-k_TwoPi * i_Cutoff / i_SampleRate));
}
} // namespace

size_t FramesFor(float i_Seconds, int i_SampleRate)
{
    KS_ASSERT(i_SampleRate > 0, "sounds are made at a positive sample rate");
    if (!(i_Seconds > 0.0f))
        return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(i_Seconds) * i_SampleRate));
}

float Wave(eWaveform i_Waveform, double i_Phase)
{
    const double p = i_Phase - std::floor(i_Phase);
    switch (i_Waveform)
    {
    case eWaveform::Sine:
        return static_cast<float>(std::sin(k_TwoPi * p));
    case eWaveform::Square:
        return p < 0.5 ? 1.0f : -1.0f;
    case eWaveform::Saw:
        return static_cast<float>(2.0 * p - 1.0);
    case eWaveform::Triangle:
    {
        // The shift makes the triangle start at 0 and rise, like the sine: phases 0, 0.25, 0.5 and
        // 0.75 give 0, 1, 0 and -1.
        const double shifted = p + 0.75 - std::floor(p + 0.75);
        return static_cast<float>(4.0 * std::fabs(shifted - 0.5) - 1.0);
    }
    }
    KS_ASSERT(false, "every waveform has a shape");
    return 0.0f;
}

float NoteFrequency(int i_MidiNote)
{
    // Twelve semitones double the frequency: note 69 is 440 Hz, 81 is 880 and 57 is 220.
    return static_cast<float>(440.0 * std::exp2((i_MidiNote - 69) / 12.0));
}

std::vector<float> Silence(float i_Seconds, int i_SampleRate)
{
    return std::vector<float>(FramesFor(i_Seconds, i_SampleRate), 0.0f);
}

std::vector<float> Tone(eWaveform i_Waveform, float i_Frequency, float i_Seconds, int i_SampleRate)
{
    return Sweep(i_Waveform, i_Frequency, i_Frequency, i_Seconds, eSweepCurve::Linear, i_SampleRate);
}

std::vector<float> Sweep(eWaveform i_Waveform, float i_From, float i_To, float i_Seconds, eSweepCurve i_Curve,
                         int i_SampleRate)
{
    KS_ASSERT(i_From >= 0.0f && i_To >= 0.0f, "a sweep runs between frequencies of zero or more");
    std::vector<float> samples(FramesFor(i_Seconds, i_SampleRate));
    const double count = static_cast<double>(samples.size());
    // A ratio needs both ends above zero, so a sweep touching 0 Hz falls back to linear. From 220
    // to 880 Hz the midpoint is 440 exponentially and 550 linearly.
    const bool exponential = i_Curve == eSweepCurve::Exponential && i_From > 0.0f && i_To > 0.0f;
    const double ratio = exponential ? std::log(static_cast<double>(i_To) / i_From) : 0.0;
    double phase = 0.0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = Wave(i_Waveform, phase);
        const double t = static_cast<double>(i) / count;
        const double frequency = exponential ? i_From * std::exp(ratio * t) : i_From + (i_To - i_From) * t;
        // The phase is accumulated rather than computed from the time, so a changing frequency
        // bends the wave without jumps.
        phase += frequency / i_SampleRate;
        phase -= std::floor(phase); // keeps precision over long tones
    }
    return samples;
}

std::vector<float> Noise(float i_Seconds, uint64_t i_Seed, int i_SampleRate)
{
    std::vector<float> samples(FramesFor(i_Seconds, i_SampleRate));
    Random random(i_Seed);
    for (float& sample : samples)
        sample = random.Range(-1.0f, 1.0f);
    return samples;
}

void ApplyAdsr(std::span<float> io_Samples, const Adsr& i_Envelope, int i_SampleRate)
{
    const auto rate = static_cast<float>(i_SampleRate);
    const float attack = std::max(i_Envelope.Attack, 0.0f);
    const float decay = std::max(i_Envelope.Decay, 0.0f);
    const float release = std::max(i_Envelope.Release, 0.0f);
    const auto level = [&](float i_Time)
    {
        // A zero attack or decay is never divided by, as its branch is not entered. With Sustain
        // 0.5, the gain halfway through the decay is 0.75.
        if (i_Time < attack)
            return i_Time / attack;
        if (i_Time < attack + decay)
            return 1.0f + (i_Envelope.Sustain - 1.0f) * (i_Time - attack) / decay;
        return i_Envelope.Sustain;
    };
    const float length = static_cast<float>(io_Samples.size()) / rate;
    const float releaseStart = std::max(length - release, 0.0f);
    // The release fades from the level reached when it starts, even mid-attack. With a 0.1 s
    // attack, a 0.2 s release and a 0.25 s sound, it starts at 0.05 s from 0.5.
    const float releaseLevel = level(releaseStart);
    for (size_t i = 0; i < io_Samples.size(); ++i)
    {
        const float time = static_cast<float>(i) / rate;
        const float gain = time < releaseStart
                               ? level(time)
                               : releaseLevel * std::max(0.0f, 1.0f - (time - releaseStart) / release);
        io_Samples[i] *= gain;
    }
}

void ApplyExpDecay(std::span<float> io_Samples, float i_TimeConstant, float i_Attack, int i_SampleRate)
{
    KS_ASSERT(i_TimeConstant > 0.0f, "a decay takes a positive time");
    const auto rate = static_cast<float>(i_SampleRate);
    for (size_t i = 0; i < io_Samples.size(); ++i)
    {
        const float time = static_cast<float>(i) / rate;
        float gain = std::exp(-time / i_TimeConstant);
        if (time < i_Attack)
            gain *= time / i_Attack;
        io_Samples[i] *= gain;
    }
    // The exponential does not arrive at zero by itself, so a short fade ends it without a click;
    // at 44100 Hz that is 176 samples.
    ApplyFades(io_Samples, 0.0f, k_TailFade, i_SampleRate);
}

void ApplyFades(std::span<float> io_Samples, float i_FadeIn, float i_FadeOut, int i_SampleRate)
{
    const size_t count = io_Samples.size();
    // Both lengths are capped at the buffer; where the fades overlap, their gains multiply.
    const size_t in = std::min(FramesFor(i_FadeIn, i_SampleRate), count);
    const size_t out = std::min(FramesFor(i_FadeOut, i_SampleRate), count);
    for (size_t i = 0; i < in; ++i)
        io_Samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    // The very last sample reaches zero.
    for (size_t i = 0; i < out; ++i)
        io_Samples[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void LowPass(std::span<float> io_Samples, float i_Cutoff, int i_SampleRate)
{
    const float a = OnePoleCoefficient(i_Cutoff, i_SampleRate);
    float state = 0.0f;
    for (float& sample : io_Samples)
    {
        // With a at 0.5, a steady input of 1 comes out as 0.5, 0.75, 0.875; the high-pass leaves
        // the remainder, 0.5, 0.25, 0.125.
        state += a * (sample - state);
        sample = state;
    }
}

void HighPass(std::span<float> io_Samples, float i_Cutoff, int i_SampleRate)
{
    const float a = OnePoleCoefficient(i_Cutoff, i_SampleRate);
    float state = 0.0f;
    for (float& sample : io_Samples)
    {
        state += a * (sample - state);
        sample -= state;
    }
}

void LowPassSweep(std::span<float> io_Samples, float i_From, float i_To, int i_SampleRate)
{
    KS_ASSERT(i_From > 0.0f && i_To > 0.0f, "a filter sweep runs between positive cutoffs");
    const double ratio = std::log(static_cast<double>(i_To) / i_From);
    const double count = static_cast<double>(io_Samples.size());
    float state = 0.0f;
    for (size_t i = 0; i < io_Samples.size(); ++i)
    {
        // The cutoff moves by equal ratios, so from 200 to 3200 Hz it is 800 halfway.
        const auto cutoff = static_cast<float>(i_From * std::exp(ratio * static_cast<double>(i) / count));
        state += OnePoleCoefficient(cutoff, i_SampleRate) * (io_Samples[i] - state);
        io_Samples[i] = state;
    }
}

void Scale(std::span<float> io_Samples, float i_Gain)
{
    for (float& sample : io_Samples)
        sample *= i_Gain;
}

void Mix(std::vector<float>& io_Into, std::span<const float> i_Source, float i_Gain, size_t i_Offset)
{
    // Grows the target before writing, with silence in any gap before i_Offset. i_Source must not
    // view io_Into, whose storage may move here.
    if (io_Into.size() < i_Offset + i_Source.size())
        io_Into.resize(i_Offset + i_Source.size(), 0.0f);
    for (size_t i = 0; i < i_Source.size(); ++i)
        io_Into[i_Offset + i] += i_Source[i] * i_Gain;
}

void MixWrapped(std::span<float> io_Loop, std::span<const float> i_Source, float i_Gain, size_t i_Offset)
{
    KS_CHECK(!io_Loop.empty(), "mixing into an empty loop would write past it");
    // In a loop of 4, an offset of 6 starts at 2 and three samples land on 2, 3 and 0, so a tail
    // past the end sounds at the loop's beginning.
    size_t at = i_Offset % io_Loop.size();
    for (float sample : i_Source)
    {
        io_Loop[at] += sample * i_Gain;
        if (++at == io_Loop.size())
            at = 0;
    }
}

void Normalize(std::span<float> io_Samples, float i_Peak)
{
    float peak = 0.0f;
    for (float sample : io_Samples)
        peak = std::max(peak, std::fabs(sample));
    // Silence has no peak to scale and stays as it is. Quiet sounds are raised too: a peak of 0.5
    // brought to 0.8 takes a gain of 1.6.
    if (peak > 0.0f)
        Scale(io_Samples, i_Peak / peak);
}

std::shared_ptr<AudioClip> MakeClip(std::string i_Name, std::vector<float> i_Samples, int i_SampleRate)
{
    return AudioClip::Create(std::move(i_Name), std::move(i_Samples), i_SampleRate, 1);
}
} // namespace Engine::Synth
