#include "engine/store/KeyValueStore.h"

#include "engine/core/Assert.h"
#include "engine/store/internal/StoreFiles.h"
#include "engine/store/internal/StoreSalvage.h"
#include "engine/store/internal/StoreSchema.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <spdlog/fmt/fmt.h>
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

// A file is read whole into memory to look at it without its log. A store is a few hundred
// kilobytes; a file far larger is not a store worth that.
constexpr size_t k_MaxFileAloneSize = size_t{64} << 20;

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

// Runs one statement to completion; the first column of the first row goes to o_FirstRow.
int Exec(sqlite3* i_Db, const char* i_Sql, std::string* o_FirstRow = nullptr)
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

// The row of a lookup holds the type asked for, stored as that type's storage class; any other row
// reads as missing.
bool RowIs(sqlite3_stmt* i_Statement, std::string_view i_Type, int i_StorageClass)
{
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(i_Statement, 0));
    if (type == nullptr)
        return false;
    const std::string_view stored(type, static_cast<size_t>(sqlite3_column_bytes(i_Statement, 0)));
    return stored == i_Type && sqlite3_column_type(i_Statement, 1) == i_StorageClass;
}

// What SQLite reports can span lines (an integrity check lists one problem per line).
std::string FirstLine(std::string_view i_Text)
{
    return std::string(i_Text.substr(0, i_Text.find('\n')));
}
} // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore()
{
    Close();
}

bool KeyValueStore::Open(const std::filesystem::path& i_DataDir)
{
    namespace fs = std::filesystem;
    Close();
    m_LastError.clear();

    std::error_code error;
    fs::create_directories(i_DataDir, error);
    if (error)
    {
        m_LastError =
            fmt::format("cannot create the data folder '{}': {}", i_DataDir.string(), error.message());
        return false;
    }
    if (!fs::is_directory(i_DataDir, error))
    {
        m_LastError = fmt::format("the data folder '{}' is not a folder", i_DataDir.string());
        return false;
    }
    // SQLite is told to follow no link anywhere in the path it opens. Links on the way to the folder
    // are the player's to place, so they are resolved here; only the store's own names must not be.
    const fs::path folder = fs::canonical(i_DataDir, error);
    if (error)
    {
        m_LastError =
            fmt::format("cannot resolve the data folder '{}': {}", i_DataDir.string(), error.message());
        return false;
    }
    m_FilePath = i_DataDir / k_FileName;
    m_OpenPath = (folder / k_FileName).string();

    eOpenResult result = eOpenResult::Failed;
    if (std::optional<std::string> problem = StoreFiles::CheckNames(m_FilePath))
        m_LastError = *problem;
    else
        result = OpenConnection(true);
    if (result == eOpenResult::Unusable)
        result = StartAfresh(true) ? eOpenResult::Ok : eOpenResult::Failed;
    if (result != eOpenResult::Ok)
    {
        CloseConnection();
        m_FilePath.clear();
        return false;
    }
    return true;
}

bool KeyValueStore::OpenInMemory()
{
    Close();
    m_LastError.clear();
    if (OpenConnection(false) == eOpenResult::Ok)
        return true;
    CloseConnection();
    return false;
}

KeyValueStore::eOpenResult KeyValueStore::OpenConnection(bool i_FileBacked) const
{
    KS_ASSERT(m_Db == nullptr, "opening a second connection would leak the first");
    const char* path = i_FileBacked ? m_OpenPath.c_str() : ":memory:";
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (i_FileBacked ? SQLITE_OPEN_NOFOLLOW : 0);
    const int rc = sqlite3_open_v2(path, &m_Db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        Classify(rc, "opening the file");
        CloseConnection();
        return eOpenResult::Failed;
    }
    // Until the file is known to be good, closing must leave it and its log exactly as found, so that
    // the copy moved aside is the evidence. Normally a close folds the log into the file and deletes it.
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Nothing that a file brings along runs here: no triggers, no functions named in its schema.
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    const eOpenResult result = Configure();
    if (result == eOpenResult::Ok)
        sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    else if (result == eOpenResult::Failed)
        CloseConnection();
    // An unusable file stays open as found, for what can still be read from it.
    return result;
}

KeyValueStore::eOpenResult KeyValueStore::Configure() const
{
    // Exclusive locking, set before the file is first read: the lock is taken once and held, so a set
    // makes no locking calls, the log index lives in memory rather than in a -shm file, and a second
    // connection (another process on the same folder) is refused instead of racing this one.
    int rc = Exec(m_Db, "PRAGMA locking_mode=EXCLUSIVE");
    if (rc != SQLITE_OK)
        return Classify(rc, "configuring");

    // The first read of the file, and the full check rather than the quick one: only the full check
    // compares the key index with the rows, which is what a log from another file breaks while every
    // page still looks sound. It costs about 0.2 ms on a store of a few hundred keys and a few
    // milliseconds on one of ten thousand (the store benchmark measures it).
    std::string check;
    rc = Exec(m_Db, "PRAGMA integrity_check(1)", &check);
    // A plain error on the first read is about what the file holds ("unsupported file format": a
    // header naming a schema format SQLite does not know), not about the folder or the disk.
    if ((rc & 0xff) == SQLITE_ERROR && IsFileBacked())
    {
        m_LastError = fmt::format("reading the file failed: {}", sqlite3_errmsg(m_Db));
        return eOpenResult::Unusable;
    }
    if (rc != SQLITE_OK)
        return Classify(rc, "reading the file");
    if (check != "ok")
    {
        m_LastError = fmt::format("the integrity check failed: {}", FirstLine(check));
        return eOpenResult::Unusable;
    }
    if (sqlite3_db_readonly(m_Db, "main") == 1)
    {
        m_LastError = StoreFiles::DescribeRefusal(m_FilePath, 0)
                          .value_or(fmt::format("'{}' can only be read", m_FilePath.string()));
        return eOpenResult::Failed;
    }

    // Only a file without any table gets the store's table; anything else that is not exactly the
    // store's is never written into.
    StoreSchema::eSchema schema = StoreSchema::eSchema::Foreign;
    std::string reason;
    rc = StoreSchema::Inspect(m_Db, schema, reason);
    if (rc != SQLITE_OK)
        return Classify(rc, "reading the schema");
    if (schema == StoreSchema::eSchema::Foreign)
    {
        m_LastError = fmt::format("the file is not a store: {}", reason);
        return eOpenResult::Unusable;
    }
    // The table comes before the switch to write-ahead logging, so that a file found unusable here
    // has not been written to.
    if (schema == StoreSchema::eSchema::Empty && (rc = Exec(m_Db, StoreSchema::k_CreateTable)) != SQLITE_OK)
        return Classify(rc, "creating the prefs table");
    // The schema is known to be the store's by now, so a failure here is not the file's.
    if ((rc = PrepareStatements()) != SQLITE_OK)
        return IsCorruption(rc) ? eOpenResult::Unusable : eOpenResult::Failed;

    std::string mode;
    rc = Exec(m_Db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK)
        return Classify(rc, "switching to write-ahead logging");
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
    if ((rc = Exec(m_Db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Exec(m_Db, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK ||
        (rc = Exec(m_Db, "PRAGMA ignore_check_constraints=ON")) != SQLITE_OK)
        return Classify(rc, "configuring");

    if (IsFileBacked() && (rc = RestartLog()) != SQLITE_OK)
        return Classify(rc, "the first checkpoint");
    return eOpenResult::Ok;
}

KeyValueStore::eOpenResult KeyValueStore::Classify(int i_Code, std::string_view i_Step) const
{
    const char* message = m_Db != nullptr ? sqlite3_errmsg(m_Db) : sqlite3_errstr(i_Code);
    if (!IsFileBacked())
    {
        m_LastError = fmt::format("{} failed: {}", i_Step, message);
        return eOpenResult::Failed;
    }
    if (IsCorruption(i_Code))
    {
        m_LastError = fmt::format("{} failed: {}", i_Step, message);
        return eOpenResult::Unusable;
    }
    switch (i_Code & 0xff)
    {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        m_LastError = fmt::format("the data folder '{}' is in use by another running copy of the program, "
                                  "which holds '{}' locked",
                                  m_FilePath.parent_path().string(), m_FilePath.string());
        return eOpenResult::Failed;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
        if (auto refusal =
                StoreFiles::DescribeRefusal(m_FilePath, m_Db != nullptr ? sqlite3_system_errno(m_Db) : 0))
        {
            m_LastError = *refusal;
            return eOpenResult::Failed;
        }
        break;
    default:
        break;
    }
    m_LastError = fmt::format("'{}': {} failed: {}", m_FilePath.string(), i_Step, message);
    return eOpenResult::Failed;
}

bool KeyValueStore::StartAfresh(bool i_AtOpen) const
{
    namespace fs = std::filesystem;
    const std::string reason = m_LastError;
    const std::string file = m_FilePath.string();
    std::vector<StoreSalvage::Row> rows;
    if (m_Db != nullptr)
        rows = StoreSalvage::ReadRows(m_Db);
    CloseConnection();

    std::string error;
    const std::optional<fs::path> target = StoreFiles::MoveAside(m_FilePath, error);
    if (!target)
    {
        m_LastError =
            fmt::format("'{}' is not usable ({}) and cannot be moved aside: {}", file, reason, error);
        return false;
    }
    // A log from another file (or a file put back without its own log) makes a sound file read as
    // damaged. The file alone then holds exactly what it held at its last checkpoint, with nothing
    // mixed in. At run time the log is this store's own, so what it holds is kept instead.
    bool fromFileAlone = false;
    std::error_code sizeError;
    if (i_AtOpen && fs::file_size(StoreFiles::WithSuffix(*target, "-wal"), sizeError) > 0 && !sizeError)
    {
        if (std::optional<std::string> bytes = StoreFiles::ReadPlainFile(*target, k_MaxFileAloneSize))
        {
            if (auto alone = StoreSalvage::ReadFileAlone(std::move(*bytes)))
            {
                rows = std::move(*alone);
                fromFileAlone = true;
            }
        }
    }

    std::optional<std::string> problem = StoreFiles::CheckNames(m_FilePath);
    eOpenResult result = eOpenResult::Failed;
    if (problem)
        m_LastError = *problem;
    else
        result = OpenConnection(true);
    if (result != eOpenResult::Ok)
    {
        CloseConnection();
        const std::string why = m_LastError;
        m_LastError =
            fmt::format("'{}' was not usable ({}) and was moved to '{}', but a fresh store cannot be "
                        "started: {}",
                        file, reason, target->string(), why);
        if (i_AtOpen)
            return false;
        // Mid-run there is no caller to refuse: the run goes on in memory, with nothing saved.
        spdlog::error("Prefs: {}; going on without saving", m_LastError);
        m_FilePath.clear();
        if (OpenConnection(false) != eOpenResult::Ok)
        {
            CloseConnection();
            return false;
        }
    }

    int rc = StoreSalvage::WriteRows(m_Db, rows);
    if (rc == SQLITE_OK && IsFileBacked())
        rc = RestartLog();
    if (rc != SQLITE_OK)
    {
        spdlog::warn("Prefs: carrying the keys of '{}' into the fresh store failed: {}", target->string(),
                     sqlite3_errmsg(m_Db));
        rows.clear();
    }
    spdlog::warn(
        "Prefs: '{}' was not usable ({}); moved it to '{}' and started a fresh store with the {} "
        "keys that could be read from it{}",
        file, reason, target->string(), rows.size(),
        fromFileAlone
            ? ", as of its last checkpoint (the log found beside it did not fit it and went aside with it)"
            : "");
    m_LastError.clear();
    return true;
}

bool KeyValueStore::Recover(int i_Code, const Action& i_Action) const
{
    if (!IsCorruption(i_Code) || !IsFileBacked() || m_Db == nullptr)
        return false;
    m_LastError = Describe(i_Action, i_Code);
    // The damaged view must not be folded into the file on the way out.
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return StartAfresh(false);
}

int KeyValueStore::PrepareStatements() const
{
    struct Entry
    {
        eStatement Which;
        const char* Sql;
    };
    const Entry entries[] = {
        {k_Set, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {k_Get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {k_Has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {k_Delete, "DELETE FROM prefs WHERE key = ?1"},
        {k_DeleteAll, "DELETE FROM prefs"},
    };
    for (const Entry& entry : entries)
    {
        const int rc = sqlite3_prepare_v3(m_Db, entry.Sql, -1, SQLITE_PREPARE_PERSISTENT,
                                          &m_Statements[entry.Which], nullptr);
        if (rc != SQLITE_OK)
        {
            Classify(rc, "preparing the statements");
            return rc;
        }
    }
    return SQLITE_OK;
}

bool KeyValueStore::Checkpoint()
{
    KS_ASSERT(IsOpen(), "the store is used while it is open");
    if (m_Db == nullptr)
        return false;
    if (!IsFileBacked())
        return true;
    int rc = RestartLog();
    // A copy: a recovery that has to go on in memory forgets the path.
    const std::string path = m_FilePath.string();
    const Action action{"folding the log of", path};
    if (Recover(rc, action))
        rc = IsFileBacked() ? RestartLog() : SQLITE_OK;
    if (rc != SQLITE_OK)
    {
        spdlog::warn("Prefs: {}", Describe(action, rc));
        return false;
    }
    return true;
}

int KeyValueStore::RestartLog() const
{
    int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // The first frame written to a restarted log also syncs the log's header, which can take
    // milliseconds. Pay for it here rather than in the next set: rewriting the user version (with its
    // own value) writes one frame of page 1 and changes nothing.
    std::string version;
    if (rc == SQLITE_OK)
        rc = Exec(m_Db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK)
        rc =
            Exec(m_Db,
                 fmt::format("PRAGMA user_version = {}", std::strtoll(version.c_str(), nullptr, 10)).c_str());
    return rc;
}

void KeyValueStore::Close()
{
    if (m_Db == nullptr)
        return;
    if (IsFileBacked() &&
        sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    {
        spdlog::warn("Prefs: checkpoint of '{}' failed: {}", m_FilePath.string(), sqlite3_errmsg(m_Db));
        // The log stays as it is for the next open to judge, rather than be folded again by the close.
        sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    CloseConnection();
    m_FilePath.clear();
}

void KeyValueStore::CloseConnection() const
{
    for (sqlite3_stmt*& statement : m_Statements)
    {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (m_Db != nullptr)
    {
        [[maybe_unused]] const int rc = sqlite3_close(m_Db);
        KS_ASSERT(rc == SQLITE_OK, "every statement is finalized before closing");
        m_Db = nullptr;
    }
}

std::string KeyValueStore::Describe(const Action& i_Action, int i_Code) const
{
    const char* reason = i_Code == SQLITE_TOOBIG ? "too long"
                         : m_Db != nullptr       ? sqlite3_errmsg(m_Db)
                                                 : sqlite3_errstr(i_Code);
    if (!i_Action.Keyed)
        return fmt::format("{} failed: {}", i_Action.Verb, reason);
    return fmt::format("{} '{}' failed: {}", i_Action.Verb, i_Action.Key, reason);
}

template <typename Bind, typename OnRow>
int KeyValueStore::Run(eStatement i_Which, const Action& i_Action, Bind&& i_Bind, OnRow&& i_OnRow) const
{
    for (bool again = false;; again = true)
    {
        if (m_Db == nullptr)
            return SQLITE_MISUSE;
        sqlite3_stmt* statement = m_Statements[i_Which];
        int rc = i_Bind(statement);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            i_OnRow(statement);
        // Binds are static (they point into the caller's strings), so they are cleared before returning,
        // and before a recovery finalizes the statement.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (again || !Recover(rc, i_Action))
            return rc;
    }
}

template <typename OnRow>
void KeyValueStore::Read(eStatement i_Which, std::string_view i_Key, OnRow&& i_OnRow) const
{
    const Action action{"reading", i_Key};
    const int rc = Run(
        i_Which, action, [&](sqlite3_stmt* i_Statement) { return BindText(i_Statement, 1, i_Key); }, i_OnRow);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        spdlog::warn("Prefs: {}", Describe(action, rc));
}

template <typename Bind> bool KeyValueStore::Write(eStatement i_Which, const Action& i_Action, Bind&& i_Bind)
{
    KS_ASSERT(IsOpen(), "the store is used while it is open");
    if (m_Db == nullptr)
        return false;
    const int rc = Run(
        i_Which, i_Action,
        [&](sqlite3_stmt* i_Statement)
        {
            const int bound = i_Action.Keyed ? BindText(i_Statement, 1, i_Action.Key) : SQLITE_OK;
            return bound == SQLITE_OK ? i_Bind(i_Statement) : bound;
        },
        [](sqlite3_stmt*) {});
    if (rc == SQLITE_DONE)
        return true;
    spdlog::warn("Prefs: {}", Describe(i_Action, rc));
    return false;
}

bool KeyValueStore::SetInt(std::string_view i_Key, int i_Value)
{
    return Write(k_Set, {"storing", i_Key},
                 [&](sqlite3_stmt* i_Statement)
                 {
                     sqlite3_bind_text(i_Statement, 2, k_TypeInt, -1, SQLITE_STATIC);
                     return sqlite3_bind_int(i_Statement, 3, i_Value);
                 });
}

bool KeyValueStore::SetFloat(std::string_view i_Key, float i_Value)
{
    KS_ASSERT(IsOpen(), "the store is used while it is open");
    if (std::isnan(i_Value))
    {
        // SQLite would turn NaN into NULL; refuse it rather than store something that reads back otherwise.
        spdlog::warn("Prefs: storing '{}' refused: the value is NaN", i_Key);
        return false;
    }
    return Write(k_Set, {"storing", i_Key},
                 [&](sqlite3_stmt* i_Statement)
                 {
                     sqlite3_bind_text(i_Statement, 2, k_TypeFloat, -1, SQLITE_STATIC);
                     return sqlite3_bind_double(i_Statement, 3, static_cast<double>(i_Value));
                 });
}

bool KeyValueStore::SetString(std::string_view i_Key, std::string_view i_Value)
{
    return Write(k_Set, {"storing", i_Key},
                 [&](sqlite3_stmt* i_Statement)
                 {
                     sqlite3_bind_text(i_Statement, 2, k_TypeString, -1, SQLITE_STATIC);
                     return BindText(i_Statement, 3, i_Value);
                 });
}

int KeyValueStore::GetInt(std::string_view i_Key, int i_Default) const
{
    KS_ASSERT(IsOpen(), "the store is used while it is open");
    if (m_Db == nullptr)
        return i_Default;
    int result = i_Default;
    Read(k_Get, i_Key,
         [&](sqlite3_stmt* i_Statement)
         {
             if (!RowIs(i_Statement, k_TypeInt, SQLITE_INTEGER))
                 return;
             const sqlite3_int64 value = sqlite3_column_int64(i_Statement, 1);
             if (value >= INT_MIN && value <= INT_MAX)
                 result = static_cast<int>(value);
         });
    return result;
}

float KeyValueStore::GetFloat(std::string_view i_Key, float i_Default) const
{
    KS_ASSERT(IsOpen(), "the store is used while it is open");
    if (m_Db == nullptr)
        return i_Default;
    float result = i_Default;
    Read(k_Get, i_Key,
         [&](sqlite3_stmt* i_Statement)
         {
             if (!RowIs(i_Statement, k_TypeFloat, SQLITE_FLOAT))
                 return;
             const double value = sqlite3_column_double(i_Statement, 1);
             // Only an edited file can hold a double beyond float range; converting it would be undefined.
             if (!std::isfinite(value) || std::fabs(value) <= static_cast<double>(FLT_MAX))
                 result = static_cast<float>(value);
         });
    return result;
}

std::string KeyValueStore::GetString(std::string_view i_Key, std::string_view i_Default) const
{
    KS_ASSERT(IsOpen(), "the store is used while it is open");
    if (m_Db == nullptr)
        return std::string(i_Default);
    std::string result(i_Default);
    Read(k_Get, i_Key,
         [&](sqlite3_stmt* i_Statement)
         {
             if (!RowIs(i_Statement, k_TypeString, SQLITE_TEXT))
                 return;
             const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(i_Statement, 1));
             const int size = sqlite3_column_bytes(i_Statement, 1);
             result = text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
         });
    return result;
}

bool KeyValueStore::HasKey(std::string_view i_Key) const
{
    KS_ASSERT(IsOpen(), "the store is used while it is open");
    if (m_Db == nullptr)
        return false;
    bool found = false;
    Read(k_Has, i_Key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

bool KeyValueStore::DeleteKey(std::string_view i_Key)
{
    return Write(k_Delete, {"deleting", i_Key}, [](sqlite3_stmt*) { return SQLITE_OK; });
}

bool KeyValueStore::DeleteAll()
{
    return Write(k_DeleteAll, {"deleting every key", {}, false}, [](sqlite3_stmt*) { return SQLITE_OK; });
}
} // namespace Engine
