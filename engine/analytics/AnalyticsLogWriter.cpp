/*
 * Builds each analytics call as one line of JSON and appends it to a log file per service. Callers
 * take turns under m_CallerMutex: Begin claims the next slot of a ring, the returned Line writes
 * its members straight into that slot, and Commit publishes it by raising m_Queued. WriteQueued,
 * run by the worker or, without one, by the calling thread, writes published slots in order and
 * hands each back by raising m_Written. The distance between the two counters is the number of
 * lines waiting; a line that finds the ring full is counted and dropped, so callers never wait for
 * room.
 */
#include "engine/analytics/AnalyticsLogWriter.h"

#include "engine/core/Assert.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <system_error>
#include <type_traits>
#include <unistd.h>

namespace Engine
{
namespace
{
// Length of the well-formed UTF-8 sequence at i_Bytes (lead byte 0x80 or above), or 0 when it is
// not one: overlong forms, surrogates and code points past U+10FFFF are refused too.
std::size_t WellFormedUtf8Length(const unsigned char* i_Bytes, std::size_t i_Available)
{
    const unsigned char lead = i_Bytes[0];
    std::size_t length = 0;
    // Bounds of the second byte, the only one whose range depends on the lead; the bytes after it
    // span 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // encode a surrogate.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; 0xF4 0x8F leads up to U+10FFFF,
        // the last code point.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
    {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is refused without
    // reading past it.
    if (i_Available < length || i_Bytes[1] < low || i_Bytes[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (i_Bytes[i] < 0x80 || i_Bytes[i] > 0xBF)
            return 0;
    return length;
}

constexpr char k_LogHexDigits[] = "0123456789abcdef";

// Takes the error number as a value, so the caller reads errno before another call can change it.
std::string ErrnoText(int i_Errno)
{
    return std::error_code(i_Errno, std::generic_category()).message();
}

// Shortest digits that read back as the same real, as std::to_chars gives them. A standard library
// without floating-point to_chars (libc++ 14, the browser build's) gets the shortest %g text that
// reads back the same instead: other digits at times, the same value always.
template <typename T> std::to_chars_result ShortestRealChars(char* o_First, char* i_Last, T i_Value)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(o_First, i_Last, i_Value);
#else
    const auto room = static_cast<std::size_t>(i_Last - o_First);
    // Tries one more digit at a time: 0.25 gives 0.2 or 0.3 at precision 1, which reads back
    // differently, then 0.25 at precision 2, which is returned.
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision)
    {
        const int length = std::snprintf(o_First, room, "%.*g", precision, static_cast<double>(i_Value));
        // snprintf returns the length it wanted, without the terminator; a length equal to the
        // room already means the text was cut.
        if (length < 0 || static_cast<std::size_t>(length) >= room)
            return {i_Last, std::errc::value_too_large};
        // A float is read back as a float, so the comparison is made at the precision the value
        // really has.
        const T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(o_First, nullptr))
                                                : static_cast<T>(std::strtod(o_First, nullptr));
        if (back == i_Value || precision == std::numeric_limits<T>::max_digits10)
            return {o_First + length, std::errc{}};
    }
    return {i_Last, std::errc::value_too_large};
#endif
}

// i_Value with i_Decimals digits after the point.
std::to_chars_result FixedRealChars(char* o_First, char* i_Last, double i_Value, int i_Decimals)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(o_First, i_Last, i_Value, std::chars_format::fixed, i_Decimals);
#else
    const auto room = static_cast<std::size_t>(i_Last - o_First);
    const int length = std::snprintf(o_First, room, "%.*f", i_Decimals, i_Value);
    if (length < 0 || static_cast<std::size_t>(length) >= room)
        return {i_Last, std::errc::value_too_large};
    return {o_First + length, std::errc{}};
#endif
}
} // namespace

// The constructor makes the file names from these stems, so changing one starts a new log and
// leaves the old one behind. The switch has no default, which lets compilers warn about an
// enumerator without a case.
std::string_view AnalyticsLogWriter::FileStem(eAnalyticsService i_Service)
{
    switch (i_Service)
    {
    case eAnalyticsService::GameAnalytics:
        return "gameanalytics";
    case eAnalyticsService::AppsFlyer:
        return "appsflyer";
    case eAnalyticsService::AppMetrica:
        return "appmetrica";
    case eAnalyticsService::Facebook:
        return "facebook";
    }
    return "unknown";
}

// Takes over the caller lock from Begin and keeps it until Commit, so one line at a time is under
// construction and the slot has a single author.
AnalyticsLogWriter::Line::Line(AnalyticsLogWriter& i_Writer, std::unique_lock<std::mutex> i_Lock,
                               std::size_t i_Slot)
    : m_Writer(&i_Writer), m_Lock(std::move(i_Lock)), m_Data(i_Writer.m_Slots[i_Slot].Fixed), m_Slot(i_Slot),
      m_Capacity(i_Writer.m_SlotBytes)
{
}

AnalyticsLogWriter::Line::Line(Line&& i_Other) noexcept
    : m_Writer(i_Other.m_Writer), m_Lock(std::move(i_Other.m_Lock)), m_Data(i_Other.m_Data),
      m_Slot(i_Other.m_Slot), m_Size(i_Other.m_Size), m_Capacity(i_Other.m_Capacity),
      m_NeedsComma(i_Other.m_NeedsComma), m_Depth(i_Other.m_Depth), m_TooLong(i_Other.m_TooLong)
{
    // With no data left, the moved-from line's destructor commits nothing; otherwise the same slot
    // would be queued twice.
    i_Other.m_Data = nullptr;
}

// A line that was not committed by hand is queued when it goes out of scope.
AnalyticsLogWriter::Line::~Line()
{
    Commit();
}

// Moves the line from its fixed slot to a heap buffer. That buffer already has the greatest
// capacity, so a second call for the same line can only end in the refusal below.
bool AnalyticsLogWriter::Line::Grow(std::size_t i_Needed)
{
    if (i_Needed > k_MaxLineBytes)
    {
        // Stays set: later appends do nothing and Commit drops the line, so a shortened line never
        // reaches the log.
        m_TooLong = true;
        return false;
    }
    // The one allocation of a long line, sized for the longest, so it never moves again.
    std::unique_ptr<char[]>& overflow = m_Writer->m_Slots[m_Slot].Overflow;
    // Plain new leaves the bytes unset, where std::make_unique would clear the whole buffer first.
    overflow = std::unique_ptr<char[]>(new char[k_MaxLineBytes]);
    std::memcpy(overflow.get(), m_Data, m_Size);
    m_Data = overflow.get();
    m_Capacity = k_MaxLineBytes;
    return true;
}

// Adds all the bytes or none. With a capacity of 512 and 500 bytes in, 12 more fit in place and 13
// call Grow(513).
void AnalyticsLogWriter::Line::Append(std::string_view i_Bytes)
{
    if (m_TooLong || (m_Size + i_Bytes.size() > m_Capacity && !Grow(m_Size + i_Bytes.size())))
        return;
    std::memcpy(m_Data + m_Size, i_Bytes.data(), i_Bytes.size());
    m_Size += i_Bytes.size();
}

// Writes a quoted JSON string. Bytes that need no escape are gathered into a run and copied at
// once; runStart is the first byte not yet copied. For a"b the quote at index 1 flushes a, writes
// its escape and sets runStart to 2, and the last append copies b.
void AnalyticsLogWriter::Line::AppendEscaped(std::string_view i_Text)
{
    Append('"');
    const auto* bytes = reinterpret_cast<const unsigned char*>(i_Text.data());
    const std::size_t count = i_Text.size();
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < count)
    {
        const unsigned char byte = bytes[i];
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
        {
            ++i;
            continue;
        }
        if (byte >= 0x80)
        {
            // A well-formed sequence joins the run and is copied as it is, not escaped.
            if (const std::size_t length = WellFormedUtf8Length(bytes + i, count - i); length > 0)
            {
                i += length;
                continue;
            }
        }
        Append(i_Text.substr(runStart, i - runStart));
        switch (byte)
        {
        case '"':
            Append("\\\"");
            break;
        case '\\':
            Append("\\\\");
            break;
        case '\b':
            Append("\\b");
            break;
        case '\f':
            Append("\\f");
            break;
        case '\n':
            Append("\\n");
            break;
        case '\r':
            Append("\\r");
            break;
        case '\t':
            Append("\\t");
            break;
        default:
            if (byte >= 0x80)
            {
                // A byte that is not part of a well-formed sequence: the replacement character,
                // so every reader can parse the line.
                Append("\\ufffd");
            }
            else
            {
                const char escape[] = {
                    '\\', 'u', '0', '0', k_LogHexDigits[byte >> 4], k_LogHexDigits[byte & 0xF]};
                Append(std::string_view(escape, sizeof escape));
            }
            break;
        }
        // Steps over one byte even in a broken sequence, so E2 82 followed by a letter gives two
        // replacement characters and then the letter.
        ++i;
        runStart = i;
    }
    Append(i_Text.substr(runStart));
    Append('"');
}

// JSON has no NaN or infinity, so both become null. T stays float for floats: 0.1f is written as
// 0.1, not with the extra digits its conversion to double would show.
template <typename T> void AnalyticsLogWriter::Line::AppendReal(T i_Value)
{
    if (!std::isfinite(i_Value))
    {
        Append("null");
        return;
    }
    char digits[48];
    const auto [end, error] = ShortestRealChars(digits, digits + sizeof digits, i_Value);
    if (error != std::errc{})
    {
        Append("null");
        return;
    }
    // 3.0 arrives here as the digit 3 and gets .0 below; a value such as 1e+30 already has its e
    // and is left alone.
    Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    // A whole real keeps a fraction, so a reader still sees a real and not an integer.
    if (std::find_if(digits, end, [](char i_Char) { return i_Char == '.' || i_Char == 'e'; }) == end)
        Append(".0");
}

// Each nesting depth has its own comma flag. Since the flag is set before a nested object opens,
// the outer object still knows it needs a comma once that object has closed.
void AnalyticsLogWriter::Line::Member(std::string_view i_Key)
{
    if (m_NeedsComma[static_cast<std::size_t>(m_Depth)])
        Append(',');
    AppendEscaped(i_Key);
    Append(':');
    m_NeedsComma[static_cast<std::size_t>(m_Depth)] = true;
}

// Must come first on a new line. At time 12.5 and launch 3 it writes
// {"t":12.500,"launch":3,"call": and then the escaped call name; the closing brace is left to
// Commit.
void AnalyticsLogWriter::Line::Start(double i_Time, std::int64_t i_LaunchCount, std::string_view i_Call)
{
    Append("{\"t\":");
    char digits[48];
    const auto [end, error] =
        FixedRealChars(digits, digits + sizeof digits, std::isfinite(i_Time) ? i_Time : 0.0, 3);
    // A finite time with too many digits for the buffer becomes null, which keeps the line
    // readable as JSON.
    Append(error == std::errc{} ? std::string_view(digits, static_cast<std::size_t>(end - digits)) : "null");
    // The time was written without Member, so the comma flag has to be set by hand.
    m_NeedsComma[0] = true;
    Integer("launch", i_LaunchCount);
    Text("call", i_Call);
}

// Like the other member methods, does nothing once m_Data is null, so a chain of calls may run on
// a line already committed or moved from.
AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::Text(std::string_view i_Key, std::string_view i_Value)
{
    if (m_Data == nullptr)
        return *this;
    Member(i_Key);
    AppendEscaped(i_Value);
    return *this;
}

AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::Integer(std::string_view i_Key, std::int64_t i_Value)
{
    if (m_Data == nullptr)
        return *this;
    Member(i_Key);
    // The longest value, the lowest 64-bit integer, takes 20 characters with its sign.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, i_Value);
    KS_ASSERT(error == std::errc{}, "any 64-bit integer fits its buffer");
    Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return *this;
}

AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::Real(std::string_view i_Key, double i_Value)
{
    if (m_Data == nullptr)
        return *this;
    Member(i_Key);
    AppendReal(i_Value);
    return *this;
}

// Separate from the double overload so that the shortest digits are sought for the float itself.
AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::Real(std::string_view i_Key, float i_Value)
{
    if (m_Data == nullptr)
        return *this;
    Member(i_Key);
    AppendReal(i_Value);
    return *this;
}

AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::Bool(std::string_view i_Key, bool i_Value)
{
    if (m_Data == nullptr)
        return *this;
    Member(i_Key);
    Append(i_Value ? "true" : "false");
    return *this;
}

// Places its own commas, as elements have no keys and do not pass through Member. An empty span
// gives [].
AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::TextArray(std::string_view i_Key,
                                                              std::span<const std::string> i_Values)
{
    if (m_Data == nullptr)
        return *this;
    Member(i_Key);
    Append('[');
    for (std::size_t i = 0; i < i_Values.size(); ++i)
    {
        if (i > 0)
            Append(',');
        AppendEscaped(i_Values[i]);
    }
    Append(']');
    return *this;
}

AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::BeginObject(std::string_view i_Key)
{
    if (m_Data == nullptr)
        return *this;
    // Depth 0 is the line itself, so the deepest object allowed uses flag index k_MaxDepth.
    KS_CHECK(m_Depth < k_MaxDepth, "the comma flags hold k_MaxDepth nested objects");
    Member(i_Key);
    Append('{');
    ++m_Depth;
    // An earlier object at this depth may have left the flag set, which would put a comma right
    // after the brace.
    m_NeedsComma[static_cast<std::size_t>(m_Depth)] = false;
    return *this;
}

AnalyticsLogWriter::Line& AnalyticsLogWriter::Line::EndObject()
{
    if (m_Data == nullptr)
        return *this;
    KS_CHECK(m_Depth > 0, "an object is closed only after it was begun");
    Append('}');
    --m_Depth;
    return *this;
}

// Closes the line and either publishes its slot or drops it. Runs once for a line: later calls,
// the destructor's included, find m_Data null.
void AnalyticsLogWriter::Line::Commit()
{
    if (m_Data == nullptr)
        return;
    // Has to happen while m_Data is still set, because EndObject ignores a line without data and
    // the loop would not end.
    while (m_Depth > 0)
        EndObject();
    Append("}\n");
    AnalyticsLogWriter& writer = *m_Writer;
    QueueSlot& slot = writer.m_Slots[m_Slot];
    m_Data = nullptr;
    // m_Queued stays as it is, so the next Begin gets this same slot; its long buffer is freed
    // first.
    if (m_TooLong)
    {
        slot.Overflow.reset();
        writer.m_Dropped.fetch_add(1, std::memory_order_relaxed);
        m_Lock.unlock();
        return;
    }
    slot.Data = slot.Overflow ? slot.Overflow.get() : slot.Fixed;
    slot.Size = m_Size;
    // A relaxed read is enough, as m_Queued changes only under the caller lock held here.
    const std::uint64_t queued = writer.m_Queued.load(std::memory_order_relaxed) + 1;
    // The release store comes after the slot's fields are set; the acquire load in WriteQueued
    // then sees the finished line.
    writer.m_Queued.store(queued, std::memory_order_release);
    // Lines not yet written, this one included. With 64 slots the worker is woken from 16 waiting
    // lines on; with 3 slots the quarter rounds to 0 and is raised to 1.
    const std::uint64_t waiting = queued - writer.m_Written.load(std::memory_order_acquire);
    m_Lock.unlock();
    // The worker comes by itself within a poll; only a queue filling up is worth a wake-up.
    if (waiting >= std::max<std::size_t>(writer.m_Slots.size() / 4, 1))
        writer.WakeWorker();
}

AnalyticsLogWriter::AnalyticsLogWriter(const AnalyticsLogWriterSettings& i_Settings)
    : m_Folder(i_Settings.Folder), m_MaxFileBytes(i_Settings.MaxFileBytes),
      m_SlotBytes(std::max<std::size_t>(i_Settings.SlotBytes, 1)), m_LaunchCount(i_Settings.LaunchCount)
{
    // At least one slot, since slot indexes are taken modulo the number of slots.
    const std::size_t lines = std::max<std::size_t>(i_Settings.QueueLines, 1);
    // Zeroed, so its pages are touched now rather than by the first lines of play.
    m_SlotBytesStore = std::make_unique<char[]>(lines * m_SlotBytes);
    m_Slots.resize(lines);
    // All fixed buffers are cut from the one block: slot i starts i times m_SlotBytes into it.
    for (std::size_t i = 0; i < lines; ++i)
        m_Slots[i].Fixed = m_SlotBytesStore.get() + i * m_SlotBytes;
    for (std::size_t i = 0; i < k_ServiceCount; ++i)
    {
        const std::string stem(FileStem(static_cast<eAnalyticsService>(i)));
        m_Files[i].Path = m_Folder / (stem + ".jsonl");
        m_Files[i].RolledPath = m_Folder / (stem + ".1.jsonl");
    }
    if (i_Settings.WorkerThread)
    {
        // Started last, because Run uses the paths and slots at once.
        m_Worker = std::thread([this] { Run(); });
        return;
    }
    OpenLogs();
    m_Opened = true;
}

// Writes what is still queued, even while writes are held, and closes the files only after the
// worker has ended. Lines point back to the writer, so each must be finished before this runs.
AnalyticsLogWriter::~AnalyticsLogWriter()
{
    if (m_Worker.joinable())
    {
        {
            std::lock_guard lock(m_WakeMutex);
            m_Stopping = true;
        }
        m_WorkReady.notify_one();
        m_Worker.join();
    }
    else
        WriteQueued(true);
    for (LogFile& file : m_Files)
        if (file.Fd >= 0)
            ::close(file.Fd);
}

// The returned line holds m_CallerMutex until it is committed or destroyed. Other threads wait
// here meanwhile, and a thread must finish its line before it begins another.
AnalyticsLogWriter::Line AnalyticsLogWriter::Begin(eAnalyticsService i_Service, std::string_view i_Call)
{
    std::unique_lock lock(m_CallerMutex);
    const std::uint64_t queued = m_Queued.load(std::memory_order_relaxed);
    // Both counters only grow, so their difference is the number of slots in use. The acquire load
    // pairs with the release in WriteQueued: a slot counted as free is no longer being read.
    if (queued - m_Written.load(std::memory_order_acquire) == m_Slots.size())
    {
        lock.unlock();
        m_Dropped.fetch_add(1, std::memory_order_relaxed);
        return Line(*this);
    }
    // With 8 slots, line number 10 goes to slot 2.
    const std::size_t index = static_cast<std::size_t>(queued % m_Slots.size());
    m_Slots[index].Service = i_Service;
    Line line(*this, std::move(lock), index);
    line.Start(Time::UnscaledTime(), m_LaunchCount.load(std::memory_order_relaxed), i_Call);
    return line;
}

// Applies to lines begun from now on; a line already started has its count written.
void AnalyticsLogWriter::SetLaunchCount(std::int64_t i_Count)
{
    m_LaunchCount.store(i_Count, std::memory_order_relaxed);
}

// Waits for the lines committed before the call, not for those added while it waits. Lines that
// failed to be written count as done, so a broken disk does not block it.
void AnalyticsLogWriter::Flush()
{
    KS_ASSERT(!m_Held.load(), "a flush while writes are held would never return");
    if (!m_Worker.joinable())
    {
        WriteQueued(false);
        return;
    }
    const std::uint64_t target = m_Queued.load(std::memory_order_acquire);
    std::unique_lock lock(m_WakeMutex);
    m_WorkReady.notify_one();
    // m_Opened makes a flush with nothing queued still wait until the worker has opened the
    // existing logs.
    m_LinesDone.wait(lock, [&] { return m_Opened && m_Written.load(std::memory_order_acquire) >= target; });
}

// The hold is checked before each line, so a line already being written is still finished. Letting
// go wakes the worker to write what has gathered.
void AnalyticsLogWriter::HoldWrites(bool i_Hold)
{
    m_Held.store(i_Hold);
    WakeWorker();
}

// With a worker this does nothing.
void AnalyticsLogWriter::Pump()
{
    if (!m_Worker.joinable())
        WriteQueued(false);
}

void AnalyticsLogWriter::WakeWorker()
{
    // With no worker the caller does its work: what would wake it is a queue filling up.
    if (!m_Worker.joinable())
    {
        WriteQueued(false);
        return;
    }
    // Taken and let go, so that a worker between its check and its sleep cannot miss the call.
    {
        std::lock_guard lock(m_WakeMutex);
    }
    m_WorkReady.notify_one();
}

void AnalyticsLogWriter::OpenLogs()
{
    // Missing logs are made by their first line. A folder that cannot be made shows up as failed
    // lines.
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    // Opening an existing log now also cuts a torn last line at the start, before any new line is
    // added.
    for (LogFile& file : m_Files)
        if (std::filesystem::exists(file.Path, error))
            OpenLog(file);
}

// Writes from the oldest line on until the queue is empty or writes are held; i_Drain ignores the
// hold.
void AnalyticsLogWriter::WriteQueued(bool i_Drain)
{
    std::uint64_t written = m_Written.load(std::memory_order_relaxed);
    while (written != m_Queued.load(std::memory_order_acquire) && (i_Drain || !m_Held.load()))
    {
        QueueSlot& slot = m_Slots[static_cast<std::size_t>(written % m_Slots.size())];
        WriteLine(slot.Service, std::string_view(slot.Data, slot.Size));
        // Must come before m_Written is raised, for after that a caller may be filling the slot
        // again.
        slot.Overflow.reset();
        // Hands the slot back to the callers.
        m_Written.store(++written, std::memory_order_release);
    }
}

void AnalyticsLogWriter::Run()
{
    OpenLogs();
    std::unique_lock lock(m_WakeMutex);
    m_Opened = true;
    m_LinesDone.notify_all();
    const auto hasWork = [this]
    {
        return !m_Held.load() &&
               m_Queued.load(std::memory_order_acquire) != m_Written.load(std::memory_order_relaxed);
    };
    for (;;)
    {
        // Most commits do not notify, so the timeout is what picks up a few waiting lines.
        m_WorkReady.wait_for(lock, k_PollInterval, [&] { return m_Stopping || hasWork(); });
        // Copied under the lock: the pass that sees the stop drains the queue once and then
        // returns.
        const bool stopping = m_Stopping;
        // Released during the disk writes, so callers that flush or wake the worker are not held
        // up by them.
        lock.unlock();
        // Stopping drains the queue even while writes are held.
        WriteQueued(stopping);
        // Taken again before notifying, so a flush between its check and its sleep cannot miss the
        // news.
        lock.lock();
        m_LinesDone.notify_all();
        if (stopping)
            return;
    }
}

void AnalyticsLogWriter::WriteLine(eAnalyticsService i_Service, std::string_view i_Bytes)
{
    LogFile& file = m_Files[static_cast<std::size_t>(i_Service)];
    if (file.Fd < 0 && !OpenLog(file))
    {
        m_Failed.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // With a limit of 1000 and 900 bytes in the file, a line of 100 still fits and one of 101
    // rolls it over. An empty file takes a line of any length, as rolling would not make more
    // room.
    if (file.Size > 0 && file.Size + i_Bytes.size() > m_MaxFileBytes)
    {
        RollOver(file);
        if (file.Fd < 0)
        {
            m_Failed.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    }
    // One write of the whole line: the file only ever holds whole lines, whenever the process dies.
    ssize_t written = 0;
    // A signal that arrives before anything is written is no failure, so the write is tried again.
    do
        written = ::write(file.Fd, i_Bytes.data(), i_Bytes.size());
    while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(i_Bytes.size()))
    {
        file.Size += i_Bytes.size();
        // Lets the next failure be reported again.
        file.Warned = false;
        return;
    }
    // A short write is a full disk that took part of the line: cut it off again, or have the next
    // open do it.
    m_Failed.fetch_add(1, std::memory_order_relaxed);
    if (written < 0)
        Warn(file, "cannot write", ErrnoText(errno));
    else
        Warn(file, "cannot write all of a line to", "the disk took only part of it");
    // Size still holds the length before this line, so cutting to it removes the part written. If
    // that fails, the file is closed and the next line's OpenLog looks for the torn tail.
    if (written > 0 && ::ftruncate(file.Fd, static_cast<off_t>(file.Size)) != 0)
    {
        ::close(file.Fd);
        file.Fd = -1;
    }
}

bool AnalyticsLogWriter::OpenLog(LogFile& io_File)
{
    // A link at a log's name is refused, as the store refuses one at its own: followed, it would
    // have the program write, and cut, a file outside its folder.
    const int flags = O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(io_File.Path.c_str(), flags, 0644);
    // Tried once more, and only for a missing path; other errors would not be cured by making the
    // folder.
    if (fd < 0 && errno == ENOENT)
    {
        // The folder went away while running.
        std::error_code error;
        std::filesystem::create_directories(m_Folder, error);
        fd = ::open(io_File.Path.c_str(), flags, 0644);
    }
    if (fd < 0)
    {
        Warn(io_File, "cannot open", ErrnoText(errno));
        return false;
    }
    io_File.Fd = fd;
    // Also sets Size, which WriteLine needs for its limit and for cutting back a short write.
    CutTornTail(io_File);
    return true;
}

// Finds the file's length and removes whatever follows its last line ending. Empty files and
// anything but regular files keep a Size of 0.
void AnalyticsLogWriter::CutTornTail(LogFile& io_File)
{
    struct stat status
    {
    };
    io_File.Size = 0;
    if (::fstat(io_File.Fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return;
    const auto size = static_cast<off_t>(status.st_size);
    // Set before the scan, so the early returns below leave the true length.
    io_File.Size = static_cast<std::uintmax_t>(size);
    // Backwards from the end to the last line ending.
    char buffer[4096];
    off_t end = size;
    // Stays 0 when no line ending is found, which empties the file.
    off_t keep = 0;
    while (end > 0)
    {
        const auto chunk = static_cast<std::size_t>(std::min<off_t>(end, static_cast<off_t>(sizeof buffer)));
        const off_t from = end - static_cast<off_t>(chunk);
        if (::pread(io_File.Fd, buffer, chunk, from) != static_cast<ssize_t>(chunk))
        {
            spdlog::warn("analytics: cannot read {} to check its last line", io_File.Path.string());
            return;
        }
        // Only the first chunk read touches the end of the file; a line ending there means nothing
        // is torn.
        if (end == size && buffer[chunk - 1] == '\n')
            return;
        const char* newline = static_cast<const char*>(memrchr(buffer, '\n', chunk));
        if (newline != nullptr)
        {
            // For 5000 bytes with the last line ending at offset 4500, the first chunk starts at
            // 904, the newline is at 3596 in it, and 4501 bytes are kept.
            keep = from + (newline - buffer) + 1;
            break;
        }
        end = from;
    }
    if (::ftruncate(io_File.Fd, keep) != 0)
    {
        spdlog::warn("analytics: cannot cut the torn last line of {}", io_File.Path.string());
        return;
    }
    io_File.Size = static_cast<std::uintmax_t>(keep);
    spdlog::warn("analytics: {} ended in a torn line; cut back to its last whole line",
                 io_File.Path.string());
}

// Renaming replaces the previous rolled file, so a service keeps at most the current log and one
// older one.
void AnalyticsLogWriter::RollOver(LogFile& io_File)
{
    ::close(io_File.Fd);
    io_File.Fd = -1;
    std::error_code error;
    std::filesystem::rename(io_File.Path, io_File.RolledPath, error);
    if (!error)
        io_File.RollOverWarned = false;
    else if (!io_File.RollOverWarned)
    {
        // Lines keep going to the full file rather than being lost; the next line tries again.
        io_File.RollOverWarned = true;
        spdlog::warn("analytics: cannot roll {} over: {}", io_File.Path.string(), error.message());
    }
    // Opens a new file after a rename, or the same full one if that failed. Fd stays -1 when this
    // fails too, which WriteLine checks.
    OpenLog(io_File);
}

// Reports the first of a run of failures; WriteLine clears the flag at the next whole line
// written.
void AnalyticsLogWriter::Warn(LogFile& io_File, std::string_view i_What, std::string_view i_Why)
{
    if (io_File.Warned)
        return;
    io_File.Warned = true;
    spdlog::warn("analytics: {} {}: {}; its lines are counted and dropped until a write succeeds", i_What,
                 io_File.Path.string(), i_Why);
}
} // namespace Engine
