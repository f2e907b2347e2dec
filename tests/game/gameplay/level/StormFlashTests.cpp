/*
 * Loads the storm level on a 3 by 3 grid without bots, samples the main light's intensity once a
 * frame and checks how often and how far it swings. Watch does the loading and the sampling and
 * hands back a StormSample, so a test changes the config or the storage before it calls Watch. One
 * test bounds the flash rate, the other the range of the intensity.
 */
#include "FlashCount.h"
#include "LevelFixture.h"
#include "engine/render/Light.h"
#include "engine/store/Prefs.h"
#include "game/themes/ColorSchemeAsset.h"

#include <algorithm>

namespace LevelTests
{
namespace
{
constexpr int k_StormLevel = 11;

// The storm level's light, sampled every frame for i_Seconds.
struct StormSample
{
    FlashCount Flashes{KestruneSDKSlim::LevelManager::k_LightningFlashStep};
    // Both start beyond any real intensity, so the first frame sets them.
    float Lowest = 1e9f;
    float Highest = -1e9f;
};
} // namespace

class StormFlashes : public LevelFixture
{
protected:
    StormSample Watch(float i_Seconds)
    {
        Engine::Prefs::SetInt("HighScoreLevel", k_StormLevel);
        SetGrid(3, 3);
        SetBots(0);
        Load();
        EXPECT_TRUE(Level().IsLightningActive());
        const Engine::Light& light = *m_World->Scenes->ActiveScene()
                                          .Find(StillStanding::k_MainLightName)
                                          ->GetComponent<Engine::Light>();
        StormSample sample;
        // Counts frames at 60 a second: 30 seconds give 1800 samples.
        for (int frame = 0; frame < static_cast<int>(i_Seconds * 60.0f); ++frame)
        {
            Frames(1);
            sample.Flashes.Add(Engine::Time::GameTime(), light.Intensity());
            sample.Lowest = std::min(sample.Lowest, light.Intensity());
            sample.Highest = std::max(sample.Highest, light.Intensity());
        }
        return sample;
    }
};

TEST_F(StormFlashes, LightningNeverFlashesThreeTimesASecondWhateverTheFileAllows)
{
    struct Case
    {
        const char* Name;
        bool Fastest; // strikes back to back, in and out at once, the flicker far faster
    };
    bool first = true;
    for (const Case& c : {Case{"shipped", false}, Case{"fastest the file allows", true}})
    {
        SCOPED_TRACE(c.Name);
        // GoogleTest has already run SetUp for the first case, so only the second rebuilds the
        // fixture by hand.
        if (!first)
        {
            TearDown();
            SetUp();
        }
        first = false;
        if (c.Fastest)
        {
            auto& gameplay = Config().GamePlay;
            gameplay.LightningPeriod = {0.1f, 0.1f};
            gameplay.LightningInDuration = {0.0f, 0.0f};
            gameplay.LightningOutDuration = {0.05f, 0.05f};
            gameplay.LightningNoiseScale = 60.0f;
        }
        const StormSample sample = Watch(30.0f);
        // A light that never changed would pass the rate check too, so the strikes are proved
        // first.
        EXPECT_GT(sample.Flashes.Changes(), 2) << "the storm still strikes";
        EXPECT_TRUE(sample.Flashes.StaysUnderThreeFlashesASecond()) << sample.Flashes.MostChangesInASecond();
    }
}

TEST_F(StormFlashes, ReducedMotionLeavesOnlyTheStormsGentleFlicker)
{
    Storage().SetIsReducedMotion(true);
    const StormSample sample = Watch(20.0f);
    const auto& gameplay = Config().GamePlay;
    // The normal noise range around the initial intensity, with 1e-4 of slack for float rounding.
    EXPECT_GE(sample.Lowest, Level().InitialIntensity() + gameplay.LightningNoiseHeightNormal.Min - 1e-4f);
    EXPECT_LE(sample.Highest, Level().InitialIntensity() + gameplay.LightningNoiseHeightNormal.Max + 1e-4f);
    EXPECT_EQ(sample.Flashes.Changes(), 0);
}
} // namespace LevelTests
