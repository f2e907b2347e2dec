#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <spdlog/fmt/fmt.h>
#include <spdlog/fmt/ranges.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace Engine
{
namespace
{
constexpr const char* k_TypeInt = "int";
constexpr const char* k_TypeFloat = "float";
constexpr const char* k_TypeString = "string";

constexpr const char* k_CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','string')), value NOT NULL)";

bool IsCorruption(int i_Code)
{
    const int primary = i_Code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite binds a null pointer as SQL NULL whatever the length, and an empty string_view may carry one.
int BindText(sqlite3_stmt* i_Statement, int i_Index, std::string_view i_Text)
{
    if (i_Text.size() > static_cast<size_t>(INT_MAX))
        return SQLITE_TOOBIG;
    return sqlite3_bind_text(i_Statement, i_Index, i_Text.empty() ? "" : i_Text.data(),
                             static_cast<int>(i_Text.size()), SQLITE_STATIC);
}

// Binds are static (they point into the caller's strings), so they are cleared before returning.
class ScopedReset
{
public:
    explicit ScopedReset(sqlite3_stmt* i_Statement) : m_Statement(i_Statement) {}
    ~ScopedReset()
    {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    ScopedReset(const ScopedReset&) = delete;
    ScopedReset& operator=(const ScopedReset&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// Looks a key up; the row's columns stay readable while this lives.
class KeyLookup
{
public:
    KeyLookup(sqlite3* i_Db, sqlite3_stmt* i_Statement, std::string_view i_Key)
        : m_Statement(i_Statement), m_Reset(i_Statement)
    {
        int rc = BindText(i_Statement, 1, i_Key);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(i_Statement);
        m_Found = rc == SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            spdlog::warn("Prefs: reading '{}' failed: {}", i_Key, sqlite3_errmsg(i_Db));
    }

    bool Found() const { return m_Found; }
    // A row whose type tag is not the one asked for reads as missing.
    bool Is(std::string_view i_Type, int i_StorageClass) const
    {
        if (!m_Found)
            return false;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, 0));
        if (type == nullptr)
            return false;
        const std::string_view stored(type, static_cast<size_t>(sqlite3_column_bytes(m_Statement, 0)));
        return stored == i_Type && sqlite3_column_type(m_Statement, 1) == i_StorageClass;
    }
    sqlite3_stmt* Statement() const { return m_Statement; }

private:
    sqlite3_stmt* m_Statement;
    ScopedReset m_Reset;
    bool m_Found = false;
};

// Runs one statement to completion; the first column of the first row goes to o_FirstRow.
int Run(sqlite3* i_Db, const char* i_Sql, std::string* o_FirstRow = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(i_Db, i_Sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        if (first && o_FirstRow != nullptr)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *o_FirstRow = text != nullptr ? text : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::filesystem::path CompanionPath(const std::filesystem::path& i_Path, const char* i_Suffix)
{
    std::filesystem::path result = i_Path;
    result += i_Suffix;
    return result;
}
} // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore()
{
    Close();
}

bool KeyValueStore::Open(const std::filesystem::path& i_DataDir)
{
    Close();
    m_LastError.clear();

    std::error_code error;
    std::filesystem::create_directories(i_DataDir, error);
    if (error)
    {
        m_LastError =
            fmt::format("cannot create the data folder '{}': {}", i_DataDir.string(), error.message());
        return false;
    }
    if (!std::filesystem::is_directory(i_DataDir, error))
    {
        m_LastError = fmt::format("the data folder '{}' is not a folder", i_DataDir.string());
        return false;
    }

    m_FilePath = i_DataDir / k_FileName;
    eOpenResult result = OpenConnection(m_FilePath.c_str());
    if (result == eOpenResult::Corrupt)
    {
        if (!MoveAside())
            result = eOpenResult::Failed;
        else
            result = OpenConnection(m_FilePath.c_str());
        // A fresh file that is already unusable is not something moving aside again would fix.
        if (result == eOpenResult::Corrupt)
            result = eOpenResult::Failed;
    }
    if (result != eOpenResult::Ok)
    {
        m_LastError = fmt::format("'{}': {}", m_FilePath.string(), m_LastError);
        m_FilePath.clear();
        return false;
    }
    return true;
}

bool KeyValueStore::OpenInMemory()
{
    Close();
    m_LastError.clear();
    return OpenConnection(":memory:") == eOpenResult::Ok;
}

KeyValueStore::eOpenResult KeyValueStore::OpenConnection(const char* i_Path)
{
    assert(m_Db == nullptr);
    const int rc = sqlite3_open_v2(i_Path, &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
    {
        m_LastError = fmt::format("cannot open: {}", m_Db ? sqlite3_errmsg(m_Db) : sqlite3_errstr(rc));
        CloseConnection();
        return eOpenResult::Failed;
    }
    // Until the file is known to be good, closing must leave it and its log exactly as found, so that
    // the copy moved aside is the evidence. Normally a close folds the log into the file and deletes it.
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const eOpenResult result = Configure();
    if (result != eOpenResult::Ok)
        CloseConnection();
    else
        sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

KeyValueStore::eOpenResult KeyValueStore::Configure()
{
    auto fail = [&](int i_Code, std::string_view i_Step)
    {
        m_LastError = fmt::format("{} failed: {}", i_Step, sqlite3_errmsg(m_Db));
        return IsCorruption(i_Code) ? eOpenResult::Corrupt : eOpenResult::Failed;
    };

    // Exclusive locking, set before the file is first read: the lock is taken once and held, so a set
    // makes no locking calls, the log index lives in memory rather than in a -shm file, and a second
    // connection (another process on the same folder) is refused instead of racing this one.
    int rc = Run(m_Db, "PRAGMA locking_mode=EXCLUSIVE");
    if (rc != SQLITE_OK)
        return fail(rc, "configuring");

    // The first read of the file: garbage and truncated files are caught here.
    std::string check;
    rc = Run(m_Db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK)
        return fail(rc, "the integrity check");
    if (check != "ok")
    {
        m_LastError = fmt::format("the integrity check failed: {}", check);
        return eOpenResult::Corrupt;
    }
    if (sqlite3_db_readonly(m_Db, "main") == 1)
    {
        m_LastError = "the file is read-only";
        return eOpenResult::Failed;
    }

    // The table comes before the switch to write-ahead logging, so that a file found unusable here
    // has not been written to.
    rc = Run(m_Db, k_CreateTable);
    if (rc != SQLITE_OK)
    {
        // SQLITE_ERROR here means the name is taken by something else (an index).
        fail(rc, "creating the prefs table");
        return (rc & 0xff) == SQLITE_ERROR || IsCorruption(rc) ? eOpenResult::Corrupt : eOpenResult::Failed;
    }
    if (!PrepareStatements())
        return eOpenResult::Corrupt;

    std::string mode;
    rc = Run(m_Db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK)
        return fail(rc, "switching to write-ahead logging");
    if (mode != (IsFileBacked() ? "wal" : "memory"))
    {
        m_LastError = fmt::format("write-ahead logging is not available (journal mode is '{}')", mode);
        return eOpenResult::Failed;
    }
    // NORMAL syncs only at checkpoints: a killed process loses nothing, a power cut may lose the last
    // sets. Automatic checkpoints are off so that no set ever pays for one.
    //
    // The type check stays in the schema for anything else that writes the file, but this connection
    // skips it: SQLite evaluates the IN list through a temporary table built and freed on every set,
    // which costs several times the set itself, and the only types this store binds are its own three.
    if ((rc = Run(m_Db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Run(m_Db, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK ||
        (rc = Run(m_Db, "PRAGMA ignore_check_constraints=ON")) != SQLITE_OK)
        return fail(rc, "configuring");

    if (IsFileBacked() && !Checkpoint())
    {
        m_LastError = fmt::format("the first checkpoint failed: {}", sqlite3_errmsg(m_Db));
        return eOpenResult::Failed;
    }
    return eOpenResult::Ok;
}

bool KeyValueStore::PrepareStatements()
{
    // A prefs table of another shape (other columns, key not unique) cannot be used.
    std::vector<std::string> names;
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT name FROM pragma_table_info('prefs')", -1, &info, nullptr) ==
        SQLITE_OK)
    {
        while (sqlite3_step(info) == SQLITE_ROW)
        {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
            names.emplace_back(name != nullptr ? name : "");
        }
    }
    sqlite3_finalize(info);
    std::sort(names.begin(), names.end());
    if (names != std::vector<std::string>{"key", "type", "value"})
    {
        m_LastError = fmt::format("the prefs table has the columns ({}), not (key, type, value)",
                                  fmt::join(names, ", "));
        return false;
    }

    struct Entry
    {
        sqlite3_stmt** Statement;
        const char* Sql;
    };
    const Entry entries[] = {
        {&m_SetStatement, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&m_GetStatement, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&m_HasStatement, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&m_DeleteStatement, "DELETE FROM prefs WHERE key = ?1"},
        {&m_DeleteAllStatement, "DELETE FROM prefs"},
    };
    for (const Entry& entry : entries)
    {
        if (sqlite3_prepare_v3(m_Db, entry.Sql, -1, SQLITE_PREPARE_PERSISTENT, entry.Statement, nullptr) !=
            SQLITE_OK)
        {
            m_LastError = fmt::format("the prefs table is unusable: {}", sqlite3_errmsg(m_Db));
            return false;
        }
    }
    return true;
}

bool KeyValueStore::MoveAside()
{
    const std::string reason = m_LastError;
    assert(m_Db == nullptr);
    namespace fs = std::filesystem;

    const std::string stamp =
        fmt::format("{}.corrupt-{}", m_FilePath.string(), static_cast<long long>(std::time(nullptr)));
    // Two failures within one second must not overwrite the first copy.
    fs::path target = stamp;
    for (int n = 2; fs::exists(target); ++n)
        target = fmt::format("{}-{}", stamp, n);

    std::error_code error;
    fs::rename(m_FilePath, target, error);
    if (error)
    {
        m_LastError =
            fmt::format("the file is not usable ({}) and cannot be moved aside: {}", reason, error.message());
        return false;
    }
    // A log or journal left next to the new empty file would be replayed into it.
    for (const char* suffix : {"-wal", "-journal"})
    {
        const fs::path companion = CompanionPath(m_FilePath, suffix);
        if (!fs::exists(companion, error))
            continue;
        fs::rename(companion, CompanionPath(target, suffix), error);
        if (error)
            fs::remove(companion, error);
    }
    fs::remove(CompanionPath(m_FilePath, "-shm"), error);

    spdlog::warn("Prefs: '{}' was not usable ({}); moved it to '{}' and started a fresh store",
                 m_FilePath.string(), reason, target.string());
    m_LastError.clear();
    return true;
}

bool KeyValueStore::Checkpoint()
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return false;
    if (!IsFileBacked())
        return true;
    if (!FoldLog())
        return false;
    // The first frame written to a restarted log also syncs the log's header, which can take
    // milliseconds. Pay for it here rather than in the next set: rewriting the user version (with its
    // own value) writes one frame of page 1 and changes nothing.
    std::string version;
    int rc = Run(m_Db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK)
        rc = Run(m_Db, fmt::format("PRAGMA user_version = {}", std::stoll(version)).c_str());
    if (rc != SQLITE_OK)
    {
        spdlog::warn("Prefs: restarting the log of '{}' failed: {}", m_FilePath.string(),
                     sqlite3_errmsg(m_Db));
        return false;
    }
    return true;
}

bool KeyValueStore::FoldLog()
{
    const int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
    {
        spdlog::warn("Prefs: checkpoint of '{}' failed: {}", m_FilePath.string(), sqlite3_errmsg(m_Db));
        return false;
    }
    return true;
}

void KeyValueStore::Close()
{
    if (m_Db == nullptr)
        return;
    if (IsFileBacked())
        FoldLog();
    CloseConnection();
    m_FilePath.clear();
}

void KeyValueStore::CloseConnection()
{
    for (sqlite3_stmt** statement :
         {&m_SetStatement, &m_GetStatement, &m_HasStatement, &m_DeleteStatement, &m_DeleteAllStatement})
    {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_Db != nullptr)
    {
        [[maybe_unused]] const int rc = sqlite3_close(m_Db);
        assert(rc == SQLITE_OK && "every statement is finalized before closing");
        m_Db = nullptr;
    }
}

bool KeyValueStore::Write(sqlite3_stmt* i_Statement, std::string_view i_Key, std::string_view i_What)
{
    ScopedReset reset(i_Statement);
    int rc = BindText(i_Statement, 1, i_Key);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(i_Statement);
    if (rc == SQLITE_DONE)
        return true;
    spdlog::warn("Prefs: {} '{}' failed: {}", i_What, i_Key,
                 rc == SQLITE_TOOBIG ? "key too long" : sqlite3_errmsg(m_Db));
    return false;
}

bool KeyValueStore::SetInt(std::string_view i_Key, int i_Value)
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return false;
    sqlite3_bind_text(m_SetStatement, 2, k_TypeInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(m_SetStatement, 3, i_Value);
    return Write(m_SetStatement, i_Key, "storing");
}

bool KeyValueStore::SetFloat(std::string_view i_Key, float i_Value)
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return false;
    if (std::isnan(i_Value))
    {
        // SQLite would turn NaN into NULL; refuse it rather than store something that reads back otherwise.
        spdlog::warn("Prefs: storing '{}' refused: the value is NaN", i_Key);
        return false;
    }
    sqlite3_bind_text(m_SetStatement, 2, k_TypeFloat, -1, SQLITE_STATIC);
    sqlite3_bind_double(m_SetStatement, 3, static_cast<double>(i_Value));
    return Write(m_SetStatement, i_Key, "storing");
}

bool KeyValueStore::SetString(std::string_view i_Key, std::string_view i_Value)
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return false;
    sqlite3_bind_text(m_SetStatement, 2, k_TypeString, -1, SQLITE_STATIC);
    if (BindText(m_SetStatement, 3, i_Value) != SQLITE_OK)
    {
        sqlite3_clear_bindings(m_SetStatement);
        spdlog::warn("Prefs: storing '{}' failed: value too long", i_Key);
        return false;
    }
    return Write(m_SetStatement, i_Key, "storing");
}

int KeyValueStore::GetInt(std::string_view i_Key, int i_Default) const
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return i_Default;
    const KeyLookup row(m_Db, m_GetStatement, i_Key);
    if (!row.Is(k_TypeInt, SQLITE_INTEGER))
        return i_Default;
    const sqlite3_int64 value = sqlite3_column_int64(row.Statement(), 1);
    if (value < INT_MIN || value > INT_MAX)
        return i_Default;
    return static_cast<int>(value);
}

float KeyValueStore::GetFloat(std::string_view i_Key, float i_Default) const
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return i_Default;
    const KeyLookup row(m_Db, m_GetStatement, i_Key);
    if (!row.Is(k_TypeFloat, SQLITE_FLOAT))
        return i_Default;
    const double value = sqlite3_column_double(row.Statement(), 1);
    // Only an edited file can hold a double beyond float range; converting it would be undefined.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))
        return i_Default;
    return static_cast<float>(value);
}

std::string KeyValueStore::GetString(std::string_view i_Key, std::string_view i_Default) const
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return std::string(i_Default);
    const KeyLookup row(m_Db, m_GetStatement, i_Key);
    if (!row.Is(k_TypeString, SQLITE_TEXT))
        return std::string(i_Default);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.Statement(), 1));
    const int size = sqlite3_column_bytes(row.Statement(), 1);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool KeyValueStore::HasKey(std::string_view i_Key) const
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return false;
    return KeyLookup(m_Db, m_HasStatement, i_Key).Found();
}

bool KeyValueStore::DeleteKey(std::string_view i_Key)
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return false;
    return Write(m_DeleteStatement, i_Key, "deleting");
}

bool KeyValueStore::DeleteAll()
{
    assert(IsOpen());
    if (m_Db == nullptr)
        return false;
    ScopedReset reset(m_DeleteAllStatement);
    if (sqlite3_step(m_DeleteAllStatement) == SQLITE_DONE)
        return true;
    spdlog::warn("Prefs: deleting every key failed: {}", sqlite3_errmsg(m_Db));
    return false;
}
} // namespace Engine
