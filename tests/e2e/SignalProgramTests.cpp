// SIGTERM and SIGINT end a run at the end of a frame, with the store written through and closed,
// and the exit status the shell expects (128 + the signal).
#include "ProgramRunner.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <thread>

namespace
{
using namespace std::chrono_literals;

struct SignalCase
{
    int Signal;
    const char* Name;
};
const SignalCase k_Signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};

int CountLines(const std::string& i_Text, const std::string& i_Prefix)
{
    int count = 0;
    std::istringstream in(i_Text);
    for (std::string line; std::getline(in, line);)
        count += line.rfind(i_Prefix, 0) == 0 ? 1 : 0;
    return count;
}

// A single closing newline adds no empty line; empty input gives an empty string.
std::string LastLine(const std::string& i_Text)
{
    std::string last;
    std::istringstream in(i_Text);
    for (std::string line; std::getline(in, line);)
        last = line;
    return last;
}
} // namespace

TEST(SignalProgram, HeadlessRunStopsCleanlyAndKeepsItsProgress)
{
    for (const SignalCase& c : k_Signals)
    {
        SCOPED_TRACE(c.Name);
        // Declared before the program, so that an early return kills the program first and removes
        // its folder after.
        TempFolder data(std::string("data-") + c.Name);
        RunningProgram program({"--headless", "--autoplay", "--levels", "100000", "--seed", "1", "--data-dir",
                                data.Path().string()});
        // At least one level is finished and printed before the signal, so there is progress to
        // keep. The trailing space keeps level 10 from matching.
        ASSERT_TRUE(program.WaitForStdout("level 1 ", 120s)) << program.StdoutSoFar();
        program.Signal(c.Signal);
        const ProgramResult run = program.Wait(10s);
        ASSERT_FALSE(run.TimedOut) << "the run went on after " << c.Name;
        // SIGTERM is 15 and SIGINT is 2, so 143 and 130. ProgramResult gives the same number to a
        // program the signal killed outright, so the summary line and the store below are what
        // show an orderly end.
        EXPECT_EQ(run.ExitCode, 128 + c.Signal) << run.Stderr;

        const int levels = CountLines(run.Stdout, "level ");
        EXPECT_GE(levels, 1);
        // With 3 level lines the last line must begin "summary levels 3 "; the space at the end
        // stops 30 from passing.
        EXPECT_EQ(LastLine(run.Stdout).rfind("summary levels " + std::to_string(levels) + " ", 0), 0u)
            << run.Stdout;
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
        EXPECT_EQ(store.GetInt("GameLaunchCount", 0), 1);
        const int wins = store.GetInt("TotalGameWins", 0);
        EXPECT_EQ(wins + store.GetInt("TotalAttempts", 0), levels) << "every reported level is stored";
        // The stored level starts at 1 and gains one per win, so 4 wins give 5; the default of 1
        // covers a run without a win.
        EXPECT_EQ(store.GetInt("HighScoreLevel", 1), 1 + wins);
    }
}

TEST(SignalProgram, WindowedRunStopsCleanly)
{
    for (const SignalCase& c : k_Signals)
    {
        SCOPED_TRACE(c.Name);
        TempFolder data(std::string("data-") + c.Name);
        RunningProgram program({"--autoplay", "--data-dir", data.Path().string()},
                               {.Set = {{"SDL_VIDEODRIVER", "offscreen"}}});
        // The store exists once the run is past its start-up; give it a few frames more.
        for (int i = 0; i < 600 && !std::filesystem::exists(data.Path() / "prefs.db"); ++i)
            std::this_thread::sleep_for(50ms);
        // The wait above lasts up to 600 times 50 ms, about 30 seconds, and ends as soon as the
        // file exists.
        ASSERT_TRUE(std::filesystem::exists(data.Path() / "prefs.db")) << program.StdoutSoFar();
        std::this_thread::sleep_for(2s);
        program.Signal(c.Signal);
        const ProgramResult run = program.Wait(10s);
        ASSERT_FALSE(run.TimedOut) << "the run went on after " << c.Name;
        EXPECT_EQ(run.ExitCode, 128 + c.Signal) << run.Stderr;
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
        // No finished level is awaited here, so the launch count alone is checked: 1 from a fresh
        // folder.
        EXPECT_EQ(store.GetInt("GameLaunchCount", 0), 1);
    }
}
