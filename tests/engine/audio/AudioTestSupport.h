/*
 * Shared helpers that make test tones, pull audio out of a loopback system and measure it. A test
 * usually plays a SineClip, renders it with RenderLeft, and passes the result to ZeroCrossings or
 * ToneMagnitude.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"

#include "LogCapture.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace AudioTest
{
// The default amplitude of 0.5 lets two such clips overlap without exceeding full scale.
inline std::shared_ptr<Engine::AudioClip> SineClip(float i_Frequency, float i_Seconds,
                                                   float i_Amplitude = 0.5f)
{
    using namespace Engine::Synth;
    std::vector<float> samples = Tone(eWaveform::Sine, i_Frequency, i_Seconds);
    Scale(samples, i_Amplitude);
    return MakeClip("sine", std::move(samples));
}

// The left channel of i_Seconds of loopback output.
inline std::vector<float> RenderLeft(Engine::AudioSystem& i_System, float i_Seconds)
{
    // Rounding keeps a product that lands just below a whole number from losing a frame.
    const int frames = static_cast<int>(std::lround(i_Seconds * static_cast<float>(i_System.SampleRate())));
    const std::span<const float> mix = i_System.RenderLoopback(frames);
    std::vector<float> left;
    left.reserve(static_cast<size_t>(frames));
    for (size_t i = 0; i < mix.size(); i += Engine::AudioSystem::k_LoopbackChannels)
        left.push_back(mix[i]);
    return left;
}

// Zero counts as positive, and fewer than two samples give 0. A pure tone yields about two
// crossings per cycle.
inline int ZeroCrossings(std::span<const float> i_Samples)
{
    int count = 0;
    for (size_t i = 1; i < i_Samples.size(); ++i)
        if ((i_Samples[i - 1] < 0.0f) != (i_Samples[i] < 0.0f))
            ++count;
    return count;
}

// Amplitude of one frequency in the block (a single DFT bin).
inline float ToneMagnitude(std::span<const float> i_Samples, float i_Frequency, int i_SampleRate)
{
    double re = 0.0;
    double im = 0.0;
    const double step = 2.0 * std::numbers::pi * i_Frequency / i_SampleRate;
    for (size_t i = 0; i < i_Samples.size(); ++i)
    {
        re += i_Samples[i] * std::cos(step * static_cast<double>(i));
        im -= i_Samples[i] * std::sin(step * static_cast<double>(i));
    }
    // The factor 2/N turns the sum into an amplitude: a 0.5 sine over whole cycles gives about
    // 0.5. The block must not be empty.
    return static_cast<float>(2.0 * std::hypot(re, im) / static_cast<double>(i_Samples.size()));
}

using Testing::LogCapture;
} // namespace AudioTest
