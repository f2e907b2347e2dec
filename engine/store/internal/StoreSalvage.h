#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

// Reading what can still be read out of a file the store no longer trusts, to carry it into a fresh
// store. Only rows the store itself could have written are kept: a text key, a type tag of "int",
// "float" or "string" and a value of that storage class.
namespace Engine::StoreSalvage
{
struct Row
{
    std::string Key;
    std::variant<int64_t, double, std::string> Value;
};

// The rows of the prefs table of i_Db, as far as the file lets them be read: a damaged page costs the
// rows on it, not the ones after it. Nothing when there is no plain table of that name.
std::vector<Row> ReadRows(sqlite3* i_Db);

// The rows of a store file's own bytes read on their own, without the log that was beside the file;
// nothing unless those bytes alone are a sound file with the store's schema. This is what the file
// held at its last checkpoint.
std::optional<std::vector<Row>> ReadFileAlone(std::string i_Bytes);

// Writes the rows into a store's table in one transaction; an SQLite error code.
int WriteRows(sqlite3* i_Db, const std::vector<Row>& i_Rows);
} // namespace Engine::StoreSalvage
