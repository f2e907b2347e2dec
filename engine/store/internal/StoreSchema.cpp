/*
 * Sorts an open database into Empty, Ours or Foreign by reading its schema table, changing
 * nothing. Inspect gathers the entries through Collect, checks the encoding, then matches the
 * entries one by one. A result other than SQLITE_OK means no verdict was reached and both outputs
 * are as the caller passed them. A reason is written only for Foreign.
 */
#include "engine/store/internal/StoreSchema.h"

#include <optional>
#include <spdlog/fmt/fmt.h>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace Engine::StoreSchema
{
namespace
{
constexpr const char* k_Index = "sqlite_autoindex_prefs_1";

struct Entry
{
    std::string Type;
    std::string Name;
    std::string Table;
    // Holds nothing for SQLite's automatic indexes, which have no statement of their own; Inspect
    // relies on telling that from an empty text.
    std::optional<std::string> Sql;
};

std::optional<std::string> Text(sqlite3_stmt* i_Statement, int i_Column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(i_Statement, i_Column));
    if (text == nullptr)
        return std::nullopt;
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(i_Statement, i_Column)));
}

// Schema text can span lines and be long; a message stays on one.
std::string OneLine(std::string_view i_Text)
{
    // Counts bytes: a 200-byte text gives its first 160 and three dots. The unsigned cast below
    // keeps bytes from 0x80 up, negative where char is signed, from turning into spaces.
    constexpr size_t k_Max = 160;
    std::string line;
    for (const char c : i_Text.substr(0, k_Max))
        line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    if (i_Text.size() > k_Max)
        line += "...";
    return line;
}

int Collect(sqlite3* i_Db, const char* i_Sql, std::vector<Entry>& o_Entries)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(i_Db, i_Sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        o_Entries.push_back({Text(statement, 0).value_or(""), Text(statement, 1).value_or(""),
                             Text(statement, 2).value_or(""), Text(statement, 3)});
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
} // namespace

int Inspect(sqlite3* i_Db, eSchema& o_Schema, std::string& o_Reason)
{
    std::vector<Entry> entries;
    int rc =
        Collect(i_Db, "SELECT type, name, tbl_name, sql FROM main.sqlite_schema ORDER BY rowid", entries);
    if (rc != SQLITE_OK)
        return rc;

    // The store binds texts as UTF-8 and reads them back byte for byte; another encoding would convert
    // them on the way. The header fixes the encoding even while there is no table yet.
    std::vector<Entry> encoding;
    rc = Collect(i_Db, "SELECT encoding, '', '', NULL FROM pragma_encoding", encoding);
    if (rc != SQLITE_OK)
        return rc;
    if (encoding.empty() || encoding[0].Type != "UTF-8")
    {
        o_Schema = eSchema::Foreign;
        o_Reason = fmt::format("the file's text encoding is {}, not UTF-8",
                               encoding.empty() ? "unknown" : encoding[0].Type);
        return SQLITE_OK;
    }

    if (entries.empty())
    {
        o_Schema = eSchema::Empty;
        return SQLITE_OK;
    }
    // Set before the walk, so each early return below has only to give its reason; Ours is reached
    // only after every entry has matched.
    o_Schema = eSchema::Foreign;
    bool table = false;
    bool index = false;
    for (const Entry& entry : entries)
    {
        if (entry.Type == "table" && entry.Name == "prefs")
        {
            // The comparison is exact to the byte: even different spacing or letter case in the
            // statement makes the table foreign.
            if (entry.Sql != k_CreateTable)
            {
                o_Reason =
                    fmt::format("its prefs table is not the store's: {}", OneLine(entry.Sql.value_or("")));
                return SQLITE_OK;
            }
            table = true;
        }
        else if (entry.Type == "index" && entry.Name == k_Index && entry.Table == "prefs" && !entry.Sql)
        {
            index = true;
        }
        else
        {
            o_Reason = fmt::format("it holds the {} '{}', which is not the store's", entry.Type,
                                   OneLine(entry.Name));
            return SQLITE_OK;
        }
    }
    if (!table || !index)
    {
        o_Reason = "its prefs table lacks the primary-key index";
        return SQLITE_OK;
    }
    o_Schema = eSchema::Ours;
    return SQLITE_OK;
}
} // namespace Engine::StoreSchema
