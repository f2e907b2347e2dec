/*
 * Checks the HUD animation and collectable settings by running the shipped JSON document, whole or
 * with edits, through ReadGameConfig. The edits are made to in-memory copies, so each one starts
 * from the shipped values. The result carries either a configuration or an error text, and the
 * tests look at IsOk before touching either one.
 */
#include "game/framework/config/ConfigLoader.h"
#include "game/framework/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestruneSDKSlim;
using ConfigJson::Json;

TEST(CollectableSettings, ShippedSettingsLoadWithEveryEntry)
{
    auto config = ReadGameConfig(Testing::ShippedDocument(), "GameConfig.json");
    ASSERT_TRUE(config.IsOk()) << config.Error();
    const AnimationData& animation = config.Value()->HUD.AnimationData;
    using Collectable::eCollectableSendAnimType;
    EXPECT_EQ(animation.SendAnim.size(), 3u);
    // A key the file leaves out uses the Default entry.
    auto edited = Testing::ShippedDocument();
    // Removing the key must still leave a loadable document, because an absent animation type is
    // legal as long as Default is there.
    edited["HUD"]["AnimationData"]["SendAnim"].erase("Level_Complete_Claim");
    auto fallback = ReadGameConfig(edited, "GameConfig.json");
    ASSERT_TRUE(fallback.IsOk()) << fallback.Error();
    const AnimationData& sparse = fallback.Value()->HUD.AnimationData;
    // Comparing addresses shows that the lookup hands back the Default entry itself, not a copy
    // with equal values.
    EXPECT_EQ(&sparse.Send(eCollectableSendAnimType::Level_Complete_Claim),
              &sparse.Send(eCollectableSendAnimType::Default));
}

TEST(CollectableSettings, BrokenSettingsAreRefusedNamingTheField)
{
    struct Case
    {
        const char* Pointer;
        Json Value;
        const char* Expected;
    };
    // Numbers sit one step outside their range, such as 0 where the minimum is 1. An empty object
    // takes away every entry of a map, which is how the missing Default and the missing Coin are
    // produced.
    const std::vector<Case> cases{
        {"/HUD/AnimationData/SendAnim/Default/BurstAnimMode/ItemCost", 0,
         "HUD.AnimationData.SendAnim.Default.BurstAnimMode.ItemCost: expected an integer from 1 to "
         "1000000000, got 0"},
        {"/HUD/AnimationData/SendAnim/Default/LinearAnimMode/SendAmount", 0,
         "HUD.AnimationData.SendAnim.Default.LinearAnimMode.SendAmount: expected an integer from 1 to 200, "
         "got 0"},
        {"/HUD/AnimationData/ReceiveAnim/Default/IncreaseAnimMode/ItemCost", 0,
         "HUD.AnimationData.ReceiveAnim.Default.IncreaseAnimMode.ItemCost: expected an integer from 1 to "
         "1000000000, got 0"},
        {"/HUD/AnimationData/ReceiveAnim/Default/ShowMode", "Sometimes",
         "HUD.AnimationData.ReceiveAnim.Default.ShowMode: expected show mode, one of \"OnIncreaseAmount\", "
         "\"OnDecreaseAmount\", \"Both\", \"None\", got \"Sometimes\""},
        {"/HUD/AnimationData/EarnMessageAnim", Json{{"Level_Complete_Claim", Json::object()}},
         "HUD.AnimationData.EarnMessageAnim.Level_Complete_Claim: expected earn message animation type, one "
         "of "
         "\"Default\", got \"Level_Complete_Claim\""},
        {"/HUD/AnimationData/ReceiveAnim", Json::object(),
         "HUD.AnimationData.ReceiveAnim: expected a \"Default\" entry"},
        {"/HUD/CollectableData/Coin/InitialValue", -1,
         "HUD.CollectableData.Coin.InitialValue: expected an integer from 0 to 2147483647, got -1"},
        {"/HUD/CollectableData", Json::object(),
         "HUD.CollectableData.Coin: missing record (every collectable type "
         "needs one)"},
    };
    for (const Case& c : cases)
    {
        // A fresh copy per row keeps an earlier row's bad value from being reported in place of
        // the expected one.
        Json document = Testing::ShippedDocument();
        document[Json::json_pointer(c.Pointer)] = c.Value;
        auto config = ReadGameConfig(document, "GameConfig.json");
        ASSERT_FALSE(config.IsOk()) << c.Pointer;
        EXPECT_EQ(config.Error(), std::string("GameConfig.json: ") + c.Expected);
    }
}
