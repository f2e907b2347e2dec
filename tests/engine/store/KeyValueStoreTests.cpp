/*
 * Runs one set of typed-storage checks through the static Prefs facade against three backends,
 * then tests the file store directly: its table, log growth, checkpoints, locking and failed
 * opens. The shared tests write with Store, call Reopen and read back with ExpectReads, so for the
 * file backend the reads show what reached the disk. Prefs is process-wide state, so the fixture
 * unbinds and empties it around each test. RawDb looks at the database file after the store has
 * been closed.
 */
#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

using Engine::KeyValueStore;
using Engine::Prefs;
using StoreTest::RawDb;
using StoreTest::TempDir;

namespace
{
// The same rules must hold for the file store, the in-memory store and the unbound facade; every case
// below goes through Prefs so that one table covers all three.
enum class eBackend
{
    // No store is bound, so Prefs answers from a map inside the process.
    UnboundMap,
    MemoryStore,
    FileStore
};

class TypedStorage : public ::testing::TestWithParam<eBackend>
{
protected:
    // Unbind has to come before DeleteAll, so that the call empties the in-process map and not a
    // store that is still bound. A failed ASSERT returns from here, so a store that did not open
    // is never bound.
    void SetUp() override
    {
        Prefs::Unbind();
        Prefs::DeleteAll();
        if (GetParam() == eBackend::MemoryStore)
        {
            ASSERT_TRUE(m_Store.OpenInMemory()) << m_Store.LastError();
        }
        if (GetParam() == eBackend::FileStore)
        {
            ASSERT_TRUE(m_Store.Open(m_Dir.Path())) << m_Store.LastError();
        }
        if (GetParam() != eBackend::UnboundMap)
            Prefs::Bind(&m_Store);
    }
    // Runs before the fixture's members are destroyed, so Prefs lets go of its pointer to m_Store
    // while the store still exists.
    void TearDown() override
    {
        Prefs::Unbind();
        Prefs::DeleteAll();
    }

    // For the file store, what the next run would see; the other backends keep their contents.
    void Reopen()
    {
        if (GetParam() != eBackend::FileStore)
            return;
        // Closing and opening the same object makes later reads come from the file. Prefs stays
        // bound throughout, because the address of m_Store does not change.
        m_Store.Close();
        ASSERT_TRUE(m_Store.Open(m_Dir.Path())) << m_Store.LastError();
    }

    // Declared before m_Store and therefore destroyed after it: the store goes away while its
    // folder is still there.
    TempDir m_Dir;
    KeyValueStore m_Store;
};

// Supplies the last part of each test's name, as in
// Backends/TypedStorage.MissingKeyReadsAsDefault/FileStore.
std::string BackendName(const ::testing::TestParamInfo<eBackend>& i_Info)
{
    switch (i_Info.param)
    {
    case eBackend::UnboundMap:
        return "UnboundMap";
    case eBackend::MemoryStore:
        return "MemoryStore";
    case eBackend::FileStore:
        return "FileStore";
    }
    return "?";
}

// None of the values these tests pass to Store equals one of these defaults, so a read that fell
// back can't be mistaken for a stored value.
constexpr int k_IntDefault = -7;
constexpr float k_FloatDefault = -7.5f;
const std::string k_StringDefault = "default";

// An expected value together with its type: the one member that is set says which typed read must
// succeed. An empty string still counts as set, which keeps it apart from no string at all.
struct Stored
{
    std::optional<int> Int;
    std::optional<float> Float;
    std::optional<std::string> String;
};

// The braces fill Int, Float and String in declaration order, so AsInt(5) is {5, none, none}.
// Reordering the members of Stored would break these three helpers.
Stored AsInt(int i_Value)
{
    return {i_Value, std::nullopt, std::nullopt};
}
Stored AsFloat(float i_Value)
{
    return {std::nullopt, i_Value, std::nullopt};
}
Stored AsString(std::string i_Value)
{
    return {std::nullopt, std::nullopt, std::move(i_Value)};
}

// A failed ASSERT leaves this helper but not the test that called it; the test goes on and its
// later reads fail as well.
void Store(const std::string& i_Key, const Stored& i_Value)
{
    if (i_Value.Int)
    {
        ASSERT_TRUE(Prefs::SetInt(i_Key, *i_Value.Int));
    }
    if (i_Value.Float)
    {
        ASSERT_TRUE(Prefs::SetFloat(i_Key, *i_Value.Float));
    }
    if (i_Value.String)
    {
        ASSERT_TRUE(Prefs::SetString(i_Key, *i_Value.String));
    }
}

// Exactly one typed read gives the value; the other two give their defaults.
void ExpectReads(const std::string& i_Key, const Stored& i_Value)
{
    SCOPED_TRACE("key '" + i_Key + "'");
    EXPECT_TRUE(Prefs::HasKey(i_Key));
    // For AsInt(5) the three reads must give 5, -7.5 and "default": a value is never converted to
    // the type that was asked for.
    EXPECT_EQ(Prefs::GetInt(i_Key, k_IntDefault), i_Value.Int.value_or(k_IntDefault));
    const float f = Prefs::GetFloat(i_Key, k_FloatDefault);
    const float expected = i_Value.Float.value_or(k_FloatDefault);
    // Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(f), std::bit_cast<uint32_t>(expected)) << f << " vs " << expected;
    EXPECT_EQ(Prefs::GetString(i_Key, k_StringDefault), i_Value.String.value_or(k_StringDefault));
}

TEST_P(TypedStorage, EachTypeRoundTripsAndOtherTypesReadAsDefault)
{
    // "string digits" would show text being turned into a number, since "12" must not read as the
    // int 12. The text with a nul is built with an explicit length of 3; built from the bare
    // literal it would end after "a".
    const std::vector<std::pair<std::string, Stored>> cases = {
        {"int zero", AsInt(0)},
        {"int min", AsInt(INT_MIN)},
        {"int max", AsInt(INT_MAX)},
        {"bool true", AsInt(1)},
        {"float", AsFloat(1.1f)},
        {"float negative zero", AsFloat(-0.0f)},
        {"float max", AsFloat(FLT_MAX)},
        {"float denormal", AsFloat(std::numeric_limits<float>::denorm_min())},
        {"float infinity", AsFloat(-std::numeric_limits<float>::infinity())},
        {"string", AsString("hello")},
        {"string empty", AsString("")},
        {"string digits", AsString("12")},
        {"string unicode", AsString("Réglages ✓ 设置")},
        {"string with nul", AsString(std::string("a\0b", 3))},
        {"string long", AsString(std::string(100000, 'x'))},
    };
    // All values are stored before the first is read, so a set that disturbed another key would
    // show up too.
    for (const auto& [key, value] : cases)
        Store(key, value);
    Reopen();
    for (const auto& [key, value] : cases)
        ExpectReads(key, value);
}

TEST_P(TypedStorage, MissingKeyReadsAsDefault)
{
    EXPECT_FALSE(Prefs::HasKey("GameLaunchCount"));
    EXPECT_EQ(Prefs::GetInt("GameLaunchCount", 3), 3);
    EXPECT_EQ(Prefs::GetFloat("GameLaunchCount", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("GameLaunchCount", "none"), "none");
    // Without a default argument a missing string reads as empty, so HasKey is what tells it from
    // a stored empty text.
    EXPECT_EQ(Prefs::GetString("GameLaunchCount"), "");
}

// The number 5 is stored in turn as int, text and float under one key, so a leftover of the old
// type would still answer its own typed read. The reopen checks the replacement in the file as
// well.
TEST_P(TypedStorage, ASetReplacesValueAndType)
{
    Store("k", AsInt(5));
    Store("k", AsString("five"));
    ExpectReads("k", AsString("five"));
    Store("k", AsFloat(5.0f));
    Reopen();
    ExpectReads("k", AsFloat(5.0f));
    Store("k", AsInt(6));
    ExpectReads("k", AsInt(6));
}

// A default string_view has no data pointer at all; it must still mean the empty text.
TEST_P(TypedStorage, EmptyViewsAreEmptyTexts)
{
    ASSERT_TRUE(Prefs::SetString("empty", std::string_view{}));
    // The empty text is a usable key, and a view without data must reach the same entry as the
    // std::string "" used below.
    ASSERT_TRUE(Prefs::SetInt(std::string_view{}, 5));
    Reopen();
    ExpectReads("empty", AsString(""));
    ExpectReads("", AsInt(5));
    EXPECT_EQ(Prefs::GetInt(std::string_view{}, 0), 5);
}

// A refused set returns false, logs one warning and changes nothing: the old 2.0 stays and "fresh"
// is not created.
TEST_P(TypedStorage, NaNIsRefusedAndKeepsThePreviousValue)
{
    Store("k", AsFloat(2.0f));
    {
        StoreTest::LogCapture log;
        EXPECT_FALSE(Prefs::SetFloat("k", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_FALSE(Prefs::SetFloat("fresh", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_EQ(log.Lines(spdlog::level::warn).size(), 2u);
    }
    Reopen();
    ExpectReads("k", AsFloat(2.0f));
    EXPECT_FALSE(Prefs::HasKey("fresh"));
}

TEST_P(TypedStorage, DeleteOneKeyAndDeleteAll)
{
    Store("a", AsInt(1));
    Store("b", AsString("2"));
    Store("c", AsFloat(3.0f));

    EXPECT_TRUE(Prefs::DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(Prefs::DeleteKey("never stored"));
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    ExpectReads("b", AsString("2"));
    ExpectReads("c", AsFloat(3.0f));

    EXPECT_TRUE(Prefs::DeleteAll());
    Reopen();
    for (const char* key : {"a", "b", "c"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;

    // Still usable afterwards.
    Store("a", AsInt(4));
    ExpectReads("a", AsInt(4));
}

// Each key stores its own index, so two keys treated as one would give a wrong number: if case
// were ignored, "Key" (7) would read back as 8, the value written last.
TEST_P(TypedStorage, OddKeysAreDistinctAndVerbatim)
{
    const std::vector<std::string> keys = {
        "",
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "%_*?[]",
        "with space\nand newline\t",
        "ключ 🔑",
        "Key",
        "key",
        "key ",
        std::string(5000, 'k'),
        "IsUnlocked" + std::string("SKIN_01"),
    };
    for (size_t i = 0; i < keys.size(); ++i)
        Store(keys[i], AsInt(static_cast<int>(i)));
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i)
        ExpectReads(keys[i], AsInt(static_cast<int>(i)));
    EXPECT_FALSE(Prefs::HasKey("KEY"));

    if (GetParam() == eBackend::FileStore)
    {
        m_Store.Close();
        RawDb raw(m_Dir / KeyValueStore::k_FileName);
        std::vector<std::string> stored = raw.Column("SELECT key FROM prefs");
        std::vector<std::string> expected = keys;
        // Both sides are sorted because a SELECT without ORDER BY promises no row order.
        std::sort(stored.begin(), stored.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected);
        // A count of 1 shows that the key containing DROP TABLE was stored as plain text and not
        // run as SQL.
        EXPECT_EQ(raw.Column("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'"),
                  std::vector<std::string>{"1"});
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TypedStorage,
                         ::testing::Values(eBackend::UnboundMap, eBackend::MemoryStore, eBackend::FileStore),
                         BackendName);

// What lands in the file, and when.
class FileStore : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Store.Open(m_Dir.Path())) << m_Store.LastError(); }

    // Gives 0 both for an empty log and for one that is not there, since the error_code overload
    // reports a missing file without throwing.
    uintmax_t WalSize() const
    {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(m_Dir / "prefs.db-wal", error);
        return error ? 0 : size;
    }

    TempDir m_Dir;
    KeyValueStore m_Store;
};

// The CREATE statement is compared letter for letter, so even a change of spacing in the store's
// SQL fails here. The value column has no declared type, so SQLite keeps each value in the storage
// class it was bound with, as the typeof check shows.
TEST_F(FileStore, CreatesTheExactTableInWalMode)
{
    EXPECT_EQ(m_Store.FilePath(), m_Dir / "prefs.db");
    m_Store.SetInt("i", 1);
    m_Store.SetFloat("f", 0.5f);
    m_Store.SetString("s", "x");
    m_Store.Close();
    RawDb raw(m_Dir / "prefs.db");
    // WAL mode is recorded in the database file, so a fresh connection reports it too.
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(
        raw.Column("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
        std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                                 "('int','float','string')), value NOT NULL)"});
    EXPECT_EQ(raw.Column("SELECT type || ':' || typeof(value) || ':' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"float:real:0.5", "int:integer:1", "string:text:x"}));
}

TEST_F(FileStore, CreatesMissingDataFolders)
{
    m_Store.Close();
    const auto nested = m_Dir / "a" / "b" / "still-standing";
    ASSERT_TRUE(m_Store.Open(nested)) << m_Store.LastError();
    EXPECT_TRUE(m_Store.SetInt("k", 1));
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
}

// What the main file holds on its own, without its log: a copy of it opened elsewhere.
std::optional<int> IntInMainFileOnly(const std::filesystem::path& i_Dir, const std::string& i_Key)
{
    // Returning nullopt separates a key that is absent from the main file from any int it could
    // hold.
    TempDir copyDir;
    StoreTest::WriteBytes(copyDir / "prefs.db", StoreTest::ReadBytes(i_Dir / "prefs.db"));
    KeyValueStore copy;
    EXPECT_TRUE(copy.Open(copyDir.Path())) << copy.LastError();
    if (!copy.HasKey(i_Key))
        return std::nullopt;
    return copy.GetInt(i_Key);
}

TEST_F(FileStore, SetsGrowTheLogOnlyUntilACheckpoint)
{
    // Well past SQLite's default automatic checkpoint of 1000 pages: none may happen inside a set.
    for (int i = 0; i < 1200; ++i)
        ASSERT_TRUE(m_Store.SetInt("k", i));
    // Each set appends at least one frame, a 24-byte header and a page. With 4096-byte pages, 1200
    // sets need at least 1200 * 4120 = 4,944,000 bytes, above the bound of 4,096,000.
    EXPECT_GT(WalSize(), 1000u * 4096u);
    // The key is still missing from the main file, so no set has moved log content there.
    EXPECT_EQ(IntInMainFileOnly(m_Dir.Path(), "k"), std::nullopt);

    ASSERT_TRUE(m_Store.Checkpoint());
    // Started afresh, holding at most the frame that restarts it.
    EXPECT_LE(WalSize(), 32u + 24u + 4096u);
    EXPECT_EQ(m_Store.GetInt("k"), 1199);
    // After the checkpoint the main file alone holds the last value, 1199.
    EXPECT_EQ(IntInMainFileOnly(m_Dir.Path(), "k"), 1199);
}

TEST_F(FileStore, CloseFoldsTheLogIntoTheFile)
{
    m_Store.SetInt("k", 42);
    m_Store.Close();
    EXPECT_FALSE(m_Store.IsOpen());
    EXPECT_EQ(WalSize(), 0u);
    EXPECT_EQ(IntInMainFileOnly(m_Dir.Path(), "k"), 42);
}

// The lock works between two stores in one process as well. After a failed Open the second object
// can be used again, and it succeeds once the first store has closed.
TEST_F(FileStore, ASecondStoreOnTheSameFolderIsRefused)
{
    m_Store.SetInt("k", 1);
    KeyValueStore second;
    EXPECT_FALSE(second.Open(m_Dir.Path()));
    EXPECT_NE(second.LastError().find("in use by another running copy"), std::string::npos)
        << second.LastError();
    // The first one is untouched and nothing was moved aside.
    EXPECT_TRUE(m_Store.SetInt("k", 2));
    EXPECT_EQ(m_Store.GetInt("k"), 2);
    m_Store.Close();
    // Once closed, the store leaves a single file: no log, no index and no copy set aside.
    EXPECT_EQ(StoreTest::ListNames(m_Dir.Path()), std::vector<std::string>{"prefs.db"});
    ASSERT_TRUE(second.Open(m_Dir.Path())) << second.LastError();
    EXPECT_EQ(second.GetInt("k"), 2);
}

// Covers a path that is itself a file and a path below a file, where no folder can be created. The
// error must name the path that was asked for.
TEST(KeyValueStoreErrors, DataFolderThatCannotBeCreatedIsReported)
{
    TempDir dir;
    StoreTest::WriteBytes(dir / "file", "not a folder");
    KeyValueStore store;
    for (const auto& path : {dir / "file", dir / "file" / "sub"})
    {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_NE(store.LastError().find(path.string()), std::string::npos) << store.LastError();
    }
    EXPECT_EQ(StoreTest::ListNames(dir.Path()), std::vector<std::string>{"file"});
}

// A folder named prefs.db is a wrong path, not a damaged store, so it has to stay where it is.
TEST(KeyValueStoreErrors, StoreFileThatIsAFolderIsReportedNotMovedAside)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "prefs.db");
    KeyValueStore store;
    EXPECT_FALSE(store.Open(dir.Path()));
    EXPECT_NE(store.LastError().find("prefs.db"), std::string::npos) << store.LastError();
    EXPECT_EQ(StoreTest::ListNames(dir.Path()), std::vector<std::string>{"prefs.db"});
}

// Opening an open store switches it over: keys of the first folder are not visible in the second
// or in memory, and the first folder still has its value although the test never calls Close.
TEST(KeyValueStoreErrors, ReopeningAnotherFolderClosesTheFirst)
{
    TempDir first;
    TempDir second;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(first.Path()));
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Open(second.Path()));
    EXPECT_FALSE(store.HasKey("k"));
    ASSERT_TRUE(store.OpenInMemory());
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_FALSE(store.HasKey("k"));
    ASSERT_TRUE(store.Open(first.Path()));
    EXPECT_EQ(store.GetInt("k"), 1);
}
} // namespace
