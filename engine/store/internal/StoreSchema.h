#pragma once

#include <string>

struct sqlite3;

// What a store file must hold to be trusted: the prefs table exactly as the store creates it, its
// primary-key index, and nothing else.
namespace Engine::StoreSchema
{
// The statement that creates the table. SQLite keeps this text in the file and it is compared
// character for character at every open: changing it makes every existing store look foreign.
inline constexpr const char* k_CreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                                             "CHECK (type IN ('int','float','string')), value NOT NULL)";

enum class eSchema
{
    Empty,  // a new file, or one without any table: the store creates its table in it
    Ours,   // exactly the store's table
    Foreign // anything else: never written into
};

// Reads the schema of the main database; an SQLite error code other than SQLITE_OK when it cannot be
// read. For a foreign file, o_Reason says in one line what is not the store's.
int Inspect(sqlite3* i_Db, eSchema& o_Schema, std::string& o_Reason);
} // namespace Engine::StoreSchema
