/*
 * Checks where Prefs sends its calls: to an in-process map while nothing is bound, and to the
 * bound KeyValueStore otherwise. Binding is process-wide, so the fixture resets it before and
 * after each test.
 */
#include "StoreTestSupport.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

using Engine::KeyValueStore;
using Engine::Prefs;

namespace
{
class PrefsBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store is opened but left unbound, so a test decides for itself when to call Bind.
        Prefs::Unbind();
        Prefs::DeleteAll();
        ASSERT_TRUE(m_Store.Open(m_Dir.Path())) << m_Store.LastError();
    }
    void TearDown() override
    {
        Prefs::Unbind();
        Prefs::DeleteAll();
    }

    StoreTest::TempDir m_Dir;
    KeyValueStore m_Store;
};

TEST_F(PrefsBinding, WithoutAStoreNothingTouchesTheDisk)
{
    EXPECT_EQ(Prefs::BoundStore(), nullptr);
    EXPECT_TRUE(Prefs::SetInt("GameLaunchCount", 1));
    // With no store bound there is nothing to fold, and Checkpoint still reports success.
    EXPECT_TRUE(Prefs::Checkpoint());
    EXPECT_EQ(Prefs::GetInt("GameLaunchCount", 0), 1);
    EXPECT_FALSE(m_Store.HasKey("GameLaunchCount"));
}

TEST_F(PrefsBinding, BoundCallsReachTheStore)
{
    Prefs::Bind(&m_Store);
    EXPECT_EQ(Prefs::BoundStore(), &m_Store);
    Prefs::SetInt("GameLaunchCount", 2);
    Prefs::SetFloat("Volume", 0.25f);
    Prefs::SetString("ConfigVersion", "0.2");
    EXPECT_EQ(m_Store.GetInt("GameLaunchCount"), 2);
    EXPECT_EQ(m_Store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(m_Store.GetString("ConfigVersion"), "0.2");

    // Written behind the facade's back: the read through Prefs must still see it, so Prefs can't
    // be answering from a copy of its own.
    m_Store.SetInt("IsGDPRConsentGiven", 1);
    EXPECT_EQ(Prefs::GetInt("IsGDPRConsentGiven", 0), 1);
    EXPECT_TRUE(Prefs::DeleteKey("GameLaunchCount"));
    EXPECT_FALSE(m_Store.HasKey("GameLaunchCount"));
    EXPECT_TRUE(Prefs::Checkpoint());
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(m_Store.HasKey("Volume"));
}

TEST_F(PrefsBinding, TheInProcessMapAndABoundStoreStaySeparate)
{
    Prefs::SetString("who", "map");
    Prefs::Bind(&m_Store);
    EXPECT_FALSE(Prefs::HasKey("who"));
    Prefs::SetString("who", "store");
    // Empties the bound store alone; the map's "who" must still be there after Unbind.
    Prefs::DeleteAll();
    Prefs::SetInt("only in store", 1);

    Prefs::Unbind();
    EXPECT_EQ(Prefs::BoundStore(), nullptr);
    EXPECT_EQ(Prefs::GetString("who"), "map");
    EXPECT_FALSE(Prefs::HasKey("only in store"));

    // Binding null has the same effect as Unbind.
    Prefs::Bind(nullptr);
    EXPECT_EQ(Prefs::BoundStore(), nullptr);
    Prefs::Bind(&m_Store);
    EXPECT_EQ(Prefs::GetInt("only in store"), 1);
    EXPECT_FALSE(Prefs::HasKey("who"));
}
} // namespace
