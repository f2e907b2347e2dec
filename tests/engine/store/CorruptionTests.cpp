#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"

#include <ctime>
#include <functional>
#include <regex>

using Engine::KeyValueStore;
using StoreTest::LogCapture;
using StoreTest::RawDb;
using StoreTest::TempDir;

namespace
{
// A real store with enough rows to span several pages, closed so that everything is in the main file.
void MakeRealStore(const std::filesystem::path& i_Dir)
{
    KeyValueStore store;
    ASSERT_TRUE(store.Open(i_Dir)) << store.LastError();
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(40, 'v'));
}

struct CorruptCase
{
    const char* Name;
    std::function<void(const std::filesystem::path& i_Dir)> Make;
};

const CorruptCase k_CorruptCases[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& i_Dir)
     {
         std::string bytes;
         for (int i = 0; i < 9000; ++i)
             bytes += static_cast<char>((i * 131 + 7) % 251);
         StoreTest::WriteBytes(i_Dir / "prefs.db", bytes);
     }},
    {"PlainText", [](const std::filesystem::path& i_Dir)
     { StoreTest::WriteBytes(i_Dir / "prefs.db", "GameLaunchCount=3\nCoin=120\n"); }},
    {"TruncatedToHalf",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         const auto size = std::filesystem::file_size(i_Dir / "prefs.db");
         ASSERT_GT(size, 4u * 4096u);
         std::filesystem::resize_file(i_Dir / "prefs.db", size / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         std::filesystem::resize_file(i_Dir / "prefs.db", 60);
     }},
    {"DamagedPage",
     [](const std::filesystem::path& i_Dir)
     {
         MakeRealStore(i_Dir);
         std::string bytes = StoreTest::ReadBytes(i_Dir / "prefs.db");
         for (size_t i = 4096 + 100; i < 2 * 4096; ++i)
             bytes[i] = static_cast<char>(0xA5);
         StoreTest::WriteBytes(i_Dir / "prefs.db", bytes);
     }},
    {"PrefsTableOfAnotherShape",
     [](const std::filesystem::path& i_Dir)
     {
         RawDb raw(i_Dir / "prefs.db");
         raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'01')");
     }},
    {"PrefsKeyNotUnique",
     [](const std::filesystem::path& i_Dir)
     {
         RawDb raw(i_Dir / "prefs.db");
         raw.Exec("CREATE TABLE prefs(key TEXT, type TEXT, value)");
     }},
    {"PrefsIsAView",
     [](const std::filesystem::path& i_Dir)
     {
         RawDb raw(i_Dir / "prefs.db");
         raw.Exec("CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS type, 1 AS value");
     }},
};

class CorruptFile : public ::testing::TestWithParam<CorruptCase>
{
};

TEST_P(CorruptFile, IsMovedAsideWithOneWarningAndAFreshStoreStarts)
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
    ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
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
    // Compared by flag: printing a mismatch of kilobytes of binary helps nobody.
    EXPECT_TRUE(StoreTest::ReadBytes(dir / aside[0]) == original) << "the copy differs from the file found";
    EXPECT_EQ(StoreTest::ReadBytes(dir / (aside[0] + "-wal")), "stale log");
    EXPECT_NE(StoreTest::ReadBytes(dir / "prefs.db-shm"), "stale index");

    const auto warnings = log.Lines(spdlog::level::warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].Text.find((dir / "prefs.db").string()), std::string::npos) << warnings[0].Text;
    EXPECT_NE(warnings[0].Text.find(aside[0]), std::string::npos) << warnings[0].Text;
    EXPECT_TRUE(log.Lines(spdlog::level::err).empty());

    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_TRUE(store.SetInt("GameLaunchCount", 1));
    store.Close();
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
        {"database with other tables",
         [](const std::filesystem::path& i_Dir)
         {
             RawDb raw(i_Dir / "prefs.db");
             raw.Exec("CREATE TABLE other(x); INSERT INTO other VALUES(42)");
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

// A table made by hand without the type check: rows the store would never write read as defaults.
TEST(UsableFile, RowsOfAnUnexpectedTypeOrShapeReadAsDefault)
{
    TempDir dir;
    {
        RawDb raw(dir / "prefs.db");
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                 "INSERT INTO prefs VALUES('bool', 'bool', 1), ('int as text', 'int', '12'),"
                 "('int too big', 'int', 4294967296), ('int as real', 'int', 3.0),"
                 "('float too big', 'float', 1e300), ('float as text', 'float', '0.5'),"
                 "('float as int', 'float', 2), ('string as blob', 'string', x'414243'),"
                 "('string as int', 'string', 7), ('null type', NULL, 1), ('null value', 'int', NULL),"
                 "('good', 'int', 5)");
    }
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
    for (const char* key :
         {"bool", "int as text", "int too big", "int as real", "float too big", "float as text",
          "float as int", "string as blob", "string as int", "null type", "null value"})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.GetInt(key, -1), -1);
        EXPECT_EQ(store.GetFloat(key, -1.0f), -1.0f);
        EXPECT_EQ(store.GetString(key, "d"), "d");
    }
    EXPECT_EQ(store.GetInt("good"), 5);
    // Such a row is overwritten by a set like any other.
    EXPECT_TRUE(store.SetString("bool", "now text"));
    EXPECT_EQ(store.GetString("bool"), "now text");
    EXPECT_TRUE(log.Lines(spdlog::level::warn).empty());
}
} // namespace
