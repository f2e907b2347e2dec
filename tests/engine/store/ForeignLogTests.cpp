#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"

#include <functional>

#include <gtest/gtest.h>

using Engine::KeyValueStore;
using StoreTest::LogCapture;
using StoreTest::RawDb;
using StoreTest::TempDir;

namespace
{
constexpr int k_OurKeys = 300;

// Another database, left as a killed program leaves it: its last sets only in its log.
struct ForeignLogCase
{
    const char* Name;
    std::function<void(RawDb& io_Raw)> Make;
    // Whether the file with this log passes a quick check: the case that used to slip through.
    bool PassesQuickCheck;
};

const ForeignLogCase k_ForeignLogs[] = {
    {"AnotherStoresLog",
     [](RawDb& io_Raw)
     {
         // Keys of the same length, so that its pages line up with ours page for page.
         io_Raw.Exec(StoreTest::k_StoreTable);
         io_Raw.Exec("PRAGMA journal_mode = WAL");
         std::string sql = "BEGIN;";
         for (int i = 0; i < k_OurKeys; ++i)
             sql += "INSERT INTO prefs VALUES('oth" + std::to_string(i) + "', 'string', '" +
                    StoreTest::ValueOf(i) + "');";
         io_Raw.Exec(sql + "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)");
         io_Raw.KeepLogOnClose();
         io_Raw.Exec("UPDATE prefs SET value = 'changed' WHERE rowid IN (1, 2)");
     },
     true},
    {"AnotherDatabasesLog",
     [](RawDb& io_Raw)
     {
         io_Raw.Exec("PRAGMA journal_mode = WAL; CREATE TABLE t(x); PRAGMA wal_checkpoint(TRUNCATE)");
         io_Raw.KeepLogOnClose();
         for (int i = 0; i < 20; ++i)
             io_Raw.Exec("INSERT INTO t VALUES('" + std::string(100, 'x') + "')");
     },
     false},
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const ForeignLogCase& i_Case, std::ostream* o_Stream)
{
    *o_Stream << i_Case.Name;
}

class ForeignLog : public ::testing::TestWithParam<ForeignLogCase>
{
};

std::string FirstRow(const std::filesystem::path& i_Dir, const std::string& i_Sql)
{
    return RawDb(i_Dir / "prefs.db").FirstOrError(i_Sql);
}

TEST_P(ForeignLog, BesideAStoreIsSetAsideWithItAndTheStoresKeysSurvive)
{
    TempDir dir;
    TempDir otherDir;
    StoreTest::WriteStore(dir.Path(), k_OurKeys);
    {
        RawDb other(otherDir / "other.db");
        GetParam().Make(other);
    }
    ASSERT_GT(std::filesystem::file_size(otherDir / "other.db-wal"), 0u);
    std::filesystem::copy_file(otherDir / "other.db-wal", dir / "prefs.db-wal");

    {
        // The fixture is the one that fooled the store: look at a copy, so that the original log stays.
        TempDir look;
        std::filesystem::copy_file(dir / "prefs.db", look / "prefs.db");
        std::filesystem::copy_file(dir / "prefs.db-wal", look / "prefs.db-wal");
        EXPECT_EQ(FirstRow(look.Path(), "PRAGMA quick_check") == "ok", GetParam().PassesQuickCheck);
        EXPECT_NE(FirstRow(look.Path(), "PRAGMA integrity_check"), "ok");
    }

    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
    const auto aside = StoreTest::AsideCopies(dir.Path());
    ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(StoreTest::ListNames(dir.Path()));
    EXPECT_TRUE(std::filesystem::exists(dir / (aside[0] + "-wal")));
    const auto warnings = log.Lines(spdlog::level::warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].Text.find((dir / aside[0]).string()), std::string::npos) << warnings[0].Text;

    for (int i = 0; i < k_OurKeys; ++i)
        ASSERT_EQ(store.GetString(StoreTest::KeyOf(i), "lost"), StoreTest::ValueOf(i)) << StoreTest::KeyOf(i);
    EXPECT_FALSE(store.HasKey("oth0"));
    EXPECT_FALSE(store.HasKey("oth1"));
    EXPECT_TRUE(store.SetInt("GameLaunchCount", 7));
    store.Close();

    EXPECT_EQ(FirstRow(dir.Path(), "PRAGMA integrity_check"), "ok");
    ASSERT_TRUE(store.Open(dir.Path())) << store.LastError();
    EXPECT_EQ(log.Lines(spdlog::level::warn).size(), 1u) << "the next launch found the file sound";
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 7);
    EXPECT_EQ(store.GetString(StoreTest::KeyOf(k_OurKeys - 1)), StoreTest::ValueOf(k_OurKeys - 1));
    EXPECT_EQ(StoreTest::AsideCopies(dir.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Logs, ForeignLog, ::testing::ValuesIn(k_ForeignLogs),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });
} // namespace
