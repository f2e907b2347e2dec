/*
 * Checks the minimum gap between haptic requests and the switches that silence them. HapticWorld
 * puts a recording device behind the haptic manager; requests made through the configuration's
 * Haptics object end up there as patterns, and running frames lets the gap pass.
 */
#include "GameWorld.h"
#include "RecordingRumble.h"
#include "engine/platform/Haptics.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/storage/StorageManager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

namespace
{
struct HapticWorld : GameWorld, RecordedHaptics
{
    HapticWorld()
    {
        Frames(1);
        Managers::Instance()->HapticManager->Platform = &Device;
        Gate = &GameConfig::Instance()->Haptics;
    }
    // Runs before either base is torn down, so the manager does not keep pointing at Device while
    // they are destroyed.
    ~HapticWorld() { Managers::Instance()->HapticManager->Platform = nullptr; }

    HapticsVariablesEditor* Gate = nullptr;
};
using Patterns = std::vector<Engine::eHapticPattern>;
} // namespace

TEST(HapticGate, ARequestInsideTheGapIsDroppedAndTheNextAfterItPlays)
{
    HapticWorld w;
    w.Gate->PlayLevelWin(); // Success
    w.Frames(3);            // 0.05 s later
    w.Gate->PlayLevelFail();
    EXPECT_EQ(w.Patterns(), (Patterns{Engine::eHapticPattern::Success}));
    // Seven frames since the first request are about 0.117 s. Only four have passed since the
    // dropped one, about 0.067 s, so a dropped request must not restart the gap.
    w.Frames(4); // past the 0.1 s gap
    w.Gate->PlayLevelFail();
    EXPECT_EQ(w.Patterns(), (Patterns{Engine::eHapticPattern::Success, Engine::eHapticPattern::LightImpact}));
}

TEST(HapticGate, TheKillThenLevelFailOfThePlayersDeathPlaysOnlyTheFirst)
{
    HapticWorld w;
    // Both requests fall in the same frame, so the order of the calls decides which one is felt.
    w.Gate->PlayKillOther();
    w.Gate->PlayLevelFail();
    EXPECT_EQ(w.Patterns(), (Patterns{Engine::eHapticPattern::Selection}));
}

TEST(HapticGate, AGameResetInsideTheGapDoesNotLeaveItClosed)
{
    HapticWorld w;
    w.Gate->PlayKick();
    // The reset comes while the gap is running; whatever reopens it must survive the reset.
    GameManager::Instance()->ResetGame();
    w.Frames(7);
    w.Gate->PlayLevelWin();
    EXPECT_EQ(w.Patterns(), (Patterns{Engine::eHapticPattern::Selection, Engine::eHapticPattern::Success}));
}

TEST(HapticGate, VibrationOffPlaysNothingButStillClosesTheGap)
{
    HapticWorld w;
    StorageManager::Instance()->SetIsVibrationOn(false);
    w.Gate->PlayKick();
    EXPECT_TRUE(w.Played.empty());
    // The gap closes even though nothing was played, so switching vibration back on in the same
    // frame does not let the next request through.
    EXPECT_FALSE(w.Gate->IsHapticReady());
    StorageManager::Instance()->SetIsVibrationOn(true);
    w.Gate->PlayKick();
    EXPECT_TRUE(w.Played.empty()) << "still inside the gap";
}

TEST(HapticManager, SwitchesAndOutOfRangeTypes)
{
    struct Case
    {
        const char* Name;
        bool GlobalSwitch;
        bool VibrationSetting;
        // Kept as an int so a row can hold 9, beyond the last type. The call goes straight to the
        // manager, without the gap.
        int Type;
        Patterns Expected;
    };
    const Case cases[] = {
        {"both switches on", true, true, 6, {Engine::eHapticPattern::HeavyImpact}},
        {"global switch off", false, true, 6, {}},
        {"vibration setting off", true, false, 6, {}},
        {"a type past the last becomes Success", true, true, 9, {Engine::eHapticPattern::Success}},
    };
    for (const Case& c : cases)
    {
        HapticWorld w;
        Managers::Instance()->IsHapticEnabled = c.GlobalSwitch;
        StorageManager::Instance()->SetIsVibrationOn(c.VibrationSetting);
        Managers::Instance()->HapticManager->Haptic(static_cast<HapticTypes>(c.Type));
        EXPECT_EQ(w.Patterns(), c.Expected) << c.Name;
    }
}
