#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{
// The persistent key-value store: integers, floats and texts under text keys, in one SQLite file
// (`prefs.db`) in the game's data folder.
//
// Every set is its own transaction, written to the write-ahead log before it returns, so a killed
// process loses nothing that was reported as set. The log is synced and folded back into the file
// only by Checkpoint() (the game calls it at each level load), at Open and at Close, never inside a
// set; a power cut may therefore lose the sets made since the last checkpoint.
//
// Reads are strict about types: a missing key, or a key holding another type, gives the default.
// There is no widening; an int read with GetFloat gives the float default.
//
// Main thread only. The file stays locked while the store is open, so a second store on the same
// folder (in this process or another) fails to open rather than sharing it: SQLite 3.40 can corrupt
// a WAL database when two connections write or checkpoint at once.
class KeyValueStore
{
public:
    static constexpr const char* k_FileName = "prefs.db";

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens `<i_DataDir>/prefs.db`, creating the folder and the file as needed. A file that is not a
    // usable store is moved aside to `prefs.db.corrupt-<unix time>` with one warning in the log, and a
    // fresh store is started. Returns false, with LastError() saying why, when the folder or the
    // file cannot be created, written or opened, or another store has the file open.
    bool Open(const std::filesystem::path& i_DataDir);
    // A store that lives in memory and vanishes at Close; same behaviour otherwise.
    bool OpenInMemory();
    // Folds the write-ahead log into the file and starts it afresh. Slow (it syncs the file): call it
    // between levels, never during play.
    bool Checkpoint();
    void Close();

    bool IsOpen() const { return m_Db != nullptr; }
    // Empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return m_FilePath; }
    const std::string& LastError() const { return m_LastError; }

    // False when the write failed (disk full, I/O error, a NaN float); the stored value is unchanged.
    bool SetInt(std::string_view i_Key, int i_Value);
    bool SetFloat(std::string_view i_Key, float i_Value);
    bool SetString(std::string_view i_Key, std::string_view i_Value);

    int GetInt(std::string_view i_Key, int i_Default = 0) const;
    float GetFloat(std::string_view i_Key, float i_Default = 0.0f) const;
    std::string GetString(std::string_view i_Key, std::string_view i_Default = {}) const;

    bool HasKey(std::string_view i_Key) const;
    bool DeleteKey(std::string_view i_Key);
    bool DeleteAll();

private:
    enum class eOpenResult
    {
        Ok,
        Corrupt, // the file is not a usable store: move it aside and start again
        Failed   // the folder or the file cannot be used at all: report to the caller
    };

    eOpenResult OpenConnection(const char* i_Path);
    eOpenResult Configure();
    bool MoveAside();
    bool PrepareStatements();
    void CloseConnection();
    bool Write(sqlite3_stmt* i_Statement, std::string_view i_Key, std::string_view i_What);
    bool FoldLog();
    bool IsFileBacked() const { return !m_FilePath.empty(); }

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_SetStatement = nullptr;
    sqlite3_stmt* m_GetStatement = nullptr;
    sqlite3_stmt* m_HasStatement = nullptr;
    sqlite3_stmt* m_DeleteStatement = nullptr;
    sqlite3_stmt* m_DeleteAllStatement = nullptr;
    std::filesystem::path m_FilePath;
    std::string m_LastError;
};
} // namespace Engine
