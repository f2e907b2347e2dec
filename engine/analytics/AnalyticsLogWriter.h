#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine
{
enum class eAnalyticsService : std::uint8_t
{
    GameAnalytics,
    AppsFlyer,
    AppMetrica,
    Facebook,
};

struct AnalyticsLogWriterSettings
{
    // The folder that holds the four logs; made when missing.
    std::filesystem::path Folder;
    std::uintmax_t MaxFileBytes = 4u * 1024u * 1024u;
    std::size_t QueueLines = 1024;
    // Room for one line in its queue slot. A longer line takes one heap allocation of
    // k_MaxLineBytes; a line longer than that is dropped and counted.
    std::size_t SlotBytes = 2048;
    std::int64_t LaunchCount = 0;
    // Off: no thread; lines are written by Pump, by Flush, by a queue filling up and at the end,
    // all on the callers' thread (for hosts that cannot start threads).
    bool WorkerThread = true;
};

// The writer of the analytics logs, <Folder>/<service>.jsonl. A caller formats one JSON object
// straight into a slot of a preallocated queue (no heap allocation for a line that fits its slot,
// no system call); a worker thread appends each line with one write of its whole bytes, so a
// killed process leaves whole lines only. A file that would outgrow MaxFileBytes is first renamed to
// <service>.1.jsonl. Disk errors count the line as failed and log one warning per file until a write to it
// succeeds.
class AnalyticsLogWriter
{
public:
    static constexpr std::size_t k_ServiceCount = 4;
    static constexpr std::size_t k_MaxLineBytes = 64u * 1024u;
    // Nesting of objects inside a line; deeper members are not needed by any service.
    static constexpr int k_MaxDepth = 4;
    // How long queued lines may wait for the worker. It polls rather than being woken at every
    // line: a wake-up is a system call, which would cost a call more than the line itself.
    static constexpr std::chrono::milliseconds k_PollInterval{50};

    // "gameanalytics", "appsflyer", "appmetrica", "facebook".
    static std::string_view FileStem(eAnalyticsService i_Service);

    // One line being formatted. It holds the callers' lock while it lives, and is queued when it
    // goes out of scope, so build it in one expression. Every member is a no-op on a dropped line.
    class Line
    {
    public:
        Line(Line&& i_Other) noexcept;
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        Line& operator=(Line&&) = delete;
        ~Line();

        Line& Text(std::string_view i_Key, std::string_view i_Value);
        Line& Integer(std::string_view i_Key, std::int64_t i_Value);
        Line& Real(std::string_view i_Key, double i_Value);
        // Shortest digits that give the float back, so 0.1f reads 0.1, not its double expansion.
        Line& Real(std::string_view i_Key, float i_Value);
        Line& Bool(std::string_view i_Key, bool i_Value);
        Line& TextArray(std::string_view i_Key, std::span<const std::string> i_Values);
        Line& BeginObject(std::string_view i_Key);
        Line& EndObject();

    private:
        friend class AnalyticsLogWriter;
        Line(AnalyticsLogWriter& i_Writer, std::unique_lock<std::mutex> i_Lock, std::size_t i_Slot);
        explicit Line(AnalyticsLogWriter& i_Writer) : m_Writer(&i_Writer) {}

        void Member(std::string_view i_Key);
        void Append(std::string_view i_Bytes);
        void Append(char i_Byte) { Append(std::string_view(&i_Byte, 1)); }
        void AppendEscaped(std::string_view i_Text);
        bool Grow(std::size_t i_Needed);
        void Start(double i_Time, std::int64_t i_LaunchCount, std::string_view i_Call);
        template <typename T> void AppendReal(T i_Value);
        void Commit();

        AnalyticsLogWriter* m_Writer;
        std::unique_lock<std::mutex> m_Lock;
        // Null on a dropped line.
        char* m_Data = nullptr;
        std::size_t m_Slot = 0;
        std::size_t m_Size = 0;
        std::size_t m_Capacity = 0;
        std::array<bool, k_MaxDepth + 1> m_NeedsComma{};
        int m_Depth = 0;
        bool m_TooLong = false;
    };

    explicit AnalyticsLogWriter(const AnalyticsLogWriterSettings& i_Settings);
    // Writes what is queued, then joins the worker.
    ~AnalyticsLogWriter();
    AnalyticsLogWriter(const AnalyticsLogWriter&) = delete;
    AnalyticsLogWriter& operator=(const AnalyticsLogWriter&) = delete;

    // Starts a line {"t":<unscaled seconds>,"launch":<count>,"call":"<i_Call>"; a full queue
    // gives a dropped line, counted.
    Line Begin(eAnalyticsService i_Service, std::string_view i_Call);
    // Lines begun after this carry the new count.
    void SetLaunchCount(std::int64_t i_Count);

    std::uint64_t DroppedLines() const { return m_Dropped.load(std::memory_order_relaxed); }
    std::uint64_t FailedLines() const { return m_Failed.load(std::memory_order_relaxed); }
    // Blocks until the worker has opened the logs and written (or failed) every line queued so far.
    // Never while writes are held.
    void Flush();
    // Tests: while held, the worker takes no line from the queue (destruction still drains it).
    void HoldWrites(bool i_Hold);
    // Without a worker thread: writes every line queued so far, once a frame. Else nothing.
    void Pump();

private:
    struct QueueSlot
    {
        // The slot's own bytes in the preallocated store.
        char* Fixed = nullptr;
        // What the worker writes: Fixed, or Overflow for a long line.
        char* Data = nullptr;
        std::size_t Size = 0;
        eAnalyticsService Service = eAnalyticsService::GameAnalytics;
        // A line that outgrew its slot.
        std::unique_ptr<char[]> Overflow;
    };
    struct LogFile
    {
        std::filesystem::path Path;
        std::filesystem::path RolledPath;
        int Fd = -1;
        std::uintmax_t Size = 0;
        // A failure was logged; cleared by the next whole write.
        bool Warned = false;
        bool RollOverWarned = false;
    };

    void Run();
    // Repairs the logs an earlier run left, before any line of this one.
    void OpenLogs();
    // Writes queued lines until none is left or writes are held; i_Drain writes even then.
    void WriteQueued(bool i_Drain);
    void WakeWorker();
    void WriteLine(eAnalyticsService i_Service, std::string_view i_Bytes);
    bool OpenLog(LogFile& io_File);
    void RollOver(LogFile& io_File);
    void CutTornTail(LogFile& io_File);
    void Warn(LogFile& io_File, std::string_view i_What, std::string_view i_Why);

    const std::filesystem::path m_Folder;
    const std::uintmax_t m_MaxFileBytes;
    const std::size_t m_SlotBytes;
    std::atomic<std::int64_t> m_LaunchCount;

    std::unique_ptr<char[]> m_SlotBytesStore;
    std::vector<QueueSlot> m_Slots;
    // Callers take this one while they format; the worker never does, so a call never waits on
    // it. Lines are counted in and out on the two atomics (slot = count % slots), each on a cache
    // line of its own, as the callers write one and the worker the other.
    std::mutex m_CallerMutex;
    alignas(64) std::atomic<std::uint64_t> m_Queued{0};
    alignas(64) std::atomic<std::uint64_t> m_Written{0};
    // The worker sleeps on this one between polls; a caller wakes it only when the queue fills up.
    std::mutex m_WakeMutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_LinesDone;
    bool m_Opened = false;
    bool m_Stopping = false;
    std::atomic<bool> m_Held{false};

    std::atomic<std::uint64_t> m_Dropped{0};
    std::atomic<std::uint64_t> m_Failed{0};

    // Worker side only.
    std::array<LogFile, k_ServiceCount> m_Files;

    std::thread m_Worker;
};
} // namespace Engine
