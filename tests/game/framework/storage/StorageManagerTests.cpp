/*
 * Checks the progress, settings and counters that StorageManager keeps, by running the manager
 * several times over one in-process store. Run() stands for a launch: it replaces the scene
 * manager and wakes a new StorageManager, so whatever a second run still knows must have come
 * through Engine::Prefs. Frame() pushes game time through the same scene for the cool-down test.
 * Some tests write raw integers to Prefs past the manager to see how odd values are read, and one
 * binds Prefs to a file on disk to watch its write-ahead log.
 */
#include "GameLoopEvents.h"
#include "ProcessServices.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/storage/StorageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

using namespace KestruneSDKSlim;

namespace
{
// One run of the game: a scene with the storage manager, woken the way scene assembly wakes it.
// The in-process store is kept between runs of one test (that is what a device keeps) and wiped
// between tests.
class StorageTest : public ::testing::Test
{
protected:
    // Resetting on both sides of a test means it neither sees process-wide state left by an
    // earlier one nor hands its own on.
    StorageTest() { ResetProcessServices(); }
    ~StorageTest() override
    {
        // The scene goes first, so the manager is destroyed before the process-wide services are
        // reset rather than after.
        m_Scenes.reset();
        ResetProcessServices();
    }

    // Destroys the previous scene before building the next, so a reference returned by an earlier
    // call dangles from here on. Tests that compare two runs finish with the first manager before
    // they ask for the second.
    StorageManager& Run()
    {
        m_Scenes.reset();
        m_Scenes.emplace();
        Engine::SceneManager::SetMain(&*m_Scenes);
        StorageManager* storage;
        {
            // The inner scope ends the suspension before the return, so callers get a manager that
            // has already woken and counted its launch.
            Engine::SceneManager::WakeSuspension assembling(*m_Scenes);
            storage = &m_Scenes->ActiveScene().CreateObject("Storage").AddComponent<StorageManager>();
        }
        return *storage;
    }

    void Frame(float i_Seconds)
    {
        // The clock steps before the scene does, so Update() sees the delta of this frame and not
        // of the last one.
        Engine::Time::BeginFrame(i_Seconds);
        m_Scenes->BeginFrame();
        m_Scenes->Update();
        m_Scenes->EndFrame();
    }

    std::optional<Engine::SceneManager> m_Scenes;
};
} // namespace

TEST_F(StorageTest, CountsEveryLaunchAndKnowsTheFirstRun)
{
    StorageManager& first = Run();
    // Waking alone counts the launch, so an empty store already reads 1 here and not 0.
    EXPECT_EQ(first.GameLaunchCount(), 1);
    EXPECT_TRUE(first.IsFirstLaunch());
    EXPECT_EQ(StorageManager::Instance(), &first);

    StorageManager& second = Run();
    EXPECT_EQ(second.GameLaunchCount(), 2);
    EXPECT_FALSE(second.IsFirstLaunch());
}

TEST_F(StorageTest, MissingKeysReadAsTheirDefaults)
{
    StorageManager& storage = Run();
    EXPECT_FALSE(storage.IsGDPRConsentGiven());
    EXPECT_EQ(storage.CurrentLevelAttempts(), 0);
    EXPECT_EQ(storage.TotalAttempts(), 0);
    EXPECT_EQ(storage.TotalGameWins(), 0);
    EXPECT_EQ(storage.HighScore(), 0);
    EXPECT_EQ(storage.HighScoreLevel(), 1);
    EXPECT_FALSE(storage.IsSFXMuted());
    EXPECT_FALSE(storage.IsMusicMuted());
    EXPECT_TRUE(storage.IsVibrationOn());
    EXPECT_EQ(storage.TotalVideosWatched(), 0);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 0);
    EXPECT_FALSE(storage.IsTutorialShown());
    EXPECT_TRUE(storage.IsFirstAttempt());
    EXPECT_EQ(storage.CurrentLevel(), 0);

    // The key is still absent, so the getter has to consult this field on each read; a default
    // fixed at wake would still give 1.
    storage.DefaultStartlevel = 5;
    EXPECT_EQ(storage.HighScoreLevel(), 5) << "the default follows the scene's first level";
}

// Stored integers as a bool reads them: only 1 is true, whatever the default.
TEST_F(StorageTest, StoredBoolsAreTrueOnlyForOne)
{
    struct Case
    {
        std::optional<int> Stored;
        bool Expected;
    };
    // The rows 2 and -1 tell "equals 1" from "is not 0": a plain conversion to bool would read
    // both as true.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {std::nullopt, false}};
    StorageManager& storage = Run();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Stored ? std::to_string(*c.Stored) : "absent");
        // Clears what the row before stored. The absent row depends on it, since it writes nothing
        // and would otherwise read the -1 of its predecessor.
        Engine::Prefs::DeleteAll();
        if (c.Stored)
        {
            Engine::Prefs::SetInt("IsGDPRConsentGiven", *c.Stored);
            Engine::Prefs::SetInt("IsSFXMuted", *c.Stored);
            Engine::Prefs::SetInt("IsMusicMuted", *c.Stored);
            Engine::Prefs::SetInt("IsTutorialShown", *c.Stored);
        }
        EXPECT_EQ(storage.IsGDPRConsentGiven(), c.Expected);
        EXPECT_EQ(storage.IsSFXMuted(), c.Expected);
        EXPECT_EQ(storage.IsMusicMuted(), c.Expected);
        EXPECT_EQ(storage.IsTutorialShown(), c.Expected);
    }
    // The one key that defaults to true: absent reads true, a stored 2 does not.
    Engine::Prefs::DeleteAll();
    EXPECT_TRUE(storage.IsVibrationOn());
    Engine::Prefs::SetInt("IsVibrationOn", 2);
    EXPECT_FALSE(storage.IsVibrationOn());
}

TEST_F(StorageTest, SettingsWriteThroughAsOneAndZero)
{
    StorageManager& storage = Run();
    // Each value differs from what a missing key reads as, so a setter that stored nothing would
    // show up in the next run.
    storage.SetIsVibrationOn(false);
    storage.SetIsMusicMuted(true);
    storage.SetIsSFXMuted(true);
    storage.SetIsGDPRConsentGiven(true);
    storage.SetIsTutorialShown(true);
    storage.SetTotalVideosWatched(7);
    storage.SetTotalInterstitialsWatched(3);
    // Reading Prefs directly pins down the stored form. Any other number for true would come back
    // as false, because only 1 reads as true.
    EXPECT_EQ(Engine::Prefs::GetInt("IsVibrationOn", -1), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("IsMusicMuted", -1), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("IsSFXMuted", -1), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("IsGDPRConsentGiven", -1), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("IsTutorialShown", -1), 1);

    StorageManager& next = Run();
    EXPECT_FALSE(next.IsVibrationOn());
    EXPECT_TRUE(next.IsMusicMuted());
    EXPECT_TRUE(next.IsTutorialShown());
    EXPECT_EQ(next.TotalVideosWatched(), 7);
    EXPECT_EQ(next.TotalInterstitialsWatched(), 3);
}

TEST_F(StorageTest, ChangingLevelZeroesItsAttemptsAndRaisesTheHighScoreLevel)
{
    StorageManager& storage = Run();
    storage.SetCurrentLevel(storage.HighScoreLevel());
    storage.SetCurrentLevel(3);
    EXPECT_EQ(storage.HighScoreLevel(), 3);
    // A rise of the session count also counts an attempt at the current level: going from 0 to 1
    // gives level 3 its one attempt.
    storage.SetGameOverSessionAttempts(1);
    EXPECT_EQ(storage.CurrentLevelAttempts(), 1);

    storage.SetCurrentLevel(3);
    EXPECT_EQ(storage.CurrentLevelAttempts(), 1) << "the same level keeps its attempts";

    // Moving from 3 to 4 is a change of level, so the one attempt is dropped and the high score
    // level rises along with the current one.
    storage.SetCurrentLevel(storage.CurrentLevel() + 1);
    EXPECT_EQ(storage.CurrentLevel(), 4);
    EXPECT_EQ(storage.CurrentLevelAttempts(), 0);
    EXPECT_EQ(storage.HighScoreLevel(), 4);

    storage.SetCurrentLevel(2);
    EXPECT_EQ(storage.HighScoreLevel(), 4) << "stepping down never lowers it";
    EXPECT_EQ(storage.CurrentLevel(), 2);
}

TEST_F(StorageTest, EachRunResumesAtTheHighScoreLevelWithZeroAttempts)
{
    StorageManager& first = Run();
    first.SetCurrentLevel(first.HighScoreLevel());
    first.SetCurrentLevel(6);
    // Leaves level 6 and one attempt in the store, so the zero in the second run must come from
    // resuming and not from an empty key.
    first.SetGameOverSessionAttempts(1);
    ASSERT_EQ(first.CurrentLevelAttempts(), 1);

    // The in-memory level starts at 0, so resuming at the stored level counts as a change.
    StorageManager& second = Run();
    second.SetCurrentLevel(second.HighScoreLevel());
    EXPECT_EQ(second.CurrentLevel(), 6);
    EXPECT_EQ(second.CurrentLevelAttempts(), 0);
}

TEST_F(StorageTest, FailuresForGoodCountAttemptsAndResettingStoresNothing)
{
    StorageManager& storage = Run();
    storage.SetCurrentLevel(1);
    // Passes the old session count plus one. The rise is what matters: each step adds one to the
    // level's attempts and one to the total, so two steps give 2 and 2.
    storage.SetGameOverSessionAttempts(storage.GameOverSessionAttempts() + 1);
    EXPECT_FALSE(storage.IsFirstAttempt());
    storage.SetGameOverSessionAttempts(storage.GameOverSessionAttempts() + 1);
    EXPECT_EQ(storage.CurrentLevelAttempts(), 2);
    EXPECT_EQ(storage.TotalAttempts(), 2);
    EXPECT_EQ(storage.GameOverSessionAttempts(), 2);

    // Session counts start again at 0 while both attempt counters come back from the store.
    // SetCurrentLevel() is left out on purpose here, since resuming a level counts as a change and
    // would zero the 2 attempts checked below.
    StorageManager& next = Run();
    EXPECT_TRUE(next.IsFirstAttempt());
    // Setting 0 over 0 is no rise, so neither the attempts nor the wins move.
    next.SetGameOverSessionAttempts(0);
    next.SetGameWonSessionAttempts(0);
    EXPECT_EQ(next.CurrentLevelAttempts(), 2);
    EXPECT_EQ(next.TotalAttempts(), 2);
    EXPECT_EQ(next.TotalGameWins(), 0);
    EXPECT_TRUE(next.IsFirstAttempt());
}

TEST_F(StorageTest, WinsCountInTheStoreAndEndTheFirstAttempt)
{
    StorageManager& storage = Run();
    storage.SetGameWonSessionAttempts(1);
    EXPECT_FALSE(storage.IsFirstAttempt());
    // The steps 0 to 1 and 1 to 2 each add a win, while 2 back to 1 adds none, so the stored total
    // ends at 2 and not 3.
    storage.SetGameWonSessionAttempts(2);
    storage.SetGameWonSessionAttempts(1);
    EXPECT_EQ(storage.TotalGameWins(), 2) << "a decrease stores nothing";
    EXPECT_EQ(storage.TotalAttempts(), 0) << "a win is not an attempt";
}

TEST_F(StorageTest, ScoreRaisesTheHighScoreOnly)
{
    StorageManager& storage = Run();
    storage.SetCurrentScore(40);
    // The lower score replaces the current one but leaves the high score at 40.
    storage.SetCurrentScore(25);
    EXPECT_EQ(storage.CurrentScore(), 25);
    EXPECT_EQ(storage.HighScore(), 40);
}

TEST_F(StorageTest, CoolDownCountsWholeSecondsOfGameTime)
{
    StorageManager& storage = Run();
    storage.InterstitialCoolDownCounter = 3;
    // The clock takes frames of a third of a second at most; a time scale of 4.5 makes one frame
    // 1.5 s of game time.
    Engine::Time::SetTimeScale(4.5f);
    Frame(1.0f / 3.0f);
    ASSERT_NEAR(Engine::Time::DeltaTime(), 1.5f, 1e-5f);
    EXPECT_EQ(storage.InterstitialCoolDownCounter, 2) << "one step per frame however long";

    // The timer restarted from 0: a further 0.9 s does not reach the next second.
    Engine::Time::SetTimeScale(2.7f);
    // A third of a second at scale 2.7 is 0.9 s. Had the 0.5 s beyond the first whole second been
    // carried over, the timer would stand at 1.4 s and the counter would drop to 1.
    Frame(1.0f / 3.0f);
    EXPECT_EQ(storage.InterstitialCoolDownCounter, 2);

    Engine::Time::SetTimeScale(0.0f);
    // With a scale of 0 each of these frames has a zero delta, so the 0.9 s already gathered does
    // not grow to a full second.
    for (int i = 0; i < 10; ++i)
        Frame(1.0f / 3.0f);
    EXPECT_EQ(storage.InterstitialCoolDownCounter, 2) << "a stopped game holds the cool-down";

    Engine::Time::SetTimeScale(1.0f);
    // Sixty frames of 0.1 s make about 6 s of game time, far more than the two remaining steps
    // need, so a counter without a floor would end below zero.
    for (int i = 0; i < 60; ++i)
        Frame(0.1f);
    EXPECT_EQ(storage.InterstitialCoolDownCounter, 0) << "never counted below zero";
}

TEST_F(StorageTest, LevelLoadsCheckpointTheStoreWhileEnabled)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "storage-checkpoint";
    // Files left by an aborted run would bring their own log and stored values into the size
    // checks.
    std::filesystem::remove_all(dir);
    Engine::KeyValueStore file;
    ASSERT_TRUE(file.Open(dir)) << file.LastError();
    // Bound before Run(), so the launch count written at wake goes to the file as well.
    Engine::Prefs::Bind(&file);
    const std::filesystem::path wal = dir / "prefs.db-wal";
    // Measures the log anew on each call and takes a missing one as 0 bytes, because file_size()
    // throws for a path that does not exist.
    auto walSize = [&] { return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0u; };

    StorageManager& storage = Run();
    // A checkpoint folds the log back into the file and restarts it, leaving at most its header
    // page; many sets grow it well past that.
    auto manySets = [&]
    {
        // The value changes on each pass, so no set merely repeats the number stored just before
        // it.
        for (int i = 0; i < 40; ++i)
            storage.SetTotalVideosWatched(i);
    };
    // Serves as a bound in both directions: a restarted log stays at or under it, and a log with
    // forty sets in it lies above it. Comparing with 0 would fail on the header that may remain.
    constexpr std::uintmax_t k_OnePage = 8192;
    manySets();
    ASSERT_GT(walSize(), k_OnePage) << "sets go to the write-ahead log first";
    GameLoopEvents::RaiseLevelLoaded();
    EXPECT_LE(walSize(), k_OnePage);

    // Disabling drops the level listener only. The setters still write, which is why the log grows
    // again and then stays long through the event.
    storage.SetEnabled(false);
    manySets();
    GameLoopEvents::RaiseLevelLoaded();
    EXPECT_GT(walSize(), k_OnePage) << "a disabled manager does not listen";
    // Enabling listens again, so the next event also folds in the sets made while the manager was
    // disabled.
    storage.SetEnabled(true);
    GameLoopEvents::RaiseLevelLoaded();
    EXPECT_LE(walSize(), k_OnePage);

    // Teardown runs from user to owner: the manager goes while the store is still bound, then
    // Prefs lets go of the file store, then the store closes, and only then is its directory
    // removed.
    m_Scenes.reset();
    EXPECT_EQ(GameManagerBase::OnLevelLoaded().ListenerCount(), 0u)
        << "a destroyed manager leaves no listener";
    Engine::Prefs::Unbind();
    file.Close();
    std::filesystem::remove_all(dir);
}

TEST_F(StorageTest, DeveloperDeleteForgetsEveryKey)
{
    StorageManager& storage = Run();
    storage.SetIsTutorialShown(true);
    // A key the manager has no accessor for, which shows that the delete empties the whole store
    // and not just the manager's own entries.
    Engine::Prefs::SetString("SomeOtherPartsKey", "x");
    storage.DeleteAllStoredKeys();
    EXPECT_FALSE(Engine::Prefs::HasKey("GameLaunchCount"));
    EXPECT_FALSE(Engine::Prefs::HasKey("IsTutorialShown"));
    EXPECT_FALSE(Engine::Prefs::HasKey("SomeOtherPartsKey"));
}

// Stored values may come from anywhere (an old build, a hand-edited file): each level and counter
// reads within what the game can play and count, and counting on from there never overflows.
TEST_F(StorageTest, StoredLevelsAndCountersReadWithinWhatTheGameCanPlay)
{
    constexpr int k_MaxLevel = StorageManager::k_MaxPlayableLevel;
    constexpr int k_MaxCount = StorageManager::k_MaxStoredCount;
    struct Case
    {
        int Stored;
        int Level; // what "HighScoreLevel" reads as
        int Count; // what every counter reads as
    };
    // Levels are held between 1 and k_MaxLevel, counters between 0 and k_MaxCount. The row
    // k_MaxLevel + 1 separates the two limits: it is cut back as a level but kept as a count.
    const Case cases[] = {
        {std::numeric_limits<int>::max(), k_MaxLevel, k_MaxCount},
        {std::numeric_limits<int>::min(), 1, 0},
        {0, 1, 0},
        {-1, 1, 0},
        {k_MaxLevel + 1, k_MaxLevel, k_MaxLevel + 1},
        {7, 7, 7},
    };
    const char* const counters[] = {
        "GameLaunchCount",    "CurrentLevelAttempts",     "TotalAttempts", "TotalGameWins", "HighScore",
        "TotalVideosWatched", "TotalInterstitialsWatched"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("stored " + std::to_string(c.Stored));
        Engine::Prefs::DeleteAll();
        Engine::Prefs::SetInt("HighScoreLevel", c.Stored);
        for (const char* key : counters)
            Engine::Prefs::SetInt(key, c.Stored);
        // All keys are written before this call, because waking reads the launch count and stores
        // it raised by one.
        StorageManager& storage = Run();
        // What a counter reads after one more count: a stored -1 reads as 0 and gives 1, 7 gives
        // 8, and a counter already at k_MaxCount stays there.
        const auto countedOnce = [&] { return std::min(c.Count + 1, k_MaxCount); };
        EXPECT_EQ(storage.HighScoreLevel(), c.Level);
        EXPECT_EQ(storage.GameLaunchCount(), countedOnce()) << "the launch counts from the clamped value";
        EXPECT_EQ(storage.CurrentLevelAttempts(), c.Count);
        EXPECT_EQ(storage.TotalAttempts(), c.Count);
        EXPECT_EQ(storage.TotalGameWins(), c.Count);
        EXPECT_EQ(storage.HighScore(), c.Count);
        EXPECT_EQ(storage.TotalVideosWatched(), c.Count);
        EXPECT_EQ(storage.TotalInterstitialsWatched(), c.Count);

        storage.SetCurrentLevel(storage.HighScoreLevel());
        EXPECT_EQ(storage.CurrentLevel(), c.Level);
        storage.SetGameOverSessionAttempts(1);
        storage.SetGameWonSessionAttempts(1);
        EXPECT_EQ(storage.CurrentLevelAttempts(), 1) << "the resumed level starts its attempts afresh";
        EXPECT_EQ(storage.TotalAttempts(), countedOnce());
        EXPECT_EQ(storage.TotalGameWins(), countedOnce());
        // Goes one past the limit in the top rows, so the setter has to clamp too: 7 moves to 8
        // and 1 to 2, but k_MaxLevel stays where it is.
        storage.SetCurrentLevel(storage.CurrentLevel() + 1);
        EXPECT_EQ(storage.CurrentLevel(), std::min(c.Level + 1, k_MaxLevel))
            << "the last level is played again";
        EXPECT_EQ(storage.HighScoreLevel(), std::min(c.Level + 1, k_MaxLevel));
    }
    // The level range starts at the scene's first level.
    Engine::Prefs::DeleteAll();
    Engine::Prefs::SetInt("HighScoreLevel", 2);
    StorageManager& storage = Run();
    // Set after the wake, so the lower bound has to be looked up when a level is read or set. The
    // stored 2 then reads as 3, and setting 0 below is raised to 3 as well.
    storage.DefaultStartlevel = 3;
    EXPECT_EQ(storage.HighScoreLevel(), 3);
    storage.SetCurrentLevel(0);
    EXPECT_EQ(storage.CurrentLevel(), 3);
}
