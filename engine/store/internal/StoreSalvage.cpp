#include "engine/store/internal/StoreSalvage.h"

#include "engine/store/internal/StoreSchema.h"

#include <climits>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string_view>

namespace Engine::StoreSalvage
{
namespace
{
// Row ids probed one by one between the last row read from the front and the first read from the
// back. Rows are appended, so ids are dense and this covers far more rows than a store holds.
constexpr uint64_t k_MaxProbes = 100000;

std::optional<Row> ToRow(sqlite3_stmt* i_Statement, int i_First)
{
    if (sqlite3_column_type(i_Statement, i_First) != SQLITE_TEXT ||
        sqlite3_column_type(i_Statement, i_First + 1) != SQLITE_TEXT)
        return std::nullopt;
    auto text = [&](int i_Column)
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(i_Statement, i_Column));
        return std::string(bytes != nullptr ? bytes : "",
                           static_cast<size_t>(sqlite3_column_bytes(i_Statement, i_Column)));
    };
    Row row{text(i_First), int64_t{0}};
    const std::string type = text(i_First + 1);
    const int storage = sqlite3_column_type(i_Statement, i_First + 2);
    if (type == "int" && storage == SQLITE_INTEGER)
        row.Value = static_cast<int64_t>(sqlite3_column_int64(i_Statement, i_First + 2));
    else if (type == "float" && storage == SQLITE_FLOAT)
        row.Value = sqlite3_column_double(i_Statement, i_First + 2);
    else if (type == "string" && storage == SQLITE_TEXT)
        row.Value = text(i_First + 2);
    else
        return std::nullopt;
    return row;
}

class Reader
{
public:
    explicit Reader(sqlite3* i_Db) : m_Db(i_Db) {}

    // Reads from each end towards the middle, then probes what lies between the two stops.
    void Read()
    {
        sqlite3_int64 front = LLONG_MIN;
        if (Scan("SELECT rowid, key, type, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid", LLONG_MIN,
                 front))
            return;
        sqlite3_int64 back = LLONG_MAX;
        Scan("SELECT rowid, key, type, value FROM prefs WHERE rowid <= ?1 ORDER BY rowid DESC", LLONG_MAX,
             back);
        // A file whose first rows cannot be read at all: a store's row ids start at 1.
        if (front == LLONG_MIN)
            front = 0;
        if (front >= back)
            return;
        sqlite3_stmt* probe = Prepare("SELECT rowid, key, type, value FROM prefs WHERE rowid = ?1");
        if (probe == nullptr)
            return;
        // Distances in unsigned arithmetic: row ids may take any 64-bit value in a hand-made table.
        const auto distance = static_cast<uint64_t>(back) - static_cast<uint64_t>(front);
        const sqlite3_int64 end =
            distance > k_MaxProbes ? front + static_cast<sqlite3_int64>(k_MaxProbes) : back;
        for (sqlite3_int64 id = front + 1; id < end; ++id)
        {
            sqlite3_bind_int64(probe, 1, id);
            if (sqlite3_step(probe) == SQLITE_ROW)
                Keep(probe);
            sqlite3_reset(probe);
        }
        sqlite3_finalize(probe);
    }

    // A table without row ids can only be read in one pass.
    void ReadWithoutRowIds()
    {
        if (sqlite3_stmt* scan = Prepare("SELECT 0, key, type, value FROM prefs"))
        {
            while (sqlite3_step(scan) == SQLITE_ROW)
                Keep(scan);
            sqlite3_finalize(scan);
        }
    }

    bool HasRowIds()
    {
        sqlite3_stmt* statement = Prepare("SELECT rowid FROM prefs LIMIT 0");
        sqlite3_finalize(statement);
        return statement != nullptr;
    }

    std::vector<Row> Rows()
    {
        // Where a hand-made table holds a key twice, the later row wins, as a later set would.
        std::map<std::string, Row> byKey;
        for (auto& [id, row] : m_Rows)
            byKey.insert_or_assign(row.Key, std::move(row));
        std::vector<Row> rows;
        rows.reserve(byKey.size());
        for (auto& [key, row] : byKey)
            rows.push_back(std::move(row));
        return rows;
    }

private:
    sqlite3_stmt* Prepare(const char* i_Sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_Db, i_Sql, -1, &statement, nullptr) != SQLITE_OK)
        {
            sqlite3_finalize(statement);
            return nullptr;
        }
        return statement;
    }

    void Keep(sqlite3_stmt* i_Statement)
    {
        if (std::optional<Row> row = ToRow(i_Statement, 1))
            m_Rows.insert_or_assign(sqlite3_column_int64(i_Statement, 0), std::move(*row));
    }

    // True when the scan reached the end; io_Stop is the id of the last row it read.
    bool Scan(const char* i_Sql, sqlite3_int64 i_From, sqlite3_int64& io_Stop)
    {
        sqlite3_stmt* scan = Prepare(i_Sql);
        if (scan == nullptr)
            return false;
        sqlite3_bind_int64(scan, 1, i_From);
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW)
        {
            io_Stop = sqlite3_column_int64(scan, 0);
            Keep(scan);
        }
        sqlite3_finalize(scan);
        return rc == SQLITE_DONE;
    }

    sqlite3* m_Db;
    std::map<sqlite3_int64, Row> m_Rows;
};

bool IsPlainPrefsTable(sqlite3* i_Db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(i_Db,
                           "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = 'prefs' "
                           "AND sql LIKE 'CREATE TABLE%'",
                           -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

std::string FirstRow(sqlite3* i_Db, const char* i_Sql)
{
    std::string result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(i_Db, i_Sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text != nullptr ? text : "";
    }
    sqlite3_finalize(statement);
    return result;
}
} // namespace

std::vector<Row> ReadRows(sqlite3* i_Db)
{
    // Lets SQLite read a file shorter than its header says (a copy cut off, a disk that filled up),
    // which it otherwise refuses outright. Only reads follow, and the setting goes with them.
    sqlite3_exec(i_Db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    std::vector<Row> rows;
    if (IsPlainPrefsTable(i_Db))
    {
        Reader reader(i_Db);
        if (reader.HasRowIds())
            reader.Read();
        else
            reader.ReadWithoutRowIds();
        rows = reader.Rows();
    }
    sqlite3_exec(i_Db, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
    return rows;
}

std::optional<std::vector<Row>> ReadFileAlone(std::string i_Bytes)
{
    constexpr std::string_view k_Magic("SQLite format 3\0", 16);
    if (i_Bytes.size() < 100 || std::string_view(i_Bytes).substr(0, k_Magic.size()) != k_Magic)
        return std::nullopt;
    // Header bytes 18 and 19 say the file is read through a log; as 1 they say it stands alone.
    for (size_t i : {18u, 19u})
        if (i_Bytes[i] == 2)
            i_Bytes[i] = 1;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    std::optional<std::vector<Row>> rows;
    const auto size = static_cast<sqlite3_int64>(i_Bytes.size());
    if (sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(i_Bytes.data()), size, size,
                            SQLITE_DESERIALIZE_READONLY) == SQLITE_OK &&
        FirstRow(db, "PRAGMA integrity_check(1)") == "ok")
    {
        StoreSchema::eSchema schema = StoreSchema::eSchema::Foreign;
        std::string reason;
        if (StoreSchema::Inspect(db, schema, reason) == SQLITE_OK && schema == StoreSchema::eSchema::Ours)
            rows = ReadRows(db);
    }
    sqlite3_close(db);
    return rows;
}

int WriteRows(sqlite3* i_Db, const std::vector<Row>& i_Rows)
{
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_exec(i_Db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(i_Db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                &insert, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < i_Rows.size(); ++i)
    {
        const Row& row = i_Rows[i];
        sqlite3_bind_text(insert, 1, row.Key.data(), static_cast<int>(row.Key.size()), SQLITE_STATIC);
        if (const auto* value = std::get_if<int64_t>(&row.Value))
        {
            sqlite3_bind_text(insert, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 3, *value);
        }
        else if (const auto* real = std::get_if<double>(&row.Value))
        {
            sqlite3_bind_text(insert, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 3, *real);
        }
        else
        {
            const auto& text = std::get<std::string>(row.Value);
            sqlite3_bind_text(insert, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(insert);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK)
        return sqlite3_exec(i_Db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(i_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}
} // namespace Engine::StoreSalvage
