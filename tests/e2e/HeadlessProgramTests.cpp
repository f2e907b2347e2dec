/*
 * Runs the program as a separate process and judges it by its exit code, its two output streams
 * and what it leaves in the data folder. Some tests let it run a few frames and then open its
 * store to check the launch count, also after a second run or a broken store file. The others give
 * it a malformed configuration or command line and expect exit code 2 with a short message, or ask
 * for help and version text.
 */
#include "ProgramRunner.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace
{
const std::filesystem::path k_ShippedConfig = std::filesystem::path(KS_ASSETS_DIR) / "config";
} // namespace

TEST(HeadlessProgram, CountsLaunchesAndFlushesTheDeviceConfig)
{
    TempFolder data("data");
    const std::vector<std::string> args = {"--headless", "--frames", "120", "--data-dir", data.Path().string()};
    ProgramResult first = RunProgram(args);
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    {
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
        // The default of -1 is no possible count, so a missing key can't pass for a real value.
        EXPECT_EQ(store.GetInt("GameLaunchCount", -1), 1);
        EXPECT_EQ(store.GetString("FlushDeviceConfig", ""), "1");
        EXPECT_EQ(store.GetInt("HighScoreLevel", -1), -1) << "nothing was won, the default is not written";
    }
    // The same arguments mean the same data folder, so the launch count goes on from 1 to 2.
    ProgramResult second = RunProgram(args);
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    Engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
    EXPECT_EQ(store.GetInt("GameLaunchCount", -1), 2);
}

TEST(HeadlessProgram, GarbageStoreIsMovedAsideAndTheRunSucceeds)
{
    TempFolder data("data");
    {
        std::ofstream garbage(data.Path() / "prefs.db", std::ios::binary);
        garbage << std::string(5000, '\x5a') << "definitely not a database";
    }
    ProgramResult run = RunProgram({"--headless", "--frames", "30", "--data-dir", data.Path().string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        movedAside += entry.path().filename().string().starts_with("prefs.db.corrupt-") ? 1 : 0;
    // Exactly one: the broken file is kept under a new name, and one run does this once.
    EXPECT_EQ(movedAside, 1);
    Engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
    // The count starts again at 1 because the run went on with a fresh store.
    EXPECT_EQ(store.GetInt("GameLaunchCount", -1), 1);
}

TEST(HeadlessProgram, MalformedConfigStopsWithExitCodeTwoAndOneLine)
{
    TempFolder data("data");
    TempFolder config("config");
    // The whole shipped folder is copied and just one file in it is then broken, so the message
    // can only be about GameConfig.json.
    std::filesystem::copy(k_ShippedConfig, config.Path(), std::filesystem::copy_options::recursive);
    {
        std::ofstream broken(config.Path() / "GameConfig.json", std::ios::trunc);
        // Invalid JSON in two ways: a comma before a closing brace, and the outer object left
        // open.
        broken << "{ \"Debug\": { \"m_DebugMode\": false, }";
    }
    ProgramResult run = RunProgram(
        {"--headless", "--frames", "10", "--data-dir", data.Path().string(), "--config", config.Path().string()});
    EXPECT_EQ(run.ExitCode, 2);
    ASSERT_FALSE(run.Stderr.empty());
    // Newlines are counted, so the single line has to end with one.
    EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 1) << run.Stderr;
    EXPECT_NE(run.Stderr.find("GameConfig.json"), std::string::npos) << run.Stderr;
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "prefs.db")) << "a bad config stops before any write";
}

TEST(HeadlessProgram, CommandLineErrorsAndInformation)
{
    struct Case
    {
        std::vector<std::string> Args;
        int ExitCode;
        bool ExpectStdout;
    };
    // In the last case each option is well formed by itself; it is the combination of --headless
    // and --screenshot that is refused. The messages below print Args[0], so a case needs at least
    // one argument.
    const Case cases[] = {
        {{"--help"}, 0, true},
        {{"--version"}, 0, true},
        {{"--no-such-option"}, 2, false},
        {{"--frames", "many"}, 2, false},
        {{"--headless", "--screenshot", "shot.png", "--frames", "1"}, 2, false},
    };
    for (const Case& c : cases)
    {
        ProgramResult run = RunProgram(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args[0] << ": " << run.Stderr;
        EXPECT_EQ(!run.Stdout.empty(), c.ExpectStdout) << c.Args[0];
        if (c.ExitCode != 0)
        {
            EXPECT_FALSE(run.Stderr.empty()) << c.Args[0];
        }
    }
}

TEST(HeadlessProgram, NumberOptionsSayWhatIsWrongInOneShortLine)
{
    struct Case
    {
        std::vector<std::string> Args;
        std::string Expected;
    };
    // Text that is no whole number and a number out of range get different messages. 99999999999
    // is a whole number but above 2147483647, so it gets the range message, as 0 does at the lower
    // end. For --window-size the missing x is reported first, then the faulty side by name: 20x540
    // fails on its width, below 160. Args[1] is printed on failure, so each case needs a value.
    const Case cases[] = {
        {{"--levels", "abc"}, "--levels: 'abc' is not a whole number"},
        {{"--frames", "1.5"}, "--frames: '1.5' is not a whole number"},
        {{"--seed", "x1"}, "--seed: 'x1' is not a whole number"},
        {{"--levels", "0"}, "--levels: must be a whole number from 1 to 2147483647"},
        {{"--levels", "99999999999"}, "--levels: must be a whole number from 1 to 2147483647"},
        {{"--frames", "-3"}, "--frames: must be a whole number from 1 to 2147483647"},
        {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
        {{"--window-size", "960"}, "--window-size: '960' is not WIDTHxHEIGHT"},
        {{"--window-size", "960xabc"}, "--window-size height: 'abc' is not a whole number"},
        {{"--window-size", "20x540"}, "--window-size width: must be a whole number from 160 to 4096"},
    };
    for (const Case& c : cases)
    {
        // A value taken for a good one starts a whole run: the time-out keeps that from hanging.
        const ProgramResult run = RunProgram(c.Args, {}, std::chrono::seconds(30));
        EXPECT_EQ(run.ExitCode, 2) << c.Args[1];
        EXPECT_NE(run.Stderr.find(c.Expected), std::string::npos) << run.Stderr;
        EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 1) << run.Stderr;
        // The limit counts the whole output, newline included, so a usage text added after the
        // message would fail here.
        EXPECT_LT(run.Stderr.size(), 120u) << run.Stderr;
        EXPECT_TRUE(run.Stdout.empty()) << run.Stdout;
    }
}

// A --config folder replaces the shipped one, so its file names have to be found in the help text.
TEST(HeadlessProgram, HelpNamesEveryFileOfAConfigFolder)
{
    const ProgramResult run = RunProgram({"--help"});
    ASSERT_EQ(run.ExitCode, 0);
    for (const char* file :
         {"GameConfig.json", "GameSettings.json", "ShopCatalogue.json", "ColorSchemes.json", "AdNetworkProfiles.json"})
        EXPECT_NE(run.Stdout.find(file), std::string::npos) << file << " missing from:\n" << run.Stdout;
}
