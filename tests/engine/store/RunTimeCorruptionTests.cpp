#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

using Engine::KeyValueStore;
using StoreTest::LogCapture;
using StoreTest::RawDb;
using StoreTest::TempDir;

namespace
{
// Corruption that appears while the store is open (a failing disk, another program writing into the
// file). The store is larger than SQLite's page cache, so that the damaged pages are read again from
// the file rather than served from memory.
class CorruptionAtRunTime : public ::testing::Test
{
protected:
    static constexpr int k_Keys = 3000;
    static constexpr size_t k_ValueSize = 1000;

    void SetUp() override
    {
        StoreTest::WriteStore(m_Dir.Path(), k_Keys, k_ValueSize);
        ASSERT_TRUE(m_Store.Open(m_Dir.Path())) << m_Store.LastError();
    }

    // Overwrites a run of pages near the start of the file, where the first keys live.
    void DamageWhileOpen()
    {
        std::fstream file(m_Dir / "prefs.db", std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(file.good());
        const std::string garbage(10 * 4096, static_cast<char>(0xA5));
        file.seekp(20 * 4096);
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        ASSERT_TRUE(file.good());
    }

    static std::string NewValue(int i_Index) { return "new " + std::to_string(i_Index); }

    // The store has set the bad file aside once, said where, and the next launch finds a sound file.
    void ExpectSetAsideOnceAndSound(const LogCapture& i_Log)
    {
        const auto aside = StoreTest::AsideCopies(m_Dir.Path());
        ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(StoreTest::ListNames(m_Dir.Path()));
        bool named = false;
        for (const auto& line : i_Log.Lines(spdlog::level::warn))
            named = named || line.Text.find((m_Dir / aside[0]).string()) != std::string::npos;
        EXPECT_TRUE(named) << "no warning says where the file went";

        m_Store.Close();
        EXPECT_EQ(RawDb(m_Dir / "prefs.db").Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        const size_t warnings = i_Log.Lines(spdlog::level::warn).size();
        ASSERT_TRUE(m_Store.Open(m_Dir.Path())) << m_Store.LastError();
        EXPECT_EQ(i_Log.Lines(spdlog::level::warn).size(), warnings);
        EXPECT_EQ(StoreTest::AsideCopies(m_Dir.Path()).size(), 1u);
    }

    TempDir m_Dir;
    KeyValueStore m_Store;
};

TEST_F(CorruptionAtRunTime, ReadsKeepWhatCanBeReadAndGoOnInASoundStore)
{
    DamageWhileOpen();
    LogCapture log;
    int right = 0;
    for (int i = 0; i < k_Keys; ++i)
    {
        const std::string value = m_Store.GetString(StoreTest::KeyOf(i), "lost");
        if (value == StoreTest::ValueOf(i, k_ValueSize))
            ++right;
        else
            ASSERT_EQ(value, "lost") << StoreTest::KeyOf(i) << " read as something it never held";
    }
    // Ten damaged pages hold a few dozen rows at most.
    EXPECT_GE(right, k_Keys - 60);
    EXPECT_TRUE(m_Store.SetString("after", "x"));
    ExpectSetAsideOnceAndSound(log);

    EXPECT_EQ(m_Store.GetString("after"), "x");
    int kept = 0;
    for (int i = 0; i < k_Keys; ++i)
        kept += m_Store.GetString(StoreTest::KeyOf(i)) == StoreTest::ValueOf(i, k_ValueSize) ? 1 : 0;
    EXPECT_EQ(kept, right);
}

TEST_F(CorruptionAtRunTime, AWriteThatMeetsCorruptionIsMadeInTheFreshStore)
{
    DamageWhileOpen();
    LogCapture log;
    for (int i = 0; i < k_Keys; ++i)
        ASSERT_TRUE(m_Store.SetString(StoreTest::KeyOf(i), NewValue(i))) << StoreTest::KeyOf(i);
    ExpectSetAsideOnceAndSound(log);
    for (int i = 0; i < k_Keys; ++i)
        ASSERT_EQ(m_Store.GetString(StoreTest::KeyOf(i)), NewValue(i)) << StoreTest::KeyOf(i);
}
// Deletes read the pages they change, so they meet the damage too; what they asked for still holds.
TEST_F(CorruptionAtRunTime, DeletingKeysThatMeetCorruptionIsDoneInTheFreshStore)
{
    DamageWhileOpen();
    LogCapture log;
    for (int i = 0; i < k_Keys; ++i)
        ASSERT_TRUE(m_Store.DeleteKey(StoreTest::KeyOf(i))) << StoreTest::KeyOf(i);
    ExpectSetAsideOnceAndSound(log);
    for (int i = 0; i < k_Keys; ++i)
        ASSERT_FALSE(m_Store.HasKey(StoreTest::KeyOf(i))) << StoreTest::KeyOf(i);
}

TEST_F(CorruptionAtRunTime, DeletingEverythingThatMeetsCorruptionIsDoneInTheFreshStore)
{
    DamageWhileOpen();
    LogCapture log;
    EXPECT_TRUE(m_Store.DeleteAll());
    ExpectSetAsideOnceAndSound(log);
    m_Store.Close();
    EXPECT_EQ(RawDb(m_Dir / "prefs.db").Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
}
} // namespace
