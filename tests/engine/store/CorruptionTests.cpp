#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"

#include <ctime>
#include <functional>
#include <regex>

#include <gtest/gtest.h>

using Engine::KeyValueStore;
using StoreTest::LogCapture;
using StoreTest::RawDb;
using StoreTest::TempDir;

namespace
{
constexpr int k_RealKeys = 400;

// A real store with enough rows to span several pages, closed so that everything is in the main file.
void MakeRealStore(const std::filesystem::path& i_Dir)
{
    StoreTest::WriteStore(i_Dir, k_RealKeys);
}

void DamagePage(const std::filesystem::path& i_File, size_t i_Page, size_t i_From = 0)
{
    std::string bytes = StoreTest::ReadBytes(i_File);
    ASSERT_GE(bytes.size(), (i_Page + 1) * 4096);
    for (size_t i = i_Page * 4096 + i_From; i < (i_Page + 1) * 4096; ++i)
        bytes[i] = static_cast<char>(0xA5);
    StoreTest::WriteBytes(i_File, bytes);
}

// Rows the store itself could have written, into a table made by hand.
constexpr int k_HandRows = 5;
std::string HandRows()
{
    std::string sql;
    for (int i = 0; i < k_HandRows; ++i)
        sql += "INSERT INTO prefs(key, type, value) VALUES('" + StoreTest::KeyOf(i) + "', 'string', '" +
               StoreTest::ValueOf(i) + "');";
    return sql;
}

// A hand-made file: the statements, then the rows when the file has a prefs table for them.
std::function<void(const std::filesystem::path&)> Made(std::string i_Sql, bool i_WithRows = true)
{
    return [i_Sql, i_WithRows](const std::filesystem::path& i_Dir)
    {
        RawDb raw(i_Dir / "prefs.db");
        raw.Exec(i_Sql);
        if (i_WithRows)
            raw.Exec(HandRows());
    };
}

struct CorruptCase
{
    const char* Name;
    std::function<void(const std::filesystem::path& i_Dir)> Make;
    // Keys key<i> that must come through into the fresh store, each with its own value.
    int KeptAtLeast;
};

const std::string k_Store = StoreTest::k_StoreTable;

const CorruptCase k_CorruptCases[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& i_Dir)
     {
         std::string bytes;
         for (int i = 0; i < 9000; ++i)
             bytes += static_cast<char>((i * 131 + 7) % 251);
         StoreTest::WriteBytes(i_Dir / "prefs.db", bytes);
     },
     0},
    {"PlainText",
     [](const std::filesystem::path& i_Dir)
     { StoreTest::WriteBytes(i_Dir / "prefs.db", "GameLaunchCount=3\nCoin=120\n"); },
     0},
    {"TruncatedToHalf",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         const auto size = std::filesystem::file_size(i_Dir / "prefs.db");
         ASSERT_GT(size, 4u * 4096u);
         std::filesystem::resize_file(i_Dir / "prefs.db", size / 2);
     },
     k_RealKeys / 4},
    {"TruncatedInsideTheHeader",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         std::filesystem::resize_file(i_Dir / "prefs.db", 60);
     },
     0},
    // A header naming a schema format newer than any SQLite writes: "unsupported file format".
    {"HeaderOfAnUnknownSchemaFormat",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         std::string bytes = StoreTest::ReadBytes(i_Dir / "prefs.db");
         bytes[47] = 9;
         StoreTest::WriteBytes(i_Dir / "prefs.db", bytes);
     },
     0},
    {"DamagedRootPage",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         DamagePage(i_Dir / "prefs.db", 1, 100);
     },
     0},
    {"DamagedLeafPage",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         DamagePage(i_Dir / "prefs.db", 5);
     },
     k_RealKeys * 3 / 4},
    // Files that are sound but not a store's: never written into, what can be read is kept.
    {"PrefsTableOfAnotherShape",
     Made("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'01')", false), 0},
    {"PrefsKeyNotUnique", Made("CREATE TABLE prefs(key TEXT, type TEXT, value)"), k_HandRows},
    {"PrefsIsAView", Made("CREATE VIEW prefs AS SELECT 'key0' AS key, 'string' AS type, 'v' AS value", false),
     0},
    {"KeyIsAnIntegerRowid",
     Made("CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
          "INSERT INTO prefs VALUES(1, 'int', 5)",
          false),
     0},
    {"StrictTableOfOtherTypes",
     Made("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL) STRICT"),
     k_HandRows},
    {"ValueColumnOfAnotherType",
     Made("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
          "('int','float','string')), "
          "value REAL NOT NULL)"),
     k_HandRows},
    {"PrefsWithoutItsChecks", Made("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)"), k_HandRows},
    {"PrefsWithATrigger",
     Made(k_Store + ";" + HandRows() +
              "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
          false),
     k_HandRows},
    {"AViewOnPrefs", Made(k_Store + "; CREATE VIEW everything AS SELECT * FROM prefs"), k_HandRows},
    {"AnExtraIndexOnPrefs", Made(k_Store + "; CREATE INDEX by_value ON prefs(value)"), k_HandRows},
    {"AnotherProgramsDatabase", Made("CREATE TABLE other(x); INSERT INTO other VALUES(42)", false), 0},
    {"AnotherProgramsDatabaseWithOurTableAdded", Made("CREATE TABLE other(x); " + k_Store), k_HandRows},
    {"ARowBreakingTheTypeCheck",
     Made(k_Store + "; PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES('bad', 'bool', 1)"),
     k_HandRows},
    {"Utf16Database", Made("PRAGMA encoding = 'UTF-16le'; " + k_Store), k_HandRows},
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const CorruptCase& i_Case, std::ostream* o_Stream)
{
    *o_Stream << i_Case.Name;
}

class CorruptFile : public ::testing::TestWithParam<CorruptCase>
{
};

TEST_P(CorruptFile, IsMovedAsideWithOneWarningAndWhatCanBeReadIsKept)
{
    TempDir dir;
    GetParam().Make(dir.Path());
    // A log next to the broken file goes with it; it must not be replayed into the fresh one.
    StoreTest::WriteBytes(dir / "prefs.db-wal", "stale log");
    StoreTest::WriteBytes(dir / "prefs.db-shm", "stale index");
    const std::string original = StoreTest::ReadBytes(dir / "prefs.db");

    const auto before = std::time(nullptr);
    LogCapture log;
    KeyValueStore store;
    ::testing::internal::CaptureStdout();
    const bool opened = store.Open(dir.Path());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "diagnostics go to the log only";
    ASSERT_TRUE(opened) << store.LastError();
    const auto after = std::time(nullptr);

    std::vector<std::string> aside;
    for (const std::string& name : StoreTest::ListNames(dir.Path()))
        if (name.starts_with("prefs.db.corrupt-"))
            aside.push_back(name);
    ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(StoreTest::ListNames(dir.Path()));
    std::smatch match;
    ASSERT_TRUE(std::regex_match(aside[0], match, std::regex(R"(prefs\.db\.corrupt-(\d+))"))) << aside[0];
    const long long stamp = std::stoll(match[1]);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(aside, (std::vector<std::string>{aside[0], aside[0] + "-wal"}));
    // Compared by flag: printing a mismatch of kilobytes of binary helps nobody. Never written into,
    // not even by reading what could be kept.
    EXPECT_TRUE(StoreTest::ReadBytes(dir / aside[0]) == original) << "the copy differs from the file found";
    EXPECT_EQ(StoreTest::ReadBytes(dir / (aside[0] + "-wal")), "stale log");
    EXPECT_NE(StoreTest::ReadBytes(dir / "prefs.db-shm"), "stale index");

    const auto warnings = log.Lines(spdlog::level::warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].Text.find((dir / "prefs.db").string()), std::string::npos) << warnings[0].Text;
    EXPECT_NE(warnings[0].Text.find((dir / aside[0]).string()), std::string::npos) << warnings[0].Text;
    EXPECT_TRUE(log.Lines(spdlog::level::err).empty());

    // Whatever was kept is exactly what the file held.
    int kept = 0;
    for (int i = 0; i < k_RealKeys; ++i)
    {
        if (!store.HasKey(StoreTest::KeyOf(i)))
            continue;
        ++kept;
        EXPECT_EQ(store.GetString(StoreTest::KeyOf(i)), StoreTest::ValueOf(i)) << StoreTest::KeyOf(i);
    }
    EXPECT_GE(kept, GetParam().KeptAtLeast);
    EXPECT_TRUE(store.SetInt("GameLaunchCount", 1));
    store.Close();

    // The fresh file is a store's and nothing else, and the next launch takes it as it is.
    {
        RawDb raw(dir / "prefs.db");
        EXPECT_EQ(raw.Column("SELECT type || ' ' || name || ' ' || ifnull(sql, '-') FROM sqlite_schema ORDER "
                             "BY type DESC"),
                  (std::vector<std::string>{
                      "table prefs CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                      "CHECK (type IN ('int','float','string')), value NOT NULL)",
                      "index sqlite_autoindex_prefs_1 -"}));
        EXPECT_EQ(raw.Column("PRAGMA encoding"), std::vector<std::string>{"UTF-8"});
        EXPECT_EQ(raw.Column("SELECT count(*) FROM prefs"),
                  std::vector<std::string>{std::to_string(kept + 1)});
    }
    ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 1);
    EXPECT_EQ(log.Lines(spdlog::level::warn).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptFile, ::testing::ValuesIn(k_CorruptCases),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(CorruptFileNaming, ASecondFailureInTheSameSecondKeepsTheFirstCopy)
{
    TempDir dir;
    const auto stamp = std::to_string(std::time(nullptr));
    // Pretend a copy from this very second exists (and the next one, in case the clock ticks).
    StoreTest::WriteBytes(dir / ("prefs.db.corrupt-" + stamp), "first");
    StoreTest::WriteBytes(dir / ("prefs.db.corrupt-" + std::to_string(std::stoll(stamp) + 1)), "first");
    StoreTest::WriteBytes(dir / "prefs.db", "second");
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
    EXPECT_EQ(StoreTest::ReadBytes(dir / ("prefs.db.corrupt-" + stamp)), "first");
    int copies = 0;
    for (const std::string& name : StoreTest::ListNames(dir.Path()))
        if (name.starts_with("prefs.db.corrupt-") && StoreTest::ReadBytes(dir / name) == "second")
            ++copies;
    EXPECT_EQ(copies, 1);
}

// Files that are odd but usable are kept as they are.
TEST(UsableFile, IsKeptWithoutWarning)
{
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> cases = {
        {"empty file",
         [](const std::filesystem::path& i_Dir) { StoreTest::WriteBytes(i_Dir / "prefs.db", ""); }},
        {"database without tables",
         [](const std::filesystem::path& i_Dir)
         {
             RawDb raw(i_Dir / "prefs.db");
             raw.Exec("PRAGMA user_version = 3");
         }},
    };
    for (const auto& [name, make] : cases)
    {
        SCOPED_TRACE(name);
        TempDir dir;
        make(dir.Path());
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
        EXPECT_TRUE(store.SetInt("k", 3));
        EXPECT_EQ(store.GetInt("k"), 3);
        store.Close();
        EXPECT_TRUE(log.Lines(spdlog::level::warn).empty());
        EXPECT_EQ(StoreTest::ListNames(dir.Path()), std::vector<std::string>{"prefs.db"});
    }
}

// Values another writer could put in the store's own table: rows the store would never write read as
// defaults, and the file is kept.
TEST(UsableFile, RowsOfAnUnexpectedStorageClassReadAsDefault)
{
    TempDir dir;
    {
        RawDb raw(dir / "prefs.db");
        raw.Exec(StoreTest::k_StoreTable);
        raw.Exec("INSERT INTO prefs VALUES('int as text', 'int', '12'),"
                 "('int too big', 'int', 4294967296), ('int as real', 'int', 3.0),"
                 "('float too big', 'float', 1e300), ('float as text', 'float', '0.5'),"
                 "('float as int', 'float', 2), ('string as blob', 'string', x'414243'),"
                 "('string as int', 'string', 7), ('good', 'int', 5)");
    }
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
    for (const char* key : {"int as text", "int too big", "int as real", "float too big", "float as text",
                            "float as int", "string as blob", "string as int"})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.GetInt(key, -1), -1);
        EXPECT_EQ(store.GetFloat(key, -1.0f), -1.0f);
        EXPECT_EQ(store.GetString(key, "d"), "d");
    }
    EXPECT_EQ(store.GetInt("good"), 5);
    // Such a row is overwritten by a set like any other.
    EXPECT_TRUE(store.SetString("int as text", "now text"));
    EXPECT_EQ(store.GetString("int as text"), "now text");
    EXPECT_TRUE(log.Lines(spdlog::level::warn).empty());
    EXPECT_TRUE(StoreTest::AsideCopies(dir.Path()).empty());
}

// What earlier runs left behind must open as it is: a file in the exact form the store writes, closed
// cleanly or killed with sets still in its log.
TEST(UsableFile, AStoreWrittenTheWayTheStoreWritesReopensWithItsKeys)
{
    for (const bool killed : {false, true})
    {
        SCOPED_TRACE(killed ? "killed with sets in the log" : "closed cleanly");
        TempDir dir;
        {
            RawDb raw(dir / "prefs.db");
            raw.Exec("PRAGMA locking_mode = EXCLUSIVE");
            raw.Exec(StoreTest::k_StoreTable);
            raw.Exec("PRAGMA journal_mode = WAL");
            raw.Exec("INSERT INTO prefs VALUES('GameLaunchCount', 'int', 3), ('Volume', 'float', 0.25),"
                     "('ConfigVersion', 'string', '0.2')");
            raw.Exec("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA user_version = 0");
            if (killed)
            {
                raw.KeepLogOnClose();
                raw.Exec("UPDATE prefs SET value = 4 WHERE key = 'GameLaunchCount'");
            }
        }
        if (killed)
        {
            ASSERT_GT(std::filesystem::file_size(dir / "prefs.db-wal"), 0u);
        }
        const std::string schema = RawDb(dir / "prefs.db").Column("SELECT sql FROM sqlite_schema")[0];

        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
        EXPECT_EQ(store.GetInt("GameLaunchCount"), killed ? 4 : 3);
        EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
        EXPECT_EQ(store.GetString("ConfigVersion"), "0.2");
        EXPECT_TRUE(store.SetInt("GameLaunchCount", 5));
        store.Close();
        EXPECT_TRUE(log.Lines(spdlog::level::warn).empty());
        EXPECT_EQ(StoreTest::ListNames(dir.Path()), std::vector<std::string>{"prefs.db"});
        EXPECT_EQ(RawDb(dir / "prefs.db").Column("SELECT sql FROM sqlite_schema")[0], schema);
    }
}
} // namespace
