/*
 * Checks that the configuration loaders refuse numbers outside the range a field allows, and that
 * the error gives the path, the range and the value. A row names a place in the shipped document
 * and a value to put there; the shared test makes that one change, reads the document and compares
 * the message. The rows are grouped into tables by section of the file, all running the same test.
 * Two plain tests at the end cover what the rows cannot: values that must still load, and a bound
 * in the game settings, which have their own reader.
 */
#include "ConfigTestSupport.h"

#include "game/framework/config/ConfigLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
using ConfigJson::Json;

// One bounded field: the shipped configuration with one value moved outside what the game plays.
struct OutOfBoundsCase
{
    // Where the shipped document changes, as a JSON pointer.
    const char* Pointer;
    // Json rather than a number, so a row can replace a whole curve or settings object as well as
    // a single value. The message may show another number than the one written here, because it
    // prints the value after conversion to float: 999999999 is reported as 1000000000, the nearest
    // float, and 1e12 as 999999995904.
    Json Value;
    // The whole message after "GameConfig.json: ".
    const char* Expected;
};

// Holds no state. Each table below instantiates it, so a new section needs another table, not
// another test.
class OutOfBoundsValue : public ::testing::TestWithParam<OutOfBoundsCase>
{
};

// The shipped file loads without an error, which ValueBounds checks separately, so the one change
// made here is the only cause an error can have. That is why the test can demand the whole message
// and not just a part of it.
TEST_P(OutOfBoundsValue, IsRefusedNamingThePathAndTheBounds)
{
    // A new document for each row, so no row sees the change made by another.
    Json document = Testing::ShippedDocument();
    // The text has to start with a slash, or the JSON library throws while parsing it. A number
    // after a slash, as in /GamePlay/StopDuration/1, picks an array element, which the error
    // writes as StopDuration[1].
    const Json::json_pointer pointer(GetParam().Pointer);
    // Writing through a pointer to an absent key would create the key, so a misspelt pointer or a
    // renamed field would end up testing something else. The assertion stops the row before that
    // and prints the pointer.
    ASSERT_TRUE(document.contains(pointer)) << "the shipped file gives " << GetParam().Pointer;
    // Replaces the whole node, whatever its kind. The row that gives /Levels/BotsNumber an object
    // with only mode and constantMax therefore keeps no curves from the shipped file, and that is
    // what brings out the error about curveMin and curveMax needing keys.
    document[pointer] = GetParam().Value;

    auto config = ReadGameConfig(document, "GameConfig.json");
    ASSERT_FALSE(config.IsOk());
    // The last words matter in the curve rows, where they tell a key out of range from an
    // overshoot between keys. An out tangent of 200 on the first key of the BotsNumber curveMax
    // takes the curve to 874.147, although neither key is out of range itself.
    EXPECT_EQ(config.Error(), std::string("GameConfig.json: ") + GetParam().Expected);
}

// Turns a pointer into a test name, which may hold only letters, digits and underscores. In the
// GridEdge table the two PulsesPerSecond rows become 1_GridEdge_PulsesPerSecond and
// 2_GridEdge_PulsesPerSecond. The index starts again at 0 in each table, and the table's own
// prefix keeps the names of different tables apart.
std::string CaseName(const ::testing::TestParamInfo<OutOfBoundsCase>& i_Info)
{
    // The index keeps two edits of one field apart.
    std::string name = std::to_string(i_Info.index);
    // The cast is needed because isalnum has undefined behaviour for a negative char other than
    // EOF.
    for (const char c : std::string(i_Info.param.Pointer))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The level's size and crowd: the two faults found first, then each bound of each grid curve, and
// what a curve's tangents do between keys.
INSTANTIATE_TEST_SUITE_P(
    Levels, OutOfBoundsValue,
    ::testing::Values(
        OutOfBoundsCase{"/Levels/ColumnNumberPerLevel/curveMax/0/value", 2147483648.0,
                        "Levels.ColumnNumberPerLevel.curveMax: expected every value from 1 to 40, got "
                        "2147483648 at the key of time 0"},
        OutOfBoundsCase{"/Levels/BotsNumber/multiplier", 999999999,
                        "Levels.BotsNumber.multiplier: expected a multiplier that keeps curveMin from 1 to "
                        "456, got 1000000000 (it gives 3000000000 at the key of time 0)"},
        OutOfBoundsCase{"/Levels/ColumnNumberPerLevel/curveMin/0/value", 0,
                        "Levels.ColumnNumberPerLevel.curveMin: expected every value from 1 to 40, got 0 at "
                        "the key of time 0"},
        OutOfBoundsCase{"/Levels/RowNumberPerLevel/curveMax/1/value", 41,
                        "Levels.RowNumberPerLevel.curveMax: expected every value from 1 to 40, got 41 at the "
                        "key of time 29"},
        OutOfBoundsCase{"/Levels/RowNumberPerLevel/curveMin/0/value", -3,
                        "Levels.RowNumberPerLevel.curveMin: expected every value from 1 to 40, got -3 at the "
                        "key of time 0"},
        OutOfBoundsCase{"/Levels/BotsNumber/curveMin/1/value", 457,
                        "Levels.BotsNumber.curveMin: expected every value from 1 to 456, got 457 at the key "
                        "of time 29"},
        OutOfBoundsCase{"/Levels/BotsNumber/curveMax/0/out", 200,
                        "Levels.BotsNumber.curveMax: expected every value from 1 to 456, got 874.147 between "
                        "the keys of times 0 and 29 (their tangents overshoot)"},
        // A span no float holds: the curve would evaluate to NaN between them.
        OutOfBoundsCase{"/Levels/BotsNumber/curveMax",
                        Json::array({{{"time", -3e38}, {"value", 4}}, {{"time", 3e38}, {"value", 62}}}),
                        "Levels.BotsNumber.curveMax: expected keys less than 3.4e+38 apart in time, got "
                        "times -3e+38 and 3e+38"},
        // The multiplier is blamed when the curve alone would do.
        OutOfBoundsCase{"/Levels/ColumnNumberPerLevel/multiplier", 6,
                        "Levels.ColumnNumberPerLevel.multiplier: expected a multiplier that keeps curveMin "
                        "from 1 to 40, got 6 (it gives 48 at the key of time 29)"},
        OutOfBoundsCase{"/Levels/ColumnNumberPerLevel",
                        Json{{"mode", "TwoCurves"},
                             {"multiplier", 2},
                             {"curveMin", Json::array({{{"time", 0}, {"value", 50}}})},
                             {"curveMax", Json::array({{{"time", 0}, {"value", 3}}})}},
                        "Levels.ColumnNumberPerLevel.curveMin: expected every value from 1 to 40 with the "
                        "multiplier 2, got 50 (100 with it) at the key of time 0"},
        OutOfBoundsCase{"/Levels/DistanceBetweenPlatforms", 0.1,
                        "Levels.DistanceBetweenPlatforms: expected a number from 1 to 50, got 0.1"},
        OutOfBoundsCase{"/Levels/BotsNumber", Json{{"mode", "Constant"}, {"constantMax", 10}},
                        "Levels.BotsNumber: expected both curveMin and curveMax to have keys (the level "
                        "build always blends the two curves, whatever the mode)"}),
    CaseName);

// A setting given as a pair is checked element by element, and the error names the element at
// fault. Some ranges start at 0.1, so GreenLightDuration and LightningPeriod refuse 0 itself,
// while the ranges of the delays include it. TargetCellsNumber is broken in three forms: a key of
// its shipped curve, constantMin under TwoConstants, and constantMax under Constant. Each has to
// stay from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    GamePlay, OutOfBoundsValue,
    ::testing::Values(
        OutOfBoundsCase{"/GamePlay/TotalSeconds", 3601,
                        "GamePlay.TotalSeconds: expected a number from 0 to 3600, got 3601"},
        OutOfBoundsCase{"/GamePlay/GreenLightDuration/0", 0,
                        "GamePlay.GreenLightDuration[0]: expected a number from 0.1 to 60, got 0"},
        OutOfBoundsCase{"/GamePlay/RedLightDuration/1", 1e9,
                        "GamePlay.RedLightDuration[1]: expected a number from 0.1 to 60, got 1000000000"},
        OutOfBoundsCase{"/GamePlay/StartFillingPercent", 1.5,
                        "GamePlay.StartFillingPercent: expected a number from 0 to 1, got 1.5"},
        OutOfBoundsCase{"/GamePlay/BetweenRoundsDuration", -1,
                        "GamePlay.BetweenRoundsDuration: expected a number from 0 to 60, got -1"},
        OutOfBoundsCase{"/GamePlay/ShowImagesDuration", 61,
                        "GamePlay.ShowImagesDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/ShowTargetDuration", 61,
                        "GamePlay.ShowTargetDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/PlatformFallingDuration", 61,
                        "GamePlay.PlatformFallingDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/TargetCellsNumber/curveMax/0/value", 1.5,
                        "GamePlay.TargetCellsNumber.curveMax: expected every value from 0 to 1, got 1.5 at "
                        "the key of time 0"},
        OutOfBoundsCase{"/GamePlay/TargetCellsNumber",
                        Json{{"mode", "TwoConstants"}, {"constantMin", -0.5}, {"constantMax", 0.5}},
                        "GamePlay.TargetCellsNumber.constantMin: expected a number from 0 to 1, got -0.5"},
        OutOfBoundsCase{"/GamePlay/TargetCellsNumber", Json{{"mode", "Constant"}, {"constantMax", 1e12}},
                        "GamePlay.TargetCellsNumber.constantMax: expected a number from 0 to 1, got "
                        "999999995904"},
        OutOfBoundsCase{"/GamePlay/AccelerationDuration", 61,
                        "GamePlay.AccelerationDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/StopDuration/1", 100,
                        "GamePlay.StopDuration[1]: expected a number from 0 to 60, got 100"},
        OutOfBoundsCase{"/GamePlay/FallTriggeActivationDuration", -0.5,
                        "GamePlay.FallTriggeActivationDuration: expected a number from 0 to 60, got -0.5"},
        OutOfBoundsCase{"/GamePlay/UpdateWrongCellPeriod/1", 61,
                        "GamePlay.UpdateWrongCellPeriod[1]: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/ShootDelay", 61,
                        "GamePlay.ShootDelay: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/PlayerShootDelay", -1,
                        "GamePlay.PlayerShootDelay: expected a number from 0 to 60, got -1"},
        OutOfBoundsCase{"/GamePlay/RedLightStartDelay", 61,
                        "GamePlay.RedLightStartDelay: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/BotRunDuration/1", 61,
                        "GamePlay.BotRunDuration[1]: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/BotStandDuration/0", -1,
                        "GamePlay.BotStandDuration[0]: expected a number from 0 to 60, got -1"},
        OutOfBoundsCase{"/GamePlay/GagDuration/1", 61,
                        "GamePlay.GagDuration[1]: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/KickGetUpDuration", 61,
                        "GamePlay.KickGetUpDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/MuscleRecoverSpeed", 61,
                        "GamePlay.MuscleRecoverSpeed: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/WaitAfterRecover", 61,
                        "GamePlay.WaitAfterRecover: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/ActiveKickDelay", 61,
                        "GamePlay.ActiveKickDelay: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/LightningInDuration/1", 61,
                        "GamePlay.LightningInDuration[1]: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/GamePlay/LightningOutDuration/0", -1,
                        "GamePlay.LightningOutDuration[0]: expected a number from 0 to 60, got -1"},
        OutOfBoundsCase{"/GamePlay/LightningPeriod/0", 0,
                        "GamePlay.LightningPeriod[0]: expected a number from 0.1 to 60, got 0"},
        OutOfBoundsCase{"/GamePlay/CashPerKillRange/1", 1e10,
                        "GamePlay.CashPerKillRange[1]: expected a number from 0 to 1000, got 10000000000"},
        OutOfBoundsCase{"/GamePlay/CashPerKillRange/0", -5,
                        "GamePlay.CashPerKillRange[0]: expected a number from 0 to 1000, got -5"}),
    CaseName);

// Each field is broken on one side only: 61 tries the upper limit of 60, and -1 the lower limit of
// 0. ChangeLevelPeriod differs: it is an integer whose range starts at 1, so 0 is already refused.
// Its upper limit, 100, is tried in ShippedValuesAndTheBoundsThemselvesLoad as a value that must
// load.
INSTANTIATE_TEST_SUITE_P(
    Customization, OutOfBoundsValue,
    ::testing::Values(
        OutOfBoundsCase{"/Customization/ThemeParameters/ChangeLevelPeriod", 0,
                        "Customization.ThemeParameters.ChangeLevelPeriod: expected an integer from 1 to 100, "
                        "got 0"},
        OutOfBoundsCase{"/Customization/PlatformParameters/ResetMoveDuration", 61,
                        "Customization.PlatformParameters.ResetMoveDuration: expected a number from 0 to 60, "
                        "got 61"},
        OutOfBoundsCase{"/Customization/PlatformParameters/GreenHighlightAppearDuration", 61,
                        "Customization.PlatformParameters.GreenHighlightAppearDuration: expected a number "
                        "from 0 to 60, got 61"},
        OutOfBoundsCase{"/Customization/PlatformParameters/GreenHighlightAppearDelay", -1,
                        "Customization.PlatformParameters.GreenHighlightAppearDelay: expected a number from "
                        "0 to 60, got -1"},
        OutOfBoundsCase{"/Customization/PlatformParameters/RedHighlightAppearDuration", 61,
                        "Customization.PlatformParameters.RedHighlightAppearDuration: expected a number from "
                        "0 to 60, got 61"},
        OutOfBoundsCase{"/Customization/CharacterParameters/ScaleDownOnDeathDelay/1", 61,
                        "Customization.CharacterParameters.ScaleDownOnDeathDelay[1]: expected a number from "
                        "0 to 60, got 61"},
        OutOfBoundsCase{"/Customization/CharacterParameters/AppearDuration", 61,
                        "Customization.CharacterParameters.AppearDuration: expected a number from 0 to 60, "
                        "got 61"},
        OutOfBoundsCase{"/Customization/CharacterParameters/Duration", 61,
                        "Customization.CharacterParameters.Duration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Customization/CharacterParameters/DisappearDuration", 61,
                        "Customization.CharacterParameters.DisappearDuration: expected a number from 0 to "
                        "60, got 61"},
        OutOfBoundsCase{"/Customization/GameParameters/RedAreaRotateDuration", 61,
                        "Customization.GameParameters.RedAreaRotateDuration: expected a number from 0 to 60, "
                        "got 61"},
        OutOfBoundsCase{"/Customization/GameParameters/RedAreaAppearDelay", -1,
                        "Customization.GameParameters.RedAreaAppearDelay: expected a number from 0 to 60, "
                        "got -1"},
        OutOfBoundsCase{"/Customization/GameParameters/RedAreaAppearDuration", 61,
                        "Customization.GameParameters.RedAreaAppearDuration: expected a number from 0 to 60, "
                        "got 61"},
        OutOfBoundsCase{"/Customization/GameParameters/RedAreaDisappearDuration", 61,
                        "Customization.GameParameters.RedAreaDisappearDuration: expected a number from 0 to "
                        "60, got 61"}),
    CaseName);

// Takes in the Menus, HUD, Haptics and Sounds sections. The path in the message repeats the
// document's own keys, so m_DelayBetweenHaptics keeps its prefix, and renaming a key means
// changing both the pointer and the expected text. ExtendedButtonPunchScaleVibrato is the one
// integer here, from 0 to 100, so it takes 101 rather than 61 to leave its range.
INSTANTIATE_TEST_SUITE_P(
    Screens, OutOfBoundsValue,
    ::testing::Values(
        OutOfBoundsCase{"/Menus/TimeToShowNoThanks", 61,
                        "Menus.TimeToShowNoThanks: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Menus/ShowNoThanksDuration", -1,
                        "Menus.ShowNoThanksDuration: expected a number from 0 to 60, got -1"},
        OutOfBoundsCase{"/Menus/RV_NeedleRotationDuration", 61,
                        "Menus.RV_NeedleRotationDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Menus/RV_ButtonBlockDuration", 61,
                        "Menus.RV_ButtonBlockDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Menus/ExtendedButtonPunchScaleDuration", 61,
                        "Menus.ExtendedButtonPunchScaleDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Menus/ExtendedButtonPunchScaleVibrato", 101,
                        "Menus.ExtendedButtonPunchScaleVibrato: expected an integer from 0 to 100, got 101"},
        OutOfBoundsCase{"/Menus/TimeToAllowRevive", 61,
                        "Menus.TimeToAllowRevive: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Menus/ScreenFadeInDuration", 61,
                        "Menus.ScreenFadeInDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Menus/ScreenFadeOutDuration", -1,
                        "Menus.ScreenFadeOutDuration: expected a number from 0 to 60, got -1"},
        OutOfBoundsCase{"/HUD/EarnObject/HapticsCooldown", 61,
                        "HUD.EarnObject.HapticsCooldown: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Haptics/m_DelayBetweenHaptics", -1,
                        "Haptics.m_DelayBetweenHaptics: expected a number from 0 to 60, got -1"},
        OutOfBoundsCase{"/Sounds/MinMaxSongDuration/1", 61,
                        "Sounds.MinMaxSongDuration[1]: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Sounds/DollSongDuration", 61,
                        "Sounds.DollSongDuration: expected a number from 0 to 60, got 61"}),
    CaseName);

// In the two curve rows the pointer goes down to the value of one key, but the path in the error
// stops at the curve and the key is named by its time: index 1 of the AppearDelay curveMax is
// reported as the key of time 12. The two integer ranges start differently, SequenceLength at 1
// and Vibration at 0, so a 0 is outside the first range only.
INSTANTIATE_TEST_SUITE_P(
    Shop, OutOfBoundsValue,
    ::testing::Values(
        OutOfBoundsCase{"/Shop/ShopSettings/Appear/AppearDuration", 61,
                        "Shop.ShopSettings.Appear.AppearDuration: expected a number from 0 to 60, got 61"},
        OutOfBoundsCase{"/Shop/ShopSettings/Appear/AppearDelay/curveMax/1/value", 61,
                        "Shop.ShopSettings.Appear.AppearDelay.curveMax: expected every value from 0 to 60, "
                        "got 61 at the key of time 12"},
        OutOfBoundsCase{"/Shop/ShopSettings/RandomUnlock/SequenceLength", 101,
                        "Shop.ShopSettings.RandomUnlock.SequenceLength: expected an integer from 1 to 100, "
                        "got 101"},
        OutOfBoundsCase{"/Shop/ShopSettings/RandomUnlock/Delay/curveMax/0/value", -0.1,
                        "Shop.ShopSettings.RandomUnlock.Delay.curveMax: expected every value from 0 to 60, "
                        "got -0.1 at the key of time 0"},
        OutOfBoundsCase{"/Shop/ShopSettings/Tweens/PunchOnSelect/Duration", 61,
                        "Shop.ShopSettings.Tweens.PunchOnSelect.Duration: expected a number from 0 to 60, "
                        "got 61"},
        OutOfBoundsCase{"/Shop/ShopSettings/Tweens/PunchOnUnlock/Vibration", -1,
                        "Shop.ShopSettings.Tweens.PunchOnUnlock.Vibration: expected an integer from 0 to "
                        "100, got -1"}),
    CaseName);

// The rim's warning: a distance on the grid's scale, and a pulse that stays below three flashes a
// second.
INSTANTIATE_TEST_SUITE_P(
    GridEdge, OutOfBoundsValue,
    ::testing::Values(OutOfBoundsCase{"/GridEdge/WarningDistance", -1,
                                      "GridEdge.WarningDistance: expected a number from 0 to 50, got -1"},
                      OutOfBoundsCase{"/GridEdge/PulsesPerSecond", 3,
                                      "GridEdge.PulsesPerSecond: expected a number from 0.1 to 2.5, got 3"},
                      OutOfBoundsCase{"/GridEdge/PulsesPerSecond", 0,
                                      "GridEdge.PulsesPerSecond: expected a number from 0.1 to 2.5, got 0"}),
    CaseName);

// The bounds hold the designers' values: the shipped file, and each bound itself, still load.
TEST(ValueBounds, ShippedValuesAndTheBoundsThemselvesLoad)
{
    // The unedited file goes first, and the test stops if it fails, because a fault already there
    // would hide what the edits below do.
    auto shipped = ReadGameConfig(Testing::ShippedDocument(), "GameConfig.json");
    ASSERT_TRUE(shipped.IsOk()) << shipped.Error();

    Json document = Testing::ShippedDocument();
    // A reference, so the assignments to it change document itself.
    Json& bots = document["Levels"]["BotsNumber"];
    // The two keys take both ends of the range from 1 to 456 and give no tangents, so the curve
    // the reader builds between them has to stay inside the range too.
    bots["curveMin"] = Json::array({{{"time", 0}, {"value", 1}}, {{"time", 29}, {"value", 456}}});
    // A straight line between two keys on the bounds: its tangents equal its slope.
    const double slope = 455.0 / 29.0;
    // With both keys on the bounds there is no room for an overshoot. The slope, about 15.69, has
    // no exact binary form, so the check also has to accept whatever rounding leaves near the
    // ends, where the line reaches 1 and 456.
    bots["curveMax"] = Json::array({{{"time", 0}, {"value", 1}, {"in", slope}, {"out", slope}},
                                    {{"time", 29}, {"value", 456}, {"in", slope}, {"out", slope}}});
    // The row with multiplier 6 gets 48 at time 29, so the shipped curveMin is 8 there. Times 3 it
    // is 24, inside 1 to 40: a multiplier is judged by the values it gives, not by its own size.
    document["Levels"]["ColumnNumberPerLevel"]["multiplier"] = 3;
    // Both elements sit on a limit. The lower one, 0.1, has no exact binary form, so it must still
    // count as within the range after its conversion.
    document["GamePlay"]["GreenLightDuration"] = Json::array({0.1, 60});
    document["GamePlay"]["CashPerKillRange"] = Json::array({0, 1000});
    document["Customization"]["ThemeParameters"]["ChangeLevelPeriod"] = 100;
    // One read checks all the edits together; if one is refused, the message printed below names
    // its field.
    auto edges = ReadGameConfig(document, "GameConfig.json");
    EXPECT_TRUE(edges.IsOk()) << edges.Error();
}

// Needs a test of its own because OutOfBoundsValue reads every row with ReadGameConfig, while this
// field belongs to the document that ReadGameSettings takes.
TEST(ValueBounds, TheRemoteSettingsTimeOutIsBounded)
{
    Json document = Testing::ShippedDocument(k_GameSettingsFileName);
    // Just past the upper limit of 60. The rest of the document keeps its shipped values, so this
    // is the only change that can be refused.
    document["RemoteSettings"]["FirebaseRemoteConfigTimeout"] = 61;
    auto settings = ReadGameSettings(document, "GameSettings.json");
    ASSERT_FALSE(settings.IsOk());
    EXPECT_EQ(settings.Error(),
              "GameSettings.json: RemoteSettings.FirebaseRemoteConfigTimeout: expected a number from 0 to "
              "60, got 61");
}
} // namespace
} // namespace KestruneSDKSlim
