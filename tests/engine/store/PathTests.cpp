/*
 * Checks which paths the store refuses, what its error then says, and that a refusal leaves the
 * disk as it was. The tests for links, misplaced folders and permissions take a Snapshot before
 * Open and compare it afterwards, and they look for the quoted path in LastError. Use by another
 * process is tested with a forked child that holds the store open while two pipes keep both sides
 * in step.
 */
#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Engine::KeyValueStore;
using StoreTest::TempDir;

namespace
{
// The database file comes first, followed by the write-ahead log, rollback journal and
// shared-memory index that SQLite may put beside it. A name added here gets both link cases below.
const char* const k_StoreFiles[] = {"prefs.db", "prefs.db-wal", "prefs.db-journal", "prefs.db-shm"};

// Everything under a folder, with the bytes of each file, so that "nothing changed" can be checked.
std::vector<std::string> Snapshot(const std::filesystem::path& i_Dir)
{
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(i_Dir))
    {
        // Paths are relative to the folder, and a subfolder is recorded by name alone.
        std::string line = entry.path().lexically_relative(i_Dir).string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be recorded by its target's content, and a changed target path could go
        // unnoticed.
        if (entry.is_symlink())
            line += " -> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            line += " = " + std::to_string(std::hash<std::string>{}(StoreTest::ReadBytes(entry.path())));
        entries.push_back(line);
    }
    // Directory iteration has no fixed order, so two snapshots can be compared only once sorted.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A link at any of the store's names is refused before anything is opened: the store would otherwise
// create or write files wherever the link points, outside the data folder.
TEST(StorePaths, ALinkAtAnyOfTheStoresFilesIsRefusedAndNothingIsWrittenAnywhere)
{
    for (const char* name : k_StoreFiles)
    {
        // A dangling link looks like a missing file to a check that follows links, and creating
        // the file would then create the link's target.
        for (const bool dangling : {true, false})
        {
            SCOPED_TRACE(std::string(name) + (dangling ? ", dangling link" : ", link to a file"));
            TempDir dir;
            TempDir outside;
            const auto target = outside / "target";
            if (!dangling)
            {
                // For the store file itself, a sound store that the link would have us use.
                if (std::string_view(name) == "prefs.db")
                    StoreTest::WriteStore(outside.Path(), 3);
                else
                    StoreTest::WriteBytes(target, "somebody else's file");
            }
            // WriteStore names its file prefs.db, so the link to a sound store has to point there.
            // In the other cases it points at "target", which does not exist when the link
            // dangles.
            const auto linked =
                std::string_view(name) == "prefs.db" && !dangling ? outside / "prefs.db" : target;
            // For the companion files a sound store is put in place first, which leaves the link
            // as the one reason to refuse.
            if (std::string_view(name) != "prefs.db")
                StoreTest::WriteStore(dir.Path(), 3);
            std::filesystem::create_symlink(linked, dir / name);
            // Taken after the link is created, so the link and where it points are part of the
            // comparison.
            const auto outsideBefore = Snapshot(outside.Path());
            const auto insideBefore = Snapshot(dir.Path());

            StoreTest::LogCapture log;
            KeyValueStore store;
            EXPECT_FALSE(store.Open(dir.Path()));
            EXPECT_FALSE(store.IsOpen());
            // The closing quote matters: without it, a message about prefs.db-wal would also
            // satisfy the case for prefs.db.
            EXPECT_NE(store.LastError().find("'" + (dir / name).string() + "'"), std::string::npos)
                << store.LastError();
            EXPECT_NE(store.LastError().find("symbolic link"), std::string::npos) << store.LastError();
            EXPECT_EQ(Snapshot(outside.Path()), outsideBefore);
            EXPECT_EQ(Snapshot(dir.Path()), insideBefore);
        }
    }
}

// The data folder itself is the player's to place; only the store's own files are never links.
TEST(StorePaths, ADataFolderReachedThroughALinkIsUsed)
{
    TempDir real;
    TempDir links;
    std::filesystem::create_symlink(real.Path(), links / "data");
    KeyValueStore store;
    ASSERT_TRUE(store.Open(links / "data")) << store.LastError();
    EXPECT_TRUE(store.SetInt("k", 1));
    store.Close();
    // Listing the real folder shows that the file was created behind the link.
    EXPECT_EQ(StoreTest::ListNames(real.Path()), std::vector<std::string>{"prefs.db"});
    ASSERT_TRUE(store.Open(links / "data")) << store.LastError();
    EXPECT_EQ(store.GetInt("k"), 1);
}

TEST(StorePaths, AFolderWhereAStoreFileShouldBeIsReportedAsSuch)
{
    // Each name is paired with a word the error must contain for that file.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"prefs.db-wal", "log"}, {"prefs.db-journal", "journal"}, {"prefs.db-shm", "log index"}};
    for (const auto& [name, what] : cases)
    {
        SCOPED_TRACE(name);
        TempDir dir;
        StoreTest::WriteStore(dir.Path(), 3);
        std::filesystem::create_directory(dir / name);
        const auto before = Snapshot(dir.Path());
        KeyValueStore store;
        EXPECT_FALSE(store.Open(dir.Path()));
        const std::string& error = store.LastError();
        EXPECT_NE(error.find("'" + (dir / name).string() + "' is a folder"), std::string::npos) << error;
        EXPECT_NE(error.find(what), std::string::npos) << error;
        // A wrong kind of path must not be reported as damaged content.
        EXPECT_EQ(error.find("integrity"), std::string::npos) << error;
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }
}

// What a second copy of the program on the same data folder is told.
TEST(StorePaths, AFolderInUseByAnotherProcessIsReportedAsSuch)
{
    TempDir dir;
    // The child sends one byte on "ready" once it holds the store, then waits on "release" until
    // the parent closes its end.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // The fork comes before this test opens a store in the parent, because an SQLite connection
    // must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(ready[0]);
        // The child has to close its own copy of the write end, or its read below would never see
        // end of file.
        close(release[1]);
        KeyValueStore holder;
        const char opened = holder.Open(dir.Path()) && holder.SetInt("k", 1) ? 1 : 0;
        if (write(ready[1], &opened, 1) != 1)
            _exit(3);
        char ignored = 0;
        // Nothing is ever sent: read returns 0 when the parent closes the pipe. That also happens
        // if the parent dies, so the child does not stay behind.
        while (read(release[0], &ignored, 1) > 0)
        {
        }
        // _exit runs no destructors, so the store is not closed in order; its lock goes when the
        // process ends.
        _exit(0);
    }
    // With this copy closed, a child that exits before reporting makes the read below return 0
    // instead of blocking for ever.
    close(ready[1]);
    close(release[0]);
    char opened = 0;
    ASSERT_EQ(read(ready[0], &opened, 1), 1);
    ASSERT_EQ(opened, 1);

    KeyValueStore second;
    EXPECT_FALSE(second.Open(dir.Path()));
    const std::string& error = second.LastError();
    EXPECT_NE(error.find("in use by another running copy"), std::string::npos) << error;
    EXPECT_NE(error.find("'" + dir.Path().string() + "'"), std::string::npos) << error;
    EXPECT_EQ(error.find("integrity"), std::string::npos) << error;

    close(release[1]);
    close(ready[0]);
    int status = 0;
    // Waiting for the child to end makes sure its lock is gone before the second Open.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(second.Open(dir.Path())) << second.LastError();
    EXPECT_EQ(second.GetInt("k"), 1);
    // What the child left behind is taken over, with its key, and not set aside as damaged.
    EXPECT_TRUE(StoreTest::AsideCopies(dir.Path()).empty());
}

// Run as an ordinary user: permissions do not bind root.
TEST(StorePaths, PermissionDeniedNamesThePathThatRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    // LockFolder and LockFile choose what loses write permission, and so which path the error must
    // name.
    struct Case
    {
        const char* Name;
        bool WithStore;
        bool LockFolder;
        bool LockFile;
    };
    const Case cases[] = {
        {"an empty folder that cannot be written", false, true, false},
        {"a store in a folder that cannot be written", true, true, false},
        {"a store file that cannot be written", true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const auto folder = dir / "data";
        std::filesystem::create_directory(folder);
        if (c.WithStore)
            StoreTest::WriteStore(folder, 3);
        // 0400 leaves the file readable, and 0500 leaves the folder listable but allows no file to
        // be created in it. Snapshot therefore still works in each case.
        if (c.LockFile)
            chmod((folder / "prefs.db").c_str(), 0400);
        if (c.LockFolder)
            chmod(folder.c_str(), 0500);
        const auto before = Snapshot(folder);

        KeyValueStore store;
        EXPECT_FALSE(store.Open(folder));
        const std::string& error = store.LastError();
        // With a locked folder the error names the folder, even when a store file exists inside
        // it.
        const auto refused = c.LockFile ? folder / "prefs.db" : folder;
        EXPECT_NE(error.find("permission denied on '" + refused.string() + "'"), std::string::npos) << error;
        EXPECT_EQ(error.find("integrity"), std::string::npos) << error;
        EXPECT_EQ(Snapshot(folder), before);
        // Removing files needs write permission on their folder, so it is given back before dir
        // goes out of scope. The checks above are EXPECTs, so this line runs even when they fail.
        chmod(folder.c_str(), 0700);
    }
}
} // namespace
