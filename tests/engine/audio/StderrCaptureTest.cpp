/*
 * Checks that a scoped capture collects everything written to standard error, through stdio or
 * directly to the descriptor, and that the descriptor afterwards refers to the same file as
 * before, judged by its inode number.
 */
#include "engine/audio/StderrCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
ino_t StderrInode()
{
    struct stat info = {};
    fstat(STDERR_FILENO, &info);
    return info.st_ino;
}
} // namespace

TEST(StderrCapture, TakesWhatIsWrittenAndGivesStandardErrorBack)
{
    const ino_t before = StderrInode();
    std::string taken;
    {
        Engine::StderrCapture capture;
        std::fprintf(stderr, "from stdio %d\n", 1);
        const std::string raw = "straight to the descriptor\n";
        ASSERT_EQ(write(STDERR_FILENO, raw.data(), raw.size()), static_cast<ssize_t>(raw.size()));
        taken = capture.Finish();
        EXPECT_EQ(capture.Finish(), "");
    }
    EXPECT_EQ(taken, "from stdio 1\nstraight to the descriptor\n");
    EXPECT_EQ(StderrInode(), before);
}

TEST(StderrCapture, TakesMoreThanAPipeWouldHold)
{
    // 1 MiB is more than a default Linux pipe buffer of 64 KiB; with no reader before Finish, a
    // pipe would block this write.
    const std::string block(1 << 20, 'x');
    Engine::StderrCapture capture;
    ASSERT_EQ(write(STDERR_FILENO, block.data(), block.size()), static_cast<ssize_t>(block.size()));
    EXPECT_EQ(capture.Finish().size(), block.size());
}
