// Standard output carries the report only; every diagnostic goes to standard error, and the
// situations a player meets on a bare machine (no display, no sound device) get one line each.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
using namespace std::chrono_literals;

// A final newline adds no entry: "a\n" gives one line and empty text gives none, but a blank line
// in the middle counts. The one-line checks below rely on this.
std::vector<std::string> Lines(const std::string& i_Text)
{
    std::vector<std::string> lines;
    std::istringstream in(i_Text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The folder must already exist, since ofstream creates none. The stream closes on return, so the
// bytes are on disk before the program starts.
void WriteGarbageStore(const std::filesystem::path& i_DataDir)
{
    std::ofstream garbage(i_DataDir / "prefs.db", std::ios::binary);
    garbage << std::string(5000, '\x5a') << "definitely not a database";
}

// is_empty throws on a missing path, so is_directory is asked first and a missing folder simply
// gives false.
bool IsEmptyFolder(const std::filesystem::path& i_Path)
{
    return std::filesystem::is_directory(i_Path) && std::filesystem::is_empty(i_Path);
}
} // namespace

// A broken store makes each run emit a warning, so the check on standard output is made while
// there really is a diagnostic that could have strayed into it.
TEST(DiagnosticsProgram, WarningsGoToStandardErrorAndTheReportStaysClean)
{
    struct Case
    {
        const char* Name;
        std::vector<std::string> Args;
        ProgramEnvironment Environment;
    };
    TempFolder shots("shots");
    const Case cases[] = {
        {"headless", {"--headless", "--autoplay", "--levels", "1", "--seed", "1"}, {}},
        {"windowed",
         {"--screenshot", (shots.Path() / "frame.png").string(), "--frames", "3"},
         {.Set = {{"SDL_VIDEODRIVER", "offscreen"}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case gets a folder of its own, because a run moves the broken file away and the
        // next one would have nothing to warn about.
        TempFolder data(std::string("data-") + c.Name);
        WriteGarbageStore(data.Path());
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"--data-dir", data.Path().string()});
        const ProgramResult run = RunProgram(args, c.Environment, 120s);
        ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
        EXPECT_NE(run.Stderr.find("prefs.db.corrupt-"), std::string::npos)
            << "the move-aside warning, naming where the old file went, is on stderr: " << run.Stderr;
        // A run that prints nothing passes too: the loop only rejects lines that are neither a
        // level nor a summary.
        for (const std::string& line : Lines(run.Stdout))
            EXPECT_TRUE(line.rfind("level ", 0) == 0 || line.rfind("summary ", 0) == 0)
                << "not a report line on stdout: " << line;
    }
}

TEST(DiagnosticsProgram, WindowedRunWithoutDisplaySaysSoInOneLine)
{
    struct Case
    {
        const char* Name;
        ProgramEnvironment Environment;
    };
    // SDL_VIDEODRIVER is removed in both cases, or a value inherited from the test's own
    // environment could select a driver that needs no display. The second case sets DISPLAY, so
    // there is an address to try but no server behind it.
    const Case cases[] = {
        {"no display variables", {.Unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}}},
        {"a display nobody serves",
         {.Unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, .Set = {{"DISPLAY", ":4711"}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TempFolder data("data");
        // No --frames limit is passed, so a run that did open a window would not end by itself;
        // the 30 seconds turn that into a failure.
        const ProgramResult run = RunProgram({"--data-dir", data.Path().string()}, c.Environment, 30s);
        ASSERT_FALSE(run.TimedOut) << "still running without a display";
        EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
        EXPECT_EQ(Lines(run.Stderr).size(), 1u) << run.Stderr;
        EXPECT_NE(run.Stderr.find("--headless"), std::string::npos) << run.Stderr;
        EXPECT_NE(run.Stderr.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << run.Stderr;
        EXPECT_TRUE(run.Stdout.empty()) << run.Stdout;
        EXPECT_TRUE(IsEmptyFolder(data.Path())) << "nothing is written before the window opens";
    }
}

TEST(DiagnosticsProgram, NoSoundDeviceIsOneLineAndTheGamePlaysSilent)
{
    TempFolder data("data");
    TempFolder alsa("alsa");
    // A sound configuration with no device at all, whatever this machine has: the sound
    // libraries fail to open one and complain as they would on a server.
    const auto emptyConfig = alsa.Path() / "empty.conf";
    // The temporary stream is closed at the end of this statement, so the empty file exists before
    // the program reads it.
    std::ofstream(emptyConfig) << "";
    // ALSOFT_DRIVERS keeps OpenAL Soft to its ALSA backend, so it can't fall back to another sound
    // server, and ALSA_CONFIG_PATH replaces the machine's ALSA configuration with the empty file.
    const ProgramResult run = RunProgram({"--screenshot", (data.Path() / "frame.png").string(), "--frames",
                                          "3", "--data-dir", data.Path().string()},
                                         {.Set = {{"SDL_VIDEODRIVER", "offscreen"},
                                                  {"ALSOFT_DRIVERS", "alsa"},
                                                  {"ALSA_CONFIG_PATH", emptyConfig.string()}}},
                                         120s);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const std::vector<std::string> lines = Lines(run.Stderr);
    // Exactly one line also means that the sound libraries' own complaints must not reach standard
    // error. The assertion guards lines[0] below.
    ASSERT_EQ(lines.size(), 1u) << run.Stderr;
    EXPECT_NE(lines[0].find("no sound device"), std::string::npos) << lines[0];
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "frame.png"));
}
