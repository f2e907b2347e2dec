#include "ProgramRunner.h"
#include "game/framework/storage/StorageManagerBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The real program killed with SIGKILL at random moments, again and again on one data folder: the
// store must stay sound and the progress it holds must never go backwards. A short run of what
// scripts/kill-test does at scale; every check holds wherever the kill lands.
namespace
{
using KestruneSDKSlim::StorageManagerBase;

// Counters that only ever grow, and the value each reads as while it was never stored (the highest
// level starts at the first).
const std::map<std::string, int> k_Counters = {{StorageManagerBase::k_GameLaunchCountKey, 0},
                                               {StorageManagerBase::k_TotalAttemptsKey, 0},
                                               {StorageManagerBase::k_TotalGameWinsKey, 0},
                                               {StorageManagerBase::k_HighScoreKey, 0},
                                               {StorageManagerBase::k_HighScoreLevelKey, 1},
                                               {StorageManagerBase::k_TotalVideosWatchedKey, 0},
                                               {StorageManagerBase::k_TotalInterstitialsWatchedKey, 0}};
constexpr const char* k_Launches = StorageManagerBase::k_GameLaunchCountKey;
constexpr const char* k_Wins = StorageManagerBase::k_TotalGameWinsKey;
constexpr const char* k_Attempts = StorageManagerBase::k_TotalAttemptsKey;
constexpr const char* k_HighestLevel = StorageManagerBase::k_HighScoreLevelKey;

using Counters = std::map<std::string, int>;

// The program started in the background, its output going to files.
class Launch
{
public:
    Launch(const std::vector<std::string>& i_Args, const std::filesystem::path& i_OutDir)
        : m_Out(i_OutDir / "stdout"), m_Err(i_OutDir / "stderr")
    {
        m_Pid = fork();
        if (m_Pid == 0)
        {
            const int o = open(m_Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(m_Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = open("/dev/null", O_RDONLY);
            dup2(o, 1);
            dup2(e, 2);
            dup2(in, 0);
            std::vector<char*> argv{const_cast<char*>(KS_STILL_STANDING)};
            for (const auto& a : i_Args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(KS_STILL_STANDING, argv.data());
            _exit(127);
        }
    }
    ~Launch()
    {
        if (m_Pid > 0)
            Kill();
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    bool Started() const { return m_Pid > 0; }
    std::string Stdout() const { return ReadAll(m_Out); }
    std::string Stderr() const { return ReadAll(m_Err); }

    // Waits until the program printed i_Lines lines or ended; false when it ended first. With no
    // pause between looks, the caller can kill within microseconds of the line.
    bool WaitForLines(size_t i_Lines, std::chrono::microseconds i_Pause) const
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < giveUp)
        {
            const std::string out = Stdout();
            if (static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) >= i_Lines)
                return true;
            siginfo_t info{};
            if (waitid(P_PID, static_cast<id_t>(m_Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid != 0)
                return false;
            std::this_thread::sleep_for(i_Pause);
        }
        return false;
    }

    // SIGKILL, then the wait status.
    int Kill()
    {
        kill(m_Pid, SIGKILL);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Pid = -1;
        return status;
    }

private:
    static std::string ReadAll(const std::filesystem::path& i_Path)
    {
        std::ifstream in(i_Path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path m_Out, m_Err;
    pid_t m_Pid = -1;
};

struct StoreState
{
    std::string Integrity; // "ok", or what the check said
    Counters Values;
};

// Reads a copy of the data folder, as the next launch would find it, without touching the folder.
StoreState ReadStore(const std::filesystem::path& i_Data, const std::filesystem::path& i_Copy)
{
    std::filesystem::remove_all(i_Copy);
    std::filesystem::copy(i_Data, i_Copy, std::filesystem::copy_options::recursive);
    StoreState state{"ok", k_Counters};
    if (!std::filesystem::exists(i_Copy / "prefs.db"))
        return state; // killed before the store was first opened
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((i_Copy / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        state.Integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    const auto rows = [db](const char* i_Sql)
    {
        std::vector<std::pair<std::string, std::string>> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, i_Sql, -1, &statement, nullptr) != SQLITE_OK)
            return std::vector<std::pair<std::string, std::string>>{{"error", sqlite3_errmsg(db)}};
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        {
            const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* second = sqlite3_column_count(statement) > 1
                                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))
                                     : "";
            result.emplace_back(first ? first : "", second ? second : "");
        }
        if (rc != SQLITE_DONE)
            result.emplace_back("error", sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return result;
    };
    const auto check = rows("PRAGMA integrity_check");
    state.Integrity.clear();
    for (const auto& [line, unused] : check)
        state.Integrity += (state.Integrity.empty() ? "" : "; ") + line;
    if (state.Integrity == "ok")
        for (const auto& [key, value] : rows("SELECT key, value FROM prefs WHERE type = 'int'"))
            if (state.Values.contains(key))
                state.Values[key] = std::stoi(value);
    sqlite3_close(db);
    return state;
}

struct Printed
{
    int Lines = 0;
    int Wins = 0;
    int Losses = 0;
    std::string Unexpected; // the first line that is not a level line in order, if any
};

// The level lines a launch printed; each must follow from the one before, from i_FirstLevel on.
Printed ReadLevelLines(const std::string& i_Stdout, int i_FirstLevel)
{
    Printed printed;
    int expected = i_FirstLevel;
    std::istringstream in(i_Stdout);
    for (std::string line; std::getline(in, line);)
    {
        int level = 0;
        char result[8] = {};
        if (std::sscanf(line.c_str(), "level %d grid %*s bots %*d rounds %*d result %7s", &level, result) !=
                2 ||
            level != expected || (std::string(result) != "win" && std::string(result) != "lose"))
        {
            printed.Unexpected = line + " (expected level " + std::to_string(expected) + ")";
            return printed;
        }
        ++printed.Lines;
        if (std::string(result) == "win")
        {
            ++printed.Wins;
            ++expected;
        }
        else
        {
            ++printed.Losses;
        }
    }
    return printed;
}

bool AnyMovedAside(const std::filesystem::path& i_Data)
{
    for (const auto& entry : std::filesystem::directory_iterator(i_Data))
        if (entry.path().filename().string().starts_with("prefs.db."))
            return true;
    return false;
}
} // namespace

TEST(KilledProgram, ProgressNeverGoesBackAndTheStoreStaysSound)
{
    constexpr int k_Kills = 10;
    const unsigned seed = 20261226;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(20, 600), extraMs(0, 40);

    TempFolder data("kill-data"), copy("kill-copy"), output("kill-output");
    Counters was = k_Counters;
    for (int kill = 1; kill <= k_Kills; ++kill)
    {
        // Most kills land at a random moment of start-up or the first level. Two wait for the first
        // level's line: the first kill comes at once, as close as a poll gets to the result being
        // stored; the sixth a little later, around the next level's load, which folds the log.
        enum class eMoment
        {
            AfterStart,
            AsTheLineAppears,
            AfterTheLine
        };
        const eMoment moment = kill == 1   ? eMoment::AsTheLineAppears
                               : kill == 6 ? eMoment::AfterTheLine
                                           : eMoment::AfterStart;
        const int waitMs = moment == eMoment::AfterStart     ? delayMs(random)
                           : moment == eMoment::AfterTheLine ? extraMs(random)
                                                             : 0;
        SCOPED_TRACE("kill " + std::to_string(kill) + ": " + std::to_string(waitMs) + " ms" +
                     (moment == eMoment::AfterStart ? " after the start" : " after the first level line") +
                     ", seed " + std::to_string(seed));
        Launch launch({"--headless", "--autoplay", "--levels", "1000000", "--seed", std::to_string(kill),
                       "--data-dir", data.Path().string()},
                      output.Path());
        ASSERT_TRUE(launch.Started());
        if (moment != eMoment::AfterStart)
        {
            const auto pause = moment == eMoment::AsTheLineAppears ? std::chrono::microseconds(0)
                                                                   : std::chrono::microseconds(2000);
            ASSERT_TRUE(launch.WaitForLines(1, pause)) << launch.Stderr();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        const int status = launch.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the program ended on its own with status " << status << ": " << launch.Stderr();
        EXPECT_EQ(launch.Stderr(), "");

        const Printed printed = ReadLevelLines(launch.Stdout(), was.at(k_HighestLevel));
        ASSERT_EQ(printed.Unexpected, "")
            << "a launch resumes at the highest level stored and a win moves on one";
        const StoreState now = ReadStore(data.Path(), copy.Path());
        ASSERT_EQ(now.Integrity, "ok");
        ASSERT_FALSE(AnyMovedAside(data.Path())) << "the store was found corrupt and moved aside";
        for (const auto& [key, before] : was)
            ASSERT_GE(now.Values.at(key), before) << key << " went backwards";

        const auto grew = [&](const char* i_Key) { return now.Values.at(i_Key) - was.at(i_Key); };
        // The launch is counted as the game scene wakes, before any level is played.
        if (printed.Lines > 0)
            EXPECT_EQ(grew(k_Launches), 1);
        else
            EXPECT_LE(grew(k_Launches), 1);
        // A result is stored just before its line is printed and the next level just after, so a
        // kill may catch one result stored but not printed, or printed with its level not stored.
        EXPECT_GE(grew(k_Wins), printed.Wins);
        EXPECT_GE(grew(k_Attempts), printed.Losses);
        EXPECT_LE(grew(k_Wins) - printed.Wins + grew(k_Attempts) - printed.Losses, 1);
        EXPECT_LE(grew(k_HighestLevel), printed.Wins);
        EXPECT_GE(grew(k_HighestLevel), std::max(0, printed.Wins - 1));
        was = now.Values;
    }
}
