/*
 * Plays levels in the assembled game scene and checks what the game manager raises, stores and
 * shows for each transition. A LoopWorld runs the first frame, then a test calls the manager and
 * compares the recorded event names, the game state, the stored counters and the open end screen.
 * State and events change inside the call, while end screens need their opening fade to pass
 * before they count as open. The managers, the configuration and the preferences are reached
 * through process-wide accessors, so each test and each table row builds a fresh world. Where an
 * EventLog is created decides which events it can see.
 */
#include "AnalyticsLog.h"
#include "GameWorld.h"
#include "RaiseCheck.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdsManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/debug/GameLoopButtons.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

// Only the game manager raises the game-loop events.
static_assert(!Raisable<decltype(GameManagerBase::OnGameReset())>);
static_assert(!Raisable<decltype(GameManagerBase::OnGamePause())>);
static_assert(!Raisable<decltype(GameManagerBase::OnGameUnPause())>);
static_assert(!Raisable<decltype(GameManagerBase::OnLevelReset())>);
static_assert(!Raisable<decltype(GameManagerBase::OnLevelContinue())>);
static_assert(!Raisable<decltype(GameManagerBase::OnLevelStarted())>);
static_assert(!Raisable<decltype(GameManagerBase::OnLevelCompleted())>);
static_assert(!Raisable<decltype(GameManagerBase::OnLevelLoaded())>);
static_assert(!Raisable<decltype(GameManagerBase::OnLevelFailed())>);
static_assert(!Raisable<decltype(GameManagerBase::OnLevelFailedNoContinue())>);

namespace
{
// Records the game-loop events in the order they are raised.
class EventLog
{
public:
    // Subscribes to the ten events at once; the names given here are the strings the expectations
    // compare against. Nothing raised before construction is recorded, so a log made after a
    // LoopWorld does not hold the start-up LevelLoaded.
    EventLog()
    {
        Listen(GameManagerBase::OnGameReset(), "GameReset");
        Listen(GameManagerBase::OnLevelReset(), "LevelReset");
        Listen(GameManagerBase::OnLevelLoaded(), "LevelLoaded");
        Listen(GameManagerBase::OnLevelStarted(), "LevelStarted");
        Listen(GameManagerBase::OnLevelCompleted(), "LevelCompleted");
        Listen(GameManagerBase::OnLevelFailed(), "LevelFailed");
        Listen(GameManagerBase::OnLevelFailedNoContinue(), "LevelFailedNoContinue");
        Listen(GameManagerBase::OnLevelContinue(), "LevelContinue");
        Listen(GameManagerBase::OnGamePause(), "GamePause");
        Listen(GameManagerBase::OnGameUnPause(), "GameUnPause");
    }
    // Hands over the recorded names and leaves the log empty, so a second call covers only what
    // was raised after the first.
    std::vector<std::string> Take() { return std::exchange(m_Events, {}); }

private:
    // The callback keeps the bare name pointer and this, so the name must outlive the log, as
    // string literals do, and the log must stay at its address while it is subscribed.
    void Listen(Engine::EventSink<> i_Event, const char* i_Name)
    {
        m_Subscriptions.emplace_back(i_Event, [this, i_Name] { m_Events.push_back(i_Name); });
    }
    // Declared before the subscriptions so that it is destroyed after them; the callbacks write
    // into it.
    std::vector<std::string> m_Events;
    std::vector<Engine::ScopedSubscription> m_Subscriptions;
};

using Events = std::vector<std::string>;

// Levels reported lost for good since the log was last read: the design service's Fail steps.
int FinalLosses(::Testing::AnalyticsLog& io_Log)
{
    const std::vector<std::string> rows = io_Log.Take("gameanalytics");
    // The prefix ends in a space, so a row counts only when its second word is exactly Fail and
    // more text follows.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const std::string& i_Row)
                                          { return i_Row.starts_with("progression Fail "); }));
}

// An end screen counts as open once its opening fade is over.
constexpr float k_OpeningSeconds = 0.35f;

// A game world that has already run its first frame, with the managers most tests here need looked
// up once. A test starts from an idle, loaded level and still has to call StartGame before a win
// or a loss through the manager.
struct LoopWorld : GameWorld
{
    LoopWorld()
    {
        Frames(1); // the first frame's start steps: level loaded, welcome screen
        // Looked up after the frame, when the scene's objects have woken and started. The tests
        // using this world stay in the same scene, so the pointers are not refreshed.
        Game = GameManager::Instance();
        Storage = StorageManager::Instance();
        Menus = MenuManagerBase::Instance();
    }
    GameManager* Game = nullptr;
    StorageManager* Storage = nullptr;
    MenuManagerBase* Menus = nullptr;
};
} // namespace

// The world is built without its scene, so the stored values and the log can be put in place
// before loading. That separates what happens at wake from what happens in the first frame.
TEST(GameLoop, StartUpResumesAtTheHighestLevelAndOpensTheWelcomeScreen)
{
    Engine::Prefs::Unbind();
    Engine::Prefs::DeleteAll();
    Engine::Prefs::SetInt("HighScoreLevel", 7);
    Engine::Prefs::SetInt("CurrentLevelAttempts", 3);
    GameWorld world(false);
    Engine::Prefs::SetInt("HighScoreLevel", 7); // the world's set-up cleared the store
    Engine::Prefs::SetInt("CurrentLevelAttempts", 3);
    // Subscribed before the scene loads; a later log could not show that wake raises nothing.
    EventLog log;
    world.Scenes->LoadScene(StillStanding::k_GameSceneName);
    EXPECT_TRUE(log.Take().empty()) << "nothing is raised at wake";
    world.Frames(1);
    EXPECT_EQ(log.Take(), (Events{"LevelLoaded"}));
    StorageManager* storage = StorageManager::Instance();
    // The stored record of 7 becomes the current level, while the 3 stored attempts are dropped to
    // 0.
    EXPECT_EQ(storage->CurrentLevel(), 7);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 0) << "moving to the resumed level starts its attempts afresh";
    EXPECT_EQ(storage->GameLaunchCount(), 1);
    EXPECT_EQ(GameManager::Instance()->GameState, eGameState::Idle);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(MenuManagerBase::Instance()->IsMenuScreenOpen("Screen_Welcome"));
    EXPECT_FALSE(AdsManager::Instance()->WasInitMediationCalled()) << "the network waits for the remote settings";
}

// Managers with an accessor of their own must be the very same objects as the registry's fields;
// the others are only checked for being present.
TEST(GameLoop, RegistryNamesTheSameManagersAsTheirOwnAccessors)
{
    LoopWorld w;
    Managers* registry = Managers::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->Storage, StorageManager::Instance());
    EXPECT_EQ(registry->GameManager, GameManager::Instance());
    EXPECT_EQ(registry->Ads, AdsManager::Instance());
    EXPECT_EQ(registry->Analytics, AnalyticsManager::Instance());
    EXPECT_NE(registry->RemoteSettings, nullptr);
    EXPECT_NE(registry->HapticManager, nullptr);
    EXPECT_NE(registry->InteractionManager, nullptr);
    EXPECT_NE(registry->SplashScreen, nullptr);
    EXPECT_FALSE(Engine::Debug::IsLogEnabled()) << "the registry's wake switches game diagnostics off";
}

TEST(GameLoop, ASecondRegistryDestroysItselfWithoutItsWakeStep)
{
    LoopWorld w;
    Managers* first = Managers::Instance();
    // Turned on first because a registry's wake step turns it off. If it is still on after the
    // second registry is added, that step was skipped.
    Engine::Debug::SetLogEnabled(true);
    Engine::GameObject& second = w.Scenes->ActiveScene().CreateObject("Managers (2)");
    Managers& duplicate = second.AddComponent<Managers>();
    EXPECT_TRUE(second.IsBeingDestroyed());
    EXPECT_EQ(duplicate.Storage, nullptr) << "its wake step did not run";
    EXPECT_TRUE(Engine::Debug::IsLogEnabled()) << "its wake step did not run";
    // Destruction is deferred: the object is only marked at first and still exists here. The
    // handle tests false once the object is gone, which takes a frame, so it can be checked where
    // a plain reference could not.
    Engine::Handle<Engine::GameObject> handle(&second);
    w.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Managers::Instance(), first);
}

// Looks the storage manager up while the scene is still being assembled. The lookup has to find
// the sleeping scene object, because creating another would leave two managers sharing the same
// stored values.
TEST(GameLoop, ALookupBeforeWakeFindsTheSceneObject)
{
    GameWorld world(false);
    world.Scenes->RegisterScene("Probe",
                                [](Engine::Scene& i_Scene)
                                {
                                    StillStanding::AssembleGameScene(i_Scene);
                                    // Still assembling: nothing has woken, yet the lookup must not invent a
                                    // second manager.
                                    StorageManager* found = StorageManager::Instance();
                                    // A failed ASSERT returns from this lambda only, so the checks
                                    // after LoadScene run either way.
                                    ASSERT_NE(found, nullptr);
                                    EXPECT_EQ(found->GetGameObject().Name(), "StorageManager");
                                    EXPECT_FALSE(found->IsAwake());
                                });
    world.Scenes->LoadScene("Probe");
    EXPECT_EQ(StorageManager::Instance()->GetGameObject().Name(), "StorageManager");
    EXPECT_EQ(StorageManager::Instance()->GameLaunchCount(), 1) << "one storage manager woke, once";
}

TEST(GameLoop, CompletingALevelAdvancesAfterEveryListenerSawIt)
{
    LoopWorld w;
    EventLog log;
    const int level = w.Storage->CurrentLevel();
    int levelSeenByListener = -1;
    // Reads the level from inside the event. Listeners must still see the level that was won, so
    // the manager may advance the storage only after raising LevelCompleted.
    Engine::ScopedSubscription probe(GameManagerBase::OnLevelCompleted(),
                                     [&] { levelSeenByListener = w.Storage->CurrentLevel(); });
    w.Game->StartGame();
    EXPECT_EQ(w.Game->GameState, eGameState::Playing);
    w.Game->LevelCompleted();
    EXPECT_EQ(log.Take(), (Events{"LevelStarted", "LevelCompleted"}));
    EXPECT_EQ(levelSeenByListener, level);
    // If the level was 4, the listener saw 4, and storage and the saved record both hold 5 once
    // the call returns.
    EXPECT_EQ(w.Storage->CurrentLevel(), level + 1);
    EXPECT_EQ(Engine::Prefs::GetInt("HighScoreLevel", -1), level + 1);
    EXPECT_EQ(w.Storage->TotalGameWins(), 1);
    EXPECT_EQ(w.Game->GameState, eGameState::Finished);
    w.Seconds(k_OpeningSeconds);
    EXPECT_TRUE(w.Menus->IsMenuScreenOpen("Screen_LevelCompleted"));

    // Leaving the end screen raises GameReset, then LevelLoaded, and no LevelReset. The level
    // already advanced at the win, so the reset must not advance it again.
    w.Game->ResetGame();
    EXPECT_EQ(log.Take(), (Events{"GameReset", "LevelLoaded"}));
    EXPECT_EQ(w.Game->GameState, eGameState::Idle);
    EXPECT_FALSE(w.Menus->IsMenuScreenOpen("Screen_LevelCompleted"));
    EXPECT_EQ(w.Storage->CurrentLevel(), level + 1) << "the next level loads";
}

// Follows a level from its start to its final loss under different continue limits. However many
// times GameOver is called on the way, one final loss adds one attempt and one Fail row.
TEST(GameLoop, FailuresFollowTheContinueRule)
{
    struct Case
    {
        const char* Name;
        int MaxContinues;
        // When false, a loss after the revive goes straight on to a game reset; when true, the
        // game stays in GameOver with the failed screen.
        bool FailedScreenAfterRevive;
        bool ContinueOnce; // take the revive offer, then fail again
        Events Expected;
        eGameState FinalState;
        const char* OpenScreen; // nullptr: none of the end screens stays open
    };
    // First row: no continue is used yet and 1 is allowed, so the first GameOver makes the offer
    // and raises LevelFailed. LevelContinue brings the used count to 1, so the second GameOver
    // finds none left, raises LevelFailedNoContinue and resets. In the last row the limit is 0, so
    // the first GameOver is already final.
    const Case cases[] = {
        {"one continue allowed: the offer, then final",
         1,
         false,
         true,
         {"LevelStarted", "LevelFailed", "LevelContinue", "LevelFailedNoContinue", "GameReset",
          "LevelLoaded"},
         eGameState::Idle,
         nullptr},
        {"one continue, failed screen wanted after the revive",
         1,
         true,
         true,
         {"LevelStarted", "LevelFailed", "LevelContinue", "LevelFailedNoContinue"},
         eGameState::GameOver,
         "Screen_LevelFailed"},
        {"no continues: every failure is final",
         0,
         false,
         false,
         {"LevelStarted", "LevelFailedNoContinue"},
         eGameState::GameOver,
         "Screen_LevelFailed"},
    };
    for (const Case& c : cases)
    {
        // Built anew for each row, since attempts, used continues and the changed configuration
        // would otherwise carry over.
        LoopWorld w;
        ::Testing::AnalyticsLog analytics;
        GameConfig::Instance()->Menus.OpenLevelFailedScreenAfterReviveScreen = c.FailedScreenAfterRevive;
        w.Game->SetMaxContinueAmount(c.MaxContinues);
        const int level = w.Storage->CurrentLevel();
        EventLog log;
        w.Game->StartGame();
        w.Game->GameOver(false);
        if (c.ContinueOnce)
        {
            EXPECT_EQ(w.Game->GameState, eGameState::GamePreOver) << c.Name;
            w.Seconds(k_OpeningSeconds);
            EXPECT_TRUE(w.Menus->IsMenuScreenOpen("Screen_LevelFailedwithRevive")) << c.Name;
            EXPECT_EQ(w.Storage->TotalAttempts(), 0) << c.Name << ": the offer stores nothing";
            w.Game->LevelContinue();
            EXPECT_EQ(w.Game->CurrContinueAmount, 1) << c.Name;
            w.Game->GameOver(false);
        }
        // No frame runs between the last GameOver and this check, so in the first row the reset
        // and the new LevelLoaded happen inside that call.
        EXPECT_EQ(log.Take(), c.Expected) << c.Name;
        EXPECT_EQ(w.Game->GameState, c.FinalState) << c.Name;
        if (c.OpenScreen)
        {
            w.Seconds(k_OpeningSeconds);
            EXPECT_TRUE(w.Menus->IsMenuScreenOpen(c.OpenScreen)) << c.Name;
        }
        // The offer stored nothing, so even the rows with two GameOver calls end at 1.
        EXPECT_EQ(w.Storage->TotalAttempts(), 1) << c.Name;
        EXPECT_EQ(w.Storage->CurrentLevel(), level) << c.Name << ": a lost level is played again";
        EXPECT_EQ(FinalLosses(analytics), 1) << c.Name;
    }
}

TEST(GameLoop, ForcedFailureSkipsTheOfferWhateverContinuesRemain)
{
    LoopWorld w;
    w.Game->SetMaxContinueAmount(3);
    w.Game->StartGame();
    // None of the 3 continues is used, yet the forced call goes directly to GameOver without
    // passing through GamePreOver.
    w.Game->GameOver(true);
    EXPECT_EQ(w.Game->GameState, eGameState::GameOver);
    w.Seconds(k_OpeningSeconds);
    EXPECT_TRUE(w.Menus->IsMenuScreenOpen("Screen_LevelFailed"));
}

// Three tweens of equal length differ only in their id. A reset kills the Default one and leaves
// NoKillOnReset and Example running.
TEST(GameLoop, ResetKillsTweensExceptTheExcludedIds)
{
    LoopWorld w;
    auto& tweens = Engine::TweenManager::Default();
    bool survivorFired = false, defaultKilled = false;
    tweens.DelayedCall(5.0f, [&] { survivorFired = true; }).SetId(TweenIDs::NoKillOnReset);
    tweens.DelayedCall(5.0f, [] {}).SetId(TweenIDs::Default).OnKill([&] { defaultKilled = true; });
    tweens.DelayedCall(5.0f, [] {}).SetId(TweenIDs::Example);
    // The kill happens within this call: the checks below run before another frame, and the kill
    // callback has already fired.
    w.Game->ResetGame();
    EXPECT_TRUE(tweens.IsTweening(TweenIDs::NoKillOnReset));
    EXPECT_TRUE(tweens.IsTweening(TweenIDs::Example));
    EXPECT_FALSE(tweens.IsTweening(TweenIDs::Default));
    EXPECT_TRUE(defaultKilled) << "a killed tween runs its kill callback";
    // Runs past the 5 second delay to show that the spared tween still completes and was not
    // merely left registered.
    w.Seconds(5.5f);
    EXPECT_TRUE(survivorFired);
}

TEST(GameLoop, ResetRestoresTheTimeScaleAndLevelResetRaisesItsOwnEvent)
{
    LoopWorld w;
    EventLog log;
    // A slowed clock left behind by play would carry into the next level if the reset did not put
    // it back to 1.
    Engine::Time::SetTimeScale(0.25f);
    w.Game->ResetLevel();
    EXPECT_EQ(log.Take(), (Events{"LevelReset", "LevelLoaded"}));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST(GameLoop, PauseOnlyChangesAPlayingGameButAlwaysRaises)
{
    LoopWorld w;
    EventLog log;
    // Still idle, so the state must not change, although GamePause is raised all the same.
    w.Game->PauseGame();
    EXPECT_EQ(w.Game->GameState, eGameState::Idle);
    w.Game->StartGame();
    w.Game->PauseGame();
    EXPECT_EQ(w.Game->GameState, eGameState::Paused);
    w.Game->UnPauseGame();
    EXPECT_EQ(w.Game->GameState, eGameState::Playing);
    // Four calls give four events; the first GamePause comes from the call made while idle, so a
    // listener cannot take the event as proof that a level was running.
    EXPECT_EQ(log.Take(), (Events{"GamePause", "LevelStarted", "GamePause", "GameUnPause"}));
}

TEST(GameLoop, DebugLevelStepsNeverGoBelowTheFirstLevelNorLowerTheRecord)
{
    LoopWorld w;
    // Setting the level to 3 also lifts the record to 3. The three steps back then go to 2, to 1
    // and stay at 1, while the record keeps its 3.
    w.Storage->SetCurrentLevel(3);
    w.Game->SimulatePrevLevel();
    w.Game->SimulatePrevLevel();
    w.Game->SimulatePrevLevel();
    EXPECT_EQ(w.Storage->CurrentLevel(), 1);
    EXPECT_EQ(w.Storage->HighScoreLevel(), 3);
    w.Game->SimulateNextLevel();
    EXPECT_EQ(w.Storage->CurrentLevel(), 2);
}

// A level is lost once: a game over counts only while the level is being played, and while the
// continue offer is open only the forced one (the offer declined or timed out) ends the level.
TEST(GameLoop, AGameOverCountsOnlyFromAPlayedLevel)
{
    struct Case
    {
        const char* Name;
        // A plain function pointer is enough because the lambdas in the table capture nothing and
        // get the manager passed in.
        void (*Before)(GameManager&); // brings the level to the state the second call meets
        bool Force;
        Events Expected; // from the second call
        eGameState FinalState;
        int Attempts;
    };
    // The level has been started before each row's first step, so the reset in the fourth row
    // takes it back to Idle. In the first row that step already loses the level and stores the 1
    // attempt; the second call must not add another. Only the last row, where the open offer is
    // declined by force, loses the level in the second call.
    const Case cases[] = {
        {"twice while playing", [](GameManager& g) { g.GameOver(true); }, true, {}, eGameState::GameOver, 1},
        {"after the win", [](GameManager& g) { g.LevelCompleted(); }, true, {}, eGameState::Finished, 0},
        {"while paused", [](GameManager& g) { g.PauseGame(); }, true, {}, eGameState::Paused, 0},
        {"before the start", [](GameManager& g) { g.ResetGame(); }, true, {}, eGameState::Idle, 0},
        {"the offer open, asked again",
         [](GameManager& g) { g.GameOver(false); },
         false,
         {},
         eGameState::GamePreOver,
         0},
        {"the offer declined",
         [](GameManager& g) { g.GameOver(false); },
         true,
         {"LevelFailedNoContinue"},
         eGameState::GameOver,
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LoopWorld w;
        // Lets a final loss rest in GameOver. With this off, the first row of the continue-rule
        // table shows a loss after a revive moving on to a reset and Idle.
        GameConfig::Instance()->Menus.OpenLevelFailedScreenAfterReviveScreen = true;
        w.Game->SetMaxContinueAmount(1);
        w.Game->StartGame();
        c.Before(*w.Game);
        // Both logs are created after the first step, so they hold only what the second call
        // causes.
        EventLog log;
        ::Testing::AnalyticsLog analytics;
        w.Game->GameOver(c.Force);
        EXPECT_EQ(log.Take(), c.Expected);
        EXPECT_EQ(w.Game->GameState, c.FinalState);
        EXPECT_EQ(w.Storage->TotalAttempts(), c.Attempts);
        // A Fail row goes with LevelFailedNoContinue, the only event a row expects, so an empty
        // expectation also means no Fail row.
        EXPECT_EQ(FinalLosses(analytics), c.Expected.empty() ? 0 : 1);
    }
}

// The debug hooks reach the real scene's shortcuts registry, and through it the keys, the on-screen
// buttons and the registry's Simulate* steps drive the game loop.
TEST(GameLoop, TheDebugHooksDriveTheLoopInTheAssembledScene)
{
    LoopWorld w;
    // Presence is asked first, so a missing registry gives a null pointer here and fails the next
    // check.
    ShortcutsManager* shortcuts = ShortcutsManager::IsInstanceNull() ? nullptr : ShortcutsManager::Instance();
    ASSERT_NE(shortcuts, nullptr);
    EXPECT_EQ(shortcuts->GetGameObject().Name(), "ShortcutsManager") << "the scene's own, not a made-up one";
    for (const char* name : {"Level Complete", "Level Failed With Revive", "Level Failed", "Prev Level",
                             "Next Level", "Reset Level", "Reset Game"})
    {
        EXPECT_TRUE(shortcuts->Has(name)) << name;
    }

    const int level = w.Storage->CurrentLevel();
    // The test has not called StartGame; the hook by itself takes the idle level to Finished.
    ASSERT_TRUE(shortcuts->Invoke("Level Complete"));
    EXPECT_EQ(w.Game->GameState, eGameState::Finished);
    EXPECT_EQ(w.Storage->CurrentLevel(), level + 1);

    // The level is Finished here, a state in which a plain GameOver changes nothing, so this step
    // has to do more than call GameOver to reach a stored loss.
    Managers::Instance()->SimulateLevelFailed();
    EXPECT_EQ(w.Game->GameState, eGameState::GameOver);
    EXPECT_EQ(w.Storage->TotalAttempts(), 1);

    // The on-screen buttons are named after the hooks they run.
    const Engine::ObjectTemplate* overlay =
        w.Scenes->Templates().Find(GameConfig::Instance()->Debug.GameLoopButtonsTemplate);
    ASSERT_NE(overlay, nullptr);
    // The overlay comes from the template named in the configuration, so this also covers that the
    // name resolves and that the object carries its button component.
    GameLoopButtons& buttons = *w.Scenes->Instantiate(*overlay).GetComponent<GameLoopButtons>();
    ExtendedButton* next = nullptr;
    for (ExtendedButton* button : buttons.Buttons())
        if (button->GetGameObject().Name() == "Next Level")
            next = button;
    ASSERT_NE(next, nullptr);
    next->Press();
    // One level from the completion and one from this press; the simulated loss in between left
    // the level where it was.
    EXPECT_EQ(w.Storage->CurrentLevel(), level + 2);
    EXPECT_EQ(w.Game->GameState, eGameState::Idle) << "the next level was loaded";

    // Gone with the game manager: no hook outlives it.
    w.Game->SetEnabled(false);
    // Disabling the manager takes its hooks out of the registry and enabling puts them back, so a
    // hook cannot run against a disabled manager.
    EXPECT_FALSE(shortcuts->Has("Level Complete"));
    w.Game->SetEnabled(true);
    EXPECT_TRUE(shortcuts->Has("Level Complete"));
}
