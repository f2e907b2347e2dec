/*
 * Checks how the game's data folder is chosen and created. The environment is passed in as a
 * function, so most tests feed a map instead of changing the process. An absolute XDG_DATA_HOME
 * wins; otherwise the folder goes under .local/share in HOME, and a missing or non-absolute HOME
 * is an error. The last tests read the real environment and create folders on disk, removing them
 * again.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <stdexcept>

using namespace Engine;

namespace
{
// An environment as a map; a missing key is an unset variable.
EnvironmentLookup Environment(std::map<std::string, std::string> i_Variables)
{
    // The map moves into the closure, so the returned function owns its data and can outlive this
    // call. An empty value comes back as an empty string and not as nullopt, which keeps "set but
    // empty" apart from "not set".
    return [variables = std::move(i_Variables)](const char* i_Name) -> std::optional<std::string>
    {
        const auto it = variables.find(i_Name);
        if (it == variables.end())
            return std::nullopt;
        return it->second;
    };
}

struct FolderCase
{
    // Becomes part of the test's name, so it has to be unique in its list and made of letters,
    // digits or underscores.
    const char* Name;
    std::map<std::string, std::string> Variables;
    const char* Expected;
};

class DataFolderTest : public testing::TestWithParam<FolderCase>
{
};

TEST_P(DataFolderTest, FollowsTheXdgRule)
{
    // Paths are compared, not raw text. Joining "/srv/xdg/" and the folder name adds no second
    // slash, so the trailing slash case gives the same path as the plain one.
    EXPECT_EQ(DataFolder("still-standing", Environment(GetParam().Variables)),
              std::filesystem::path(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderTest,
    testing::Values(
        FolderCase{"XdgUnset", {{"HOME", "/home/ana"}}, "/home/ana/.local/share/still-standing"},
        FolderCase{"XdgEmpty",
                   {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}},
                   "/home/ana/.local/share/still-standing"},
        FolderCase{"XdgRelative",
                   {{"XDG_DATA_HOME", "data/here"}, {"HOME", "/home/ana"}},
                   "/home/ana/.local/share/still-standing"},
        FolderCase{
            "XdgAbsolute", {{"XDG_DATA_HOME", "/srv/xdg"}, {"HOME", "/home/ana"}}, "/srv/xdg/still-standing"},
        FolderCase{"XdgTrailingSlash", {{"XDG_DATA_HOME", "/srv/xdg/"}}, "/srv/xdg/still-standing"},
        FolderCase{"XdgAbsoluteWithoutHome", {{"XDG_DATA_HOME", "/srv/xdg"}}, "/srv/xdg/still-standing"}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

struct NoHomeCase
{
    const char* Name;
    std::map<std::string, std::string> Variables;
    // A part of the error text that must appear; the surrounding words are free to change.
    const char* Message;
};

class DataFolderNoHomeTest : public testing::TestWithParam<NoHomeCase>
{
};

TEST_P(DataFolderNoHomeTest, RefusesToGuess)
{
    // Catching by hand gives access to the message, which EXPECT_THROW would not check. FAIL
    // covers the case where a path is returned after all.
    try
    {
        DataFolder("still-standing", Environment(GetParam().Variables));
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(GetParam().Message), std::string::npos) << e.what();
    }
}

// In the last case both variables are relative. XDG_DATA_HOME is passed over and the message is
// about HOME, the last place tried.
INSTANTIATE_TEST_SUITE_P(Environments, DataFolderNoHomeTest,
                         testing::Values(NoHomeCase{"NothingSet", {}, "HOME is not set"},
                                         NoHomeCase{
                                             "EmptyHome", {{"HOME", ""}}, "HOME is '', not an absolute path"},
                                         NoHomeCase{"RelativeHome",
                                                    {{"XDG_DATA_HOME", "x"}, {"HOME", "home"}},
                                                    "HOME is 'home', not an absolute path"}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(DataFolderProcessTest, ReadsTheRealEnvironment)
{
    ::setenv("KS_DATA_FOLDER_TEST", "value", 1);
    EXPECT_EQ(ProcessEnvironment("KS_DATA_FOLDER_TEST"), "value");
    ::unsetenv("KS_DATA_FOLDER_TEST");
    // An unset variable must be nullopt and not an empty string, as in the map version above.
    EXPECT_EQ(ProcessEnvironment("KS_DATA_FOLDER_TEST"), std::nullopt);
}

TEST(DataFolderProcessTest, EnsureCreatesNestedFoldersAndRejectsAFile)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "DataFolderTest_ensure";
    // Clears what an interrupted earlier run may have left; a missing folder is no error here.
    std::filesystem::remove_all(root);
    // The root has to be absolute, or the variable would be ignored and the lookup would go on to
    // HOME, which this map lacks. As root does not exist yet, two levels must be created.
    const std::filesystem::path folder = DataFolder("still-standing", Environment({{"XDG_DATA_HOME", root}}));
    EnsureDataFolder(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EnsureDataFolder(folder); // already there

    const std::filesystem::path file = root / "occupied";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // checks below.
    std::ofstream(file) << "x";
    EXPECT_THROW(EnsureDataFolder(file), std::runtime_error);
    try
    {
        // Here the obstacle is the parent, yet the error must name the full path that was asked
        // for.
        EnsureDataFolder(file / "below");
        FAIL() << "created a folder under a file";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find((file / "below").string()), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(root);
}
} // namespace
