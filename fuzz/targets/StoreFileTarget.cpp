// The store's own file under the fuzzer: the input is what a data folder holds (prefs.db, and a
// write-ahead log after the separator when there is one). The store opens it, every key the game
// reads is read, a launch is counted, and the store closes. Whatever the bytes, the store must:
// open (moving an unusable file aside), take the write, keep it across a reopen, and leave a file
// that passes SQLite's integrity check and holds only the store's own table.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/StoredKeys.h"

#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// Between the file's bytes and its log's in an input.
constexpr std::string_view k_LogSeparator = "\n--prefs.db-wal--\n";
constexpr const char* k_CountedKey = "GameLaunchCount";

fs::path DataFolder()
{
    static const fs::path s_Folder =
        fs::temp_directory_path() / ("ks-fuzz-store-" + std::to_string(::getpid()));
    return s_Folder;
}

void WriteFile(const fs::path& i_Path, std::string_view i_Bytes)
{
    std::ofstream file(i_Path, std::ios::binary | std::ios::trunc);
    file.write(i_Bytes.data(), static_cast<std::streamsize>(i_Bytes.size()));
    if (!file)
        Fuzz::Fail("cannot write the fuzz input to " + i_Path.string());
}

// The file as the store left it, read by a connection of its own: one line saying what is wrong,
// starting with the kind of fault, or nothing.
std::string SoundnessProblem(const fs::path& i_File)
{
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(i_File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        problem = std::string("the store ends with a file that does not open: ") + sqlite3_errmsg(db);
    auto firstRows = [&](const char* i_Sql)
    {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, i_Sql, -1, &statement, nullptr) != SQLITE_OK)
        {
            problem = std::string("the store ends with a file that cannot be read: ") + i_Sql + ": " +
                      sqlite3_errmsg(db);
            return rows;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows.emplace_back(text != nullptr ? text : "NULL");
        }
        if (rc != SQLITE_DONE)
            problem = std::string("the store ends with a file that cannot be read: ") + i_Sql + ": " +
                      sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return rows;
    };
    if (problem.empty())
    {
        const auto check = firstRows("PRAGMA integrity_check");
        if (problem.empty() && (check.size() != 1 || check.front() != "ok"))
            problem = "the store ends with a file that fails the integrity check: " +
                      (check.empty() ? std::string("nothing") : check.front());
    }
    if (problem.empty())
    {
        // The store's table and the index of its primary key, nothing else.
        const auto foreign =
            firstRows("SELECT type || ' ' || name FROM sqlite_schema WHERE tbl_name <> 'prefs' "
                      "OR type NOT IN ('table', 'index')");
        if (problem.empty() && !foreign.empty())
            problem = "the store ends with objects that are not its own in its file: " + foreign.front();
    }
    sqlite3_close(db);
    return problem;
}

void ReadEveryKey(const Engine::KeyValueStore& i_Store, const std::vector<std::string>& i_Keys)
{
    for (const std::string& key : i_Keys)
    {
        static_cast<void>(i_Store.HasKey(key));
        static_cast<void>(i_Store.GetInt(key));
        static_cast<void>(i_Store.GetFloat(key));
        static_cast<void>(i_Store.GetString(key));
    }
}
} // namespace

KS_FUZZ_TARGET(store_file)
{
    Fuzz::ProvideShippedConfigs();
    static const std::vector<std::string> s_Keys = Fuzz::GameStoredKeys();

    const fs::path folder = DataFolder();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path file = folder / Engine::KeyValueStore::k_FileName;
    const std::string_view input(reinterpret_cast<const char*>(i_Data), i_Size);
    const size_t separator = input.find(k_LogSeparator);
    WriteFile(file, input.substr(0, separator));
    if (separator != std::string_view::npos)
        WriteFile(folder / "prefs.db-wal", input.substr(separator + k_LogSeparator.size()));

    int counted = 0;
    {
        Engine::KeyValueStore store;
        if (!store.Open(folder))
            Fuzz::Fail("the store does not start over a bad file: " + store.LastError());
        ReadEveryKey(store, s_Keys);
        const int launches = store.GetInt(k_CountedKey);
        counted = launches < 1000000 && launches >= 0 ? launches + 1 : 1;
        if (!store.SetInt(k_CountedKey, counted))
            Fuzz::Fail("a write to the opened store fails: " + store.LastError());
        store.Checkpoint();
    }
    {
        Engine::KeyValueStore store;
        if (!store.Open(folder))
            Fuzz::Fail("the store does not reopen the file it wrote: " + store.LastError());
        if (store.GetInt(k_CountedKey) != counted)
            Fuzz::Fail("a counted launch is lost across a reopen: " +
                       std::to_string(store.GetInt(k_CountedKey)) + " instead of " + std::to_string(counted));
        ReadEveryKey(store, s_Keys);
    }
    if (const std::string problem = SoundnessProblem(file); !problem.empty())
        Fuzz::Fail(problem);
    fs::remove_all(folder, ignored);
    return 0;
}

namespace
{
std::string ReadBytes(const fs::path& i_Path)
{
    std::error_code error;
    return fs::exists(i_Path, error) ? Fuzz::ReadTextFile(i_Path.string()) : std::string();
}

// The files of a real store: closed cleanly, and as a killed process leaves them (sets still in
// the log).
void RealStoreSeeds(std::vector<Fuzz::SeedInput>& io_Seeds, const std::vector<std::string>& i_Keys)
{
    const fs::path folder = DataFolder() / "seed";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    Engine::KeyValueStore store;
    if (!store.Open(folder))
        Fuzz::Fail("cannot make a store for the seeds: " + store.LastError());
    for (size_t i = 0; i < i_Keys.size() && i < 12; ++i)
        store.SetInt(i_Keys[i], static_cast<int>(i) + 1);
    store.SetFloat("Volume", 0.5f);
    store.SetString("FlushDeviceConfig", "1");
    store.Checkpoint();
    const fs::path file = folder / Engine::KeyValueStore::k_FileName;
    io_Seeds.push_back({"closed-store", ReadBytes(file)});
    store.SetInt(k_CountedKey, 7);
    store.SetString("ConfigVersion", "0.2");
    store.DeleteKey(i_Keys.front());
    io_Seeds.push_back({"store-with-log",
                        ReadBytes(file) + std::string(k_LogSeparator) + ReadBytes(folder / "prefs.db-wal")});
    store.Close();
    fs::remove_all(folder, ignored);
}
} // namespace

KS_FUZZ_CORPUS(store_file)
{
    Fuzz::ProvideShippedConfigs();
    Fuzz::StartCorpus corpus;
    corpus.Seeds.push_back({"empty-file", ""});
    corpus.Seeds.push_back({"not-a-database", "not a database, just text\n"});
    corpus.Seeds.push_back({"header-only", std::string("SQLite format 3\0", 16)});
    RealStoreSeeds(corpus.Seeds, Fuzz::GameStoredKeys());
    return corpus;
}
