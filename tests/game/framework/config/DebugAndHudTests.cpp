/*
 * Checks when the debug settings take effect and where the default coin animation comes from. A
 * debug property reads true only if its own toggle, the master switch and the debug-build answer
 * all agree. ScopedDebugBuildOverride replaces that last answer for the length of a scope, so both
 * kinds of build can be tested from one binary.
 */
#include "ConfigTestSupport.h"

#include "game/framework/config/DebugBuild.h"

#include <gtest/gtest.h>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::Json;

// Turns all the toggles on and varies just the master switch, so a false property can't be blamed
// on its own toggle.
std::unique_ptr<GameConfig> DebugConfig(bool i_DebugMode)
{
    return Testing::ShippedConfigWith(
        [&](Json& io_Doc)
        {
            Json& debug = io_Doc["Debug"];
            debug["m_DebugMode"] = i_DebugMode;
            debug["m_GodMode"] = true;
            debug["m_EmulateLowFPS"] = true;
            debug["m_ShowFPSCounter"] = true;
            debug["m_ShowGameLoopButtons"] = true;
        });
}

void ExpectAllDebugProperties(const DebugVariablesEditor& i_Debug, bool i_Expected)
{
    EXPECT_EQ(i_Debug.DebugMode(), i_Expected);
    EXPECT_EQ(i_Debug.GodMode(), i_Expected);
    EXPECT_EQ(i_Debug.EmulateLowFPS(), i_Expected);
    EXPECT_EQ(i_Debug.ShowFPSCounter(), i_Expected);
    EXPECT_EQ(i_Debug.ShowGameLoopButtons(), i_Expected);
}

// One loaded configuration gives both answers, so the build is consulted at each read and not
// fixed at load time.
TEST(DebugProperties, ReadFalseInAReleaseBuildWhateverTheFileHolds)
{
    const auto config = DebugConfig(true);
    {
        ScopedDebugBuildOverride release(false);
        EXPECT_FALSE(IsDebugBuild());
        ExpectAllDebugProperties(config->Debug, false);
    }
    ScopedDebugBuildOverride debug(true);
    ExpectAllDebugProperties(config->Debug, true);
}

TEST(DebugProperties, TheMasterSwitchGatesEveryToggle)
{
    ScopedDebugBuildOverride debug(true);
    auto config = DebugConfig(false);
    ExpectAllDebugProperties(config->Debug, false);

    auto on = DebugConfig(true);
    // Switching one toggle off must leave the others alone.
    on->Debug.SetShowGameLoopButtons(false);
    EXPECT_FALSE(on->Debug.ShowGameLoopButtons());
    EXPECT_TRUE(on->Debug.GodMode());
}

// Starting from the opposite of the real answer makes both overrides change something in either
// kind of build.
TEST(DebugBuildOverride, RestoresTheOuterAnswer)
{
    const bool built = IsDebugBuild();
    {
        ScopedDebugBuildOverride outer(!built);
        {
            ScopedDebugBuildOverride inner(built);
            EXPECT_EQ(IsDebugBuild(), built);
        }
        EXPECT_EQ(IsDebugBuild(), !built);
    }
    EXPECT_EQ(IsDebugBuild(), built);
}

// Another sender's entry is no substitute for the default one. The pointer returned refers to the
// entry inside the map, so it is valid no longer than that entry.
TEST(EarnObject, DefaultAnimationOnlyFromTheDefaultEntry)
{
    HUDVariablesEditor::EarnObjectData earn;
    EXPECT_EQ(earn.DefaultEarnObjectUIAnimData(), nullptr);
    earn.EarnObjectUIAnimData[eCoinSenderType::LevelComplete_Claim] = {};
    EXPECT_EQ(earn.DefaultEarnObjectUIAnimData(), nullptr);
    earn.EarnObjectUIAnimData[eCoinSenderType::Default] = {};
    EXPECT_EQ(earn.DefaultEarnObjectUIAnimData(), &earn.EarnObjectUIAnimData[eCoinSenderType::Default]);
}
} // namespace
} // namespace KestruneSDKSlim
