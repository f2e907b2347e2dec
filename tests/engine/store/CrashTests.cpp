#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Engine::KeyValueStore;
using StoreTest::RawDb;
using StoreTest::TempDir;

namespace
{
constexpr int k_SetsPerChild = 1000000; // more than a child ever gets through before it is killed
constexpr int k_SetsPerCheckpoint = 100;

int ValueFor(int i_Run, int i_Index)
{
    return i_Run * k_SetsPerChild + i_Index;
}

// The child: writes k<i> for ever, telling the parent after each set has returned.
[[noreturn]] void RunChild(const std::filesystem::path& i_Dir, int i_Run, int i_ReportFd)
{
    KeyValueStore store;
    if (!store.Open(i_Dir))
        _exit(2);
    for (int i = 0; i < k_SetsPerChild; ++i)
    {
        if (!store.SetInt("k" + std::to_string(i), ValueFor(i_Run, i)))
            _exit(3);
        if (write(i_ReportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(4);
        // Level loads happen too, so some kills land inside a checkpoint.
        if (i % k_SetsPerCheckpoint == k_SetsPerCheckpoint - 1 && !store.Checkpoint())
            _exit(5);
    }
    _exit(0);
}

bool ReadReport(int i_Fd, int& o_Index)
{
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&o_Index);
    while (got < sizeof o_Index)
    {
        const ssize_t n = read(i_Fd, bytes + got, sizeof o_Index - got);
        if (n == 0)
            return false;
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// Kills a writer at random moments (while opening, between sets, inside a set, inside a checkpoint)
// and checks that every set it reported survives in a sound file.
TEST(CrashSafety, EverySetReportedBeforeAKillSurvivesIt)
{
    const unsigned seed = 20261223;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> setsBeforeKill(-1, 400); // -1: kill while the child opens
    std::uniform_int_distribution<int> extraMicroseconds(0, 400);

    TempDir dir;
    for (int run = 1; run <= 30; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(seed));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            RunChild(dir.Path(), run, fds[1]);
        }
        close(fds[1]);

        const int target = setsBeforeKill(random);
        int last = -1;
        int index = 0;
        while (last < target && ReadReport(fds[0], index))
        {
            ASSERT_EQ(index, last + 1);
            last = index;
        }
        usleep(static_cast<useconds_t>(extraMicroseconds(random)));
        kill(child, SIGKILL);
        // Reports already in the pipe were sets that had returned.
        while (ReadReport(fds[0], index))
        {
            ASSERT_EQ(index, last + 1);
            last = index;
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own with status " << status;

        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
        for (int i = 0; i <= last; ++i)
        {
            const std::string key = "k" + std::to_string(i);
            ASSERT_EQ(store.GetInt(key, -1), ValueFor(run, i)) << key << " of " << last + 1 << " reported";
        }
        store.Close();

        EXPECT_EQ(RawDb(dir / "prefs.db").Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        for (const std::string& name : StoreTest::ListNames(dir.Path()))
            ASSERT_FALSE(name.starts_with("prefs.db.corrupt-"))
                << "the store was found corrupt after the kill";
    }
}
} // namespace
