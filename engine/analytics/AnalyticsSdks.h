#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// One parameter of an analytics event: a key with an integer, real or text value. Views only: the
// caller's strings must live for the call, which copies what it keeps.
struct AnalyticsParam
{
    enum class eKind
    {
        Long,
        Double,
        String,
    };

    std::string_view Key;
    eKind Kind = eKind::String;
    std::int64_t Long = 0;
    double Double = 0.0;
    std::string_view String;

    static AnalyticsParam Of(std::string_view i_Key, std::int64_t i_Value)
    {
        return {i_Key, eKind::Long, i_Value, 0.0, {}};
    }
    static AnalyticsParam Of(std::string_view i_Key, double i_Value) { return {i_Key, eKind::Double, 0, i_Value, {}}; }
    static AnalyticsParam Of(std::string_view i_Key, std::string_view i_Value)
    {
        return {i_Key, eKind::String, 0, 0.0, i_Value};
    }
};

class AnalyticsLogWriter;

// The stand-ins of the four analytics services. Each writes every call it gets, one JSON object per
// line, to <data dir>/analytics/<service>.jsonl, with "t" (seconds since launch), "launch" (the
// launch count) and "call" (the operation) first. Calls come from the main thread; the lines are
// written by a worker behind a bounded queue, so a call never waits on the disk.
class GameAnalyticsSdk
{
public:
    enum class eProgressionStatus
    {
        Start,
        Complete,
        Fail,
    };

    explicit GameAnalyticsSdk(AnalyticsLogWriter& i_Log) : m_Log(&i_Log) {}

    void ConfigureAvailableCustomDimensions01(std::span<const std::string> i_Values);
    void ConfigureAvailableCustomDimensions02(std::span<const std::string> i_Values);
    void ConfigureAvailableCustomDimensions03(std::span<const std::string> i_Values);
    void Initialize();
    void SetMaxErrorReports(int i_Count);
    void NewDesignEvent(std::string_view i_EventName);
    void NewDesignEvent(std::string_view i_EventName, float i_Value);
    void NewProgressionEvent(eProgressionStatus i_Status, std::string_view i_Progression);
    void SetCustomDimension01(std::string_view i_Value);
    void NewErrorEvent(std::string_view i_Message, std::string_view i_StackTrace);

private:
    AnalyticsLogWriter* m_Log;
};

class AppsFlyerSdk
{
public:
    // Text entries of an in-app event, in the order sent.
    struct Entry
    {
        std::string_view Key;
        std::string_view Value;
    };

    explicit AppsFlyerSdk(AnalyticsLogWriter& i_Log) : m_Log(&i_Log) {}

    void SetIsDebug(bool i_IsDebug);
    void InitSdk(std::string_view i_DevKey, std::string_view i_AppId);
    void StartSdk();
    bool IsStarted() const { return m_Started; }
    void SendEvent(std::string_view i_EventName, std::span<const Entry> i_Values);
    void AfLog(std::string_view i_Tag, std::string_view i_Text);

private:
    AnalyticsLogWriter* m_Log;
    bool m_Started = false;
};

class AppMetricaSdk
{
public:
    explicit AppMetricaSdk(AnalyticsLogWriter& i_Log) : m_Log(&i_Log) {}

    void ReportEvent(std::string_view i_EventName, std::span<const AnalyticsParam> i_Params);
    void SendEventsBuffer();

private:
    AnalyticsLogWriter* m_Log;
};

class FacebookSdk
{
public:
    FacebookSdk(AnalyticsLogWriter& i_Log, std::vector<std::string> i_AppIds)
        : m_Log(&i_Log), m_AppIds(std::move(i_AppIds))
    {
    }

    bool IsInitialized() const { return m_Initialized; }
    // Completes at once; the callback (when given) runs before Init returns.
    void Init(const std::function<void()>& i_OnInitComplete);
    void ActivateApp();
    const std::vector<std::string>& AppIds() const { return m_AppIds; }

private:
    AnalyticsLogWriter* m_Log;
    std::vector<std::string> m_AppIds;
    bool m_Initialized = false;
};

struct AnalyticsSdksSettings
{
    // The data folder; the logs go to its analytics/ folder.
    std::filesystem::path DataFolder;
    std::int64_t LaunchCount = 0;
    // A file that reaches this size is rolled over to <service>.1.jsonl (replacing the older one).
    std::uintmax_t MaxFileBytes = 4u * 1024u * 1024u;
    // Lines waiting for the writer; a call that finds the queue full drops its line and counts it.
    std::size_t QueueLines = 1024;
    std::vector<std::string> FacebookAppIds;
    // Off: the lines are written on the host's thread, by Pump once a frame (see AnalyticsLogWriter).
    bool WorkerThread = true;
};

// The four services of one run and their writer. The host opens them after the store and binds
// them; closing drains what is queued and joins the writer.
class AnalyticsSdks
{
public:
    explicit AnalyticsSdks(const AnalyticsSdksSettings& i_Settings);
    ~AnalyticsSdks();
    AnalyticsSdks(const AnalyticsSdks&) = delete;
    AnalyticsSdks& operator=(const AnalyticsSdks&) = delete;

    GameAnalyticsSdk& GameAnalytics() { return *m_GameAnalytics; }
    AppsFlyerSdk& AppsFlyer() { return *m_AppsFlyer; }
    AppMetricaSdk& AppMetrica() { return *m_AppMetrica; }
    FacebookSdk& Facebook() { return *m_Facebook; }

    // The game counts its launch after the host opened the services: lines begun after this call
    // carry the new count.
    void SetLaunchCount(std::int64_t i_Count);

    // Lines dropped because the queue was full (or a line was longer than the writer takes), and
    // lines the disk refused, since opening.
    std::uint64_t DroppedLines() const;
    std::uint64_t FailedLines() const;
    // Blocks until every line queued so far is on disk (tests, shutdown).
    void Flush();
    // Once a frame: without a worker thread, writes what the frame queued.
    void Pump();

private:
    std::unique_ptr<AnalyticsLogWriter> m_Writer;
    std::unique_ptr<GameAnalyticsSdk> m_GameAnalytics;
    std::unique_ptr<AppsFlyerSdk> m_AppsFlyer;
    std::unique_ptr<AppMetricaSdk> m_AppMetrica;
    std::unique_ptr<FacebookSdk> m_Facebook;
};

// The services of the run, bound by the host; none bound: every analytics call is dropped.
void BindAnalyticsSdks(AnalyticsSdks* i_Sdks);
AnalyticsSdks* BoundAnalyticsSdks();
} // namespace Engine
