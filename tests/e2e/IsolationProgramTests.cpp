// A headless run keeps to its data folder: it mixes sound in memory and opens no system audio,
// whose client would otherwise make folders under the home, runtime and temporary folders.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace std::chrono_literals;

std::set<std::string> PulseFoldersIn(const std::filesystem::path& i_Folder)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(i_Folder, ignored))
        if (entry.path().filename().string().starts_with("pulse-"))
            names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> Contents(const std::filesystem::path& i_Folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(i_Folder))
        found.push_back(entry.path().string());
    return found;
}
} // namespace

TEST(IsolationProgram, HeadlessRunCreatesNothingOutsideTheDataFolder)
{
    for (const bool runtimeDirEmpty : {true, false})
    {
        SCOPED_TRACE(runtimeDirEmpty ? "XDG_RUNTIME_DIR empty" : "XDG_RUNTIME_DIR set");
        TempFolder data("data"), home("home"), runtime("runtime"), config("config"), temp("temp");
        const bool rootPulseBefore = std::filesystem::exists("/pulse");
        const std::set<std::string> tmpPulseBefore = PulseFoldersIn("/tmp");
        // The suite picks the null sound drivers for every test; this run gets what a player's
        // shell would give it.
        const ProgramEnvironment environment{
            .Unset = {"ALSOFT_DRIVERS", "SDL_AUDIODRIVER", "ALSOFT_CONF", "PULSE_SERVER"},
            .Set = {{"HOME", home.Path().string()},
                    {"XDG_RUNTIME_DIR", runtimeDirEmpty ? "" : runtime.Path().string()},
                    {"XDG_CONFIG_HOME", config.Path().string()},
                    {"TMPDIR", temp.Path().string()}}};
        const ProgramResult run = RunProgram(
            {"--headless", "--frames", "120", "--data-dir", data.Path().string()}, environment, 120s);
        ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
        for (const TempFolder* folder : {&home, &runtime, &config, &temp})
            EXPECT_EQ(Contents(folder->Path()), std::vector<std::string>{}) << folder->Path();
        if (!rootPulseBefore)
        {
            EXPECT_FALSE(std::filesystem::exists("/pulse"));
        }
        EXPECT_EQ(PulseFoldersIn("/tmp"), tmpPulseBefore);
        EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.db"));
    }
}
