#pragma once

#include <array>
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
// A file is trusted only when it passes SQLite's full integrity check and holds exactly the store's
// table. One that does not, found at open or met by a read or write later, is set aside with what can
// be read of it carried into a fresh store, and the call that met it is made again on the fresh one.
// Should no fresh file be possible mid-run, the store goes on in memory (FilePath() turns empty) and
// logs an error: nothing more is saved, but the run's values hold.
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
    // usable store (damaged, or not the store's) is moved aside to `prefs.db.corrupt-<unix time>`,
    // with its log, and a fresh store is started with the keys that could be read from it; one
    // warning in the log says where the file went. Returns false, with LastError() saying why in one
    // line that names the path, when the folder or the file cannot be created, written or opened,
    // another store has the file open, or a link or a folder stands at one of the store's file names.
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
    // A write or read that finds the file damaged sets it aside and is made again on a fresh store.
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
        Unusable, // not a store to trust: keep what can be read, move it aside and start again
        Failed    // the folder or the file cannot be used at all: report to the caller
    };
    enum eStatement
    {
        k_Set,
        k_Get,
        k_Has,
        k_Delete,
        k_DeleteAll,
        k_StatementCount
    };

    // What a statement was doing, for the message when it fails: "storing 'key'", "deleting every key".
    struct Action
    {
        const char* Verb;
        std::string_view Key;
        bool Keyed = true;
    };

    eOpenResult OpenConnection(bool i_FileBacked) const;
    eOpenResult Configure() const;
    eOpenResult Classify(int i_Code, std::string_view i_Step) const;
    bool StartAfresh(bool i_AtOpen) const;
    bool Recover(int i_Code, const Action& i_Action) const;
    int PrepareStatements() const;
    void CloseConnection() const;
    int RestartLog() const;
    std::string Describe(const Action& i_Action, int i_Code) const;
    template <typename Bind, typename OnRow>
    int Run(eStatement i_Which, const Action& i_Action, Bind&& i_Bind, OnRow&& i_OnRow) const;
    template <typename OnRow> void Read(eStatement i_Which, std::string_view i_Key, OnRow&& i_OnRow) const;
    template <typename Bind> bool Write(eStatement i_Which, const Action& i_Action, Bind&& i_Bind);
    bool IsFileBacked() const { return !m_FilePath.empty(); }

    // A read that meets a damaged file replaces the connection under the caller; what the caller can
    // read stays what it was, so reads remain const.
    mutable sqlite3* m_Db = nullptr;
    mutable std::array<sqlite3_stmt*, k_StatementCount> m_Statements{};
    // The file as the caller named it (for messages and for moving it aside), and the same file under
    // the data folder's resolved path, which is what SQLite opens: it is told to follow no link.
    mutable std::filesystem::path m_FilePath;
    std::string m_OpenPath;
    mutable std::string m_LastError;
};
} // namespace Engine
