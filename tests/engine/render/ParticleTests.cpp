/*
 * Drives ParticleRenderer by hand with fixed time steps and counts the live particles after each
 * one. Effects are components in a scene: Play marks an effect, and the next Update finds it
 * through the SceneManager, emits its particles and ages those already live. The rain test calls
 * Emit directly instead, which lets it count drops without ageing them. The last test guards the
 * game's random sequence against being advanced by effects.
 */
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
struct ParticleWorld
{
    SceneManager Scenes;
    // A small pool of 64, so the capacity test can overfill it with a few plays.
    ParticleRenderer Particles{64};

    // The effect is returned unplayed. The scene owns it, so the reference must not outlive this
    // world.
    ParticleSystem& AddEffect(eParticleStyle i_Style, int i_Count)
    {
        ParticleSystem& effect = Scenes.ActiveScene().CreateObject("Effect").AddComponent<ParticleSystem>();
        effect.Style = i_Style;
        effect.Count = i_Count;
        effect.Lifetime = 0.5f;
        return effect;
    }
};
} // namespace

TEST(ParticleRenderer, EachPlayEmitsOnceWhateverTheFrameRate)
{
    struct Case
    {
        eParticleStyle Style;
        int Count;
        size_t PerPlay;
    };
    const Case cases[] = {
        {eParticleStyle::Burst, 10, 10},
        {eParticleStyle::Confetti, 20, 20},
        {eParticleStyle::Emoji, 5, 1}, // one face per play
        {eParticleStyle::Flash, 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.Style));
        // A new world for each style, so no particles carry over from the previous case.
        ParticleWorld world;
        ParticleSystem& effect = world.AddEffect(c.Style, c.Count);
        world.Particles.Update(world.Scenes, 0.01f);
        EXPECT_TRUE(world.Particles.Live().empty()); // not played yet
        effect.Play();
        world.Particles.Update(world.Scenes, 0.01f);
        EXPECT_EQ(world.Particles.Live().size(), c.PerPlay);
        world.Particles.Update(world.Scenes, 0.01f);
        EXPECT_EQ(world.Particles.Live().size(), c.PerPlay); // still the same play
        effect.Play();
        world.Particles.Update(world.Scenes, 0.01f);
        EXPECT_EQ(world.Particles.Live().size(), 2 * c.PerPlay);
        // Everything ages out.
        for (int i = 0; i < 100; ++i)
            world.Particles.Update(world.Scenes, 0.05f);
        // A hundred steps of 0.05 add up to 5, ten times the effect's lifetime of 0.5.
        EXPECT_TRUE(world.Particles.Live().empty());
    }
}

TEST(ParticleRenderer, RainFallsOnlyWhilePlayingAtItsRate)
{
    ParticleWorld world;
    ParticleSystem& rain = world.AddEffect(eParticleStyle::Rain, 100);
    rain.Loop = true;
    rain.Lifetime = 10.0f;
    rain.Play();
    // For rain, Count is a rate: 100 * 0.25 = 25 drops.
    world.Particles.Emit(rain, 0.25f);
    EXPECT_EQ(world.Particles.Live().size(), 25u);
    // 100 * 0.005 = 0.5, so neither call makes a whole drop alone. The fraction must be kept
    // between calls for the second to give the 26th.
    world.Particles.Emit(rain, 0.005f); // half a drop owed
    world.Particles.Emit(rain, 0.005f);
    EXPECT_EQ(world.Particles.Live().size(), 26u);
    rain.Stop();
    world.Particles.Emit(rain, 1.0f);
    EXPECT_EQ(world.Particles.Live().size(), 26u);
}

TEST(ParticleRenderer, PoolStaysWithinCapacity)
{
    ParticleWorld world;
    ParticleSystem& burst = world.AddEffect(eParticleStyle::Burst, 50);
    // Long enough that nothing ages out during the loop, so five plays ask for 250 particles and
    // the pool's limit alone decides the count.
    burst.Lifetime = 100.0f;
    for (int i = 0; i < 5; ++i)
    {
        burst.Play();
        world.Particles.Update(world.Scenes, 0.01f);
    }
    EXPECT_EQ(world.Particles.Live().size(), world.Particles.Capacity());
}

TEST(ParticleRenderer, LeavesTheGamesRandomSourceAlone)
{
    Random::Global().SetSeed(7);
    // The first value a separate source gives for seed 7. The global source still gives it at the
    // end only if nothing drew from it in between.
    const float expected = []
    {
        Random probe;
        probe.SetSeed(7);
        return probe.Value();
    }();
    ParticleWorld world;
    ParticleSystem& confetti = world.AddEffect(eParticleStyle::Confetti, 40);
    confetti.Play();
    world.Particles.Update(world.Scenes, 0.1f);
    // Without live particles the comparison below would pass without having tested anything.
    ASSERT_FALSE(world.Particles.Live().empty());
    EXPECT_EQ(Random::Global().Value(), expected);
}
