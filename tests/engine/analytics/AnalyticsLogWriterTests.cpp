#include "AnalyticsTestSupport.h"
#include "LogCapture.h"

#include "engine/analytics/AnalyticsLogWriter.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

using AnalyticsTest::ReadBytes;
using AnalyticsTest::ReadLines;
using AnalyticsTest::WriteBytes;
using Engine::AnalyticsLogWriter;
using Engine::AnalyticsLogWriterSettings;
using Engine::eAnalyticsService;
using Testing::TempFolder;

namespace
{
void WriteNumbered(AnalyticsLogWriter& io_Writer, int i_From, int i_To)
{
    for (int i = i_From; i < i_To; ++i)
        io_Writer.Begin(eAnalyticsService::GameAnalytics, "n").Integer("n", i);
}

// The "n" of each line, in order.
std::vector<int> Numbers(const std::vector<std::string>& i_Lines)
{
    std::vector<int> numbers;
    for (const nlohmann::json& line : AnalyticsTest::ParseLines(i_Lines))
        numbers.push_back(line.value("n", -1));
    return numbers;
}

std::vector<int> Range(int i_From, int i_To)
{
    std::vector<int> numbers;
    for (int i = i_From; i < i_To; ++i)
        numbers.push_back(i);
    return numbers;
}

std::size_t Warnings(const Testing::LogCapture& i_Log)
{
    const std::vector<std::string> lines = i_Log.Lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& i_Line) { return i_Line.starts_with("warning"); }));
}
} // namespace

class AnalyticsLogWriterTest : public AnalyticsTest::ClockTest
{
protected:
    std::filesystem::path Log(const char* i_Name = "gameanalytics.jsonl") const
    {
        return m_Dir.Path() / i_Name;
    }

    TempFolder m_Dir;
};

TEST_F(AnalyticsLogWriterTest, FullQueueDropsAndCountsThenRecovers)
{
    AnalyticsLogWriter writer({.Folder = m_Dir.Path(), .QueueLines = 3});
    writer.HoldWrites(true);
    WriteNumbered(writer, 0, 5);
    EXPECT_EQ(writer.DroppedLines(), 2u);
    writer.HoldWrites(false);
    writer.Flush();
    WriteNumbered(writer, 5, 7);
    writer.Flush();
    EXPECT_EQ(Numbers(ReadLines(Log())), (std::vector<int>{0, 1, 2, 5, 6}));
    EXPECT_EQ(writer.DroppedLines(), 2u);
    EXPECT_EQ(writer.FailedLines(), 0u);
}

// Callers and the worker race over a small ring: every line arrives whole and in order, or is
// counted as dropped, and no slot is written while the worker still reads it.
TEST_F(AnalyticsLogWriterTest, LinesRacingTheWorkerArriveInOrderOrAreCounted)
{
    constexpr int k_Lines = 20000;
    std::uint64_t dropped = 0;
    {
        AnalyticsLogWriter writer({.Folder = m_Dir.Path(), .QueueLines = 8, .SlotBytes = 64});
        for (int i = 0; i < k_Lines; ++i)
            writer.Begin(eAnalyticsService::GameAnalytics, "n")
                .Integer("n", i)
                .Text("pad", i % 7 == 0 ? "long line past its slot" : "");
        writer.Flush();
        dropped = writer.DroppedLines();
    }
    const std::vector<int> numbers = Numbers(ReadLines(Log()));
    EXPECT_EQ(numbers.size() + dropped, static_cast<std::size_t>(k_Lines));
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a line written twice";
}

TEST_F(AnalyticsLogWriterTest, TimeAndLaunchCountAreTakenAtTheCall)
{
    AnalyticsLogWriter writer({.Folder = m_Dir.Path(), .LaunchCount = 3});
    writer.HoldWrites(true);
    Engine::Time::BeginFrame(0.25f);
    WriteNumbered(writer, 0, 1);
    Engine::Time::BeginFrame(0.25f);
    writer.SetLaunchCount(4);
    WriteNumbered(writer, 1, 2);
    Engine::Time::BeginFrame(0.25f);
    writer.HoldWrites(false);
    writer.Flush();
    EXPECT_EQ(ReadLines(Log()), (std::vector<std::string>{R"({"t":0.250,"launch":3,"call":"n","n":0})",
                                                          R"({"t":0.500,"launch":4,"call":"n","n":1})"}));
}

TEST_F(AnalyticsLogWriterTest, DestructionWritesEverythingQueued)
{
    {
        AnalyticsLogWriter writer({.Folder = m_Dir.Path(), .QueueLines = 64});
        writer.HoldWrites(true);
        WriteNumbered(writer, 0, 64);
    }
    EXPECT_EQ(Numbers(ReadLines(Log())), Range(0, 64));
}

// Without a worker the host's frames write the lines: nothing reaches the disk between pumps
// until a quarter of the queue waits, as the worker would have been woken then; holding and the
// drain at the end work as with the worker, and an earlier run's torn line is cut at the open.
TEST_F(AnalyticsLogWriterTest, WithoutAWorkerThePumpWritesOnTheCallersThread)
{
    WriteBytes(Log(), "{\"n\":-1}\n{\"n\":");
    {
        AnalyticsLogWriter writer({.Folder = m_Dir.Path(), .QueueLines = 64, .WorkerThread = false});
        EXPECT_EQ(Numbers(ReadLines(Log())), std::vector<int>{-1});
        WriteNumbered(writer, 0, 3);
        EXPECT_EQ(ReadLines(Log()).size(), 1u) << "written before the pump";
        writer.Pump();
        EXPECT_EQ(Numbers(ReadLines(Log())).back(), 2);
        WriteNumbered(writer, 3, 3 + 16);
        EXPECT_EQ(Numbers(ReadLines(Log())).back(), 18) << "a quarter of the queue waited";
        writer.HoldWrites(true);
        WriteNumbered(writer, 19, 30);
        writer.Pump();
        EXPECT_EQ(Numbers(ReadLines(Log())).back(), 18) << "written while held";
    }
    std::vector<int> expected = Range(-1, 30);
    EXPECT_EQ(Numbers(ReadLines(Log())), expected);
}

// A line past its slot takes the long path whole; past the longest line it is dropped, and the
// slot serves the next line as before.
TEST_F(AnalyticsLogWriterTest, LongLinesAreWrittenWholeOrDropped)
{
    const std::string longStack(10000, 's');
    const std::string tooLongStack(AnalyticsLogWriter::k_MaxLineBytes, 's');
    {
        AnalyticsLogWriter writer({.Folder = m_Dir.Path(), .QueueLines = 2, .SlotBytes = 256});
        writer.Begin(eAnalyticsService::GameAnalytics, "error").Text("stack", longStack);
        writer.Begin(eAnalyticsService::GameAnalytics, "error").Text("stack", tooLongStack);
        writer.Begin(eAnalyticsService::GameAnalytics, "n").Integer("n", 1);
        writer.Flush();
        EXPECT_EQ(writer.DroppedLines(), 1u);
    }
    const auto lines = AnalyticsTest::ParseLines(ReadLines(Log()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["stack"], longStack);
    EXPECT_EQ(lines[1]["n"], 1);
}

// Every file stays within the limit; the rolled file holds the lines just before the current
// ones, and only one older file is kept.
TEST_F(AnalyticsLogWriterTest, FilesRollOverAtTheSizeLimit)
{
    constexpr std::uintmax_t k_Limit = 300;
    {
        AnalyticsLogWriter writer({.Folder = m_Dir.Path(), .MaxFileBytes = k_Limit});
        WriteNumbered(writer, 0, 40);
        writer.Flush();
    }
    const std::vector<std::string> rolled = ReadLines(Log("gameanalytics.1.jsonl"));
    const std::vector<std::string> current = ReadLines(Log());
    EXPECT_LE(std::filesystem::file_size(Log()), k_Limit);
    EXPECT_LE(std::filesystem::file_size(Log("gameanalytics.1.jsonl")), k_Limit);
    // The rolled file was full: its next line would not have fitted.
    ASSERT_FALSE(current.empty());
    EXPECT_GT(std::filesystem::file_size(Log("gameanalytics.1.jsonl")) + current.front().size() + 1, k_Limit);
    std::vector<int> kept = Numbers(rolled);
    const std::vector<int> newer = Numbers(current);
    kept.insert(kept.end(), newer.begin(), newer.end());
    EXPECT_EQ(kept, Range(40 - static_cast<int>(kept.size()), 40));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"gameanalytics.1.jsonl", "gameanalytics.jsonl"}));
}

// A log left by a process that died mid-write elsewhere is cut back to its last whole line when
// the writer opens, before any line of its own.
TEST_F(AnalyticsLogWriterTest, TornLastLineIsCutAtOpen)
{
    const std::string whole = "{\"n\":1}\n{\"n\":2}\n";
    const std::string longTorn = "{\"n\":\"" + std::string(10000, 'x');
    struct TornCase
    {
        const char* Name;
        std::string Before;
        std::string After;
    };
    const std::vector<TornCase> cases = {
        {"whole lines stay", whole, whole},
        {"torn tail", whole + "{\"n\":3,\"ev", whole},
        {"torn tail longer than a read", whole + longTorn, whole},
        {"only a torn line", "{\"n\":", ""},
        {"long torn line alone", longTorn, ""},
    };
    for (const TornCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        WriteBytes(dir.Path() / "appmetrica.jsonl", c.Before);
        AnalyticsLogWriter writer({.Folder = dir.Path()});
        writer.Flush();
        EXPECT_EQ(ReadBytes(dir.Path() / "appmetrica.jsonl"), c.After);
        writer.Begin(eAnalyticsService::AppMetrica, "send_events_buffer");
        writer.Flush();
        const std::vector<std::string> lines = ReadLines(dir.Path() / "appmetrica.jsonl");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), R"({"t":0.000,"launch":0,"call":"send_events_buffer"})");
    }
}

// A log that cannot be written costs its lines, counted, and one warning; the program goes on and
// the other logs are written.
TEST_F(AnalyticsLogWriterTest, UnwritableLogsCountTheirLinesAndWarnOnce)
{
    TempFolder elsewhere;
    const std::filesystem::path outside = elsewhere.Path() / "outside.txt";
    struct DiskCase
    {
        const char* Name;
        std::function<std::filesystem::path(const std::filesystem::path&)> MakeFolder;
        bool OthersWrite;
    };
    const std::vector<DiskCase> cases = {
        {"the folder is a file",
         [](const std::filesystem::path& i_Dir)
         {
             WriteBytes(i_Dir / "analytics", "in the way");
             return i_Dir / "analytics";
         },
         false},
        {"a link at a log's name",
         [&](const std::filesystem::path& i_Dir)
         {
             WriteBytes(outside, "not ours, torn");
             std::filesystem::create_symlink(outside, i_Dir / "gameanalytics.jsonl");
             return i_Dir;
         },
         true},
    };
    for (const DiskCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        const std::filesystem::path folder = c.MakeFolder(dir.Path());
        Testing::LogCapture log;
        {
            AnalyticsLogWriter writer({.Folder = folder});
            WriteNumbered(writer, 0, 3);
            writer.Begin(eAnalyticsService::Facebook, "init");
            WriteNumbered(writer, 3, 5);
            writer.Flush();
            EXPECT_EQ(writer.FailedLines(), c.OthersWrite ? 5u : 6u);
            EXPECT_EQ(writer.DroppedLines(), 0u);
        }
        EXPECT_EQ(Warnings(log), c.OthersWrite ? 1u : 2u) << "one per unwritable log";
        if (c.OthersWrite)
        {
            EXPECT_EQ(ReadLines(folder / "facebook.jsonl").size(), 1u);
            EXPECT_EQ(ReadBytes(outside), "not ours, torn");
        }
    }
}

// The file-size limit makes the kernel take only part of a line, as a full disk would: the part
// is cut off again, so the log still holds whole lines only.
TEST_F(AnalyticsLogWriterTest, LineTheDiskCutsShortLeavesNoPart)
{
    constexpr rlim_t k_FileLimit = 1000;
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    if (previous.rlim_max != RLIM_INFINITY && previous.rlim_max < k_FileLimit)
        GTEST_SKIP() << "file size already limited";
    // Past the limit a write fails with EFBIG instead of killing the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::uint64_t failed = 0;
    {
        AnalyticsLogWriter writer({.Folder = m_Dir.Path()});
        writer.Flush();
        rlimit limited = previous;
        limited.rlim_cur = k_FileLimit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        WriteNumbered(writer, 0, 40);
        writer.Flush();
        setrlimit(RLIMIT_FSIZE, &previous);
        failed = writer.FailedLines();
    }
    std::signal(SIGXFSZ, previousHandler);
    const std::vector<std::string> lines = ReadLines(Log());
    EXPECT_EQ(Numbers(lines), Range(0, static_cast<int>(lines.size())));
    EXPECT_LE(std::filesystem::file_size(Log()), k_FileLimit);
    EXPECT_EQ(failed, 40u - lines.size());
    EXPECT_GT(failed, 0u);
}
