/*
 * Exercises coin amounts from storage up to the HUD. Wallet runs without a scene and records both
 * change events, so its tests can compare the stored balance with what listeners were told.
 * HudCounter uses the scene's own counter: a test sets an amount through CollectableStorage, then
 * reads the counter's text and the pooled icons in flight. HUD.IsUseCollectables decides which
 * preference key holds the coins and which event reports them, so tests that go through
 * CoinsAmount set it first.
 */
#include "GameWorld.h"
#include "RaiseCheck.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/BigNumberFormat.h"
#include "game/economy/collectables/CoinUpdater.h"
#include "game/economy/collectables/CollectableManager.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/collectables/CollectableUpdater.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

using namespace KestruneSDKSlim;
using namespace KestruneSDKSlim::Collectable;

namespace
{
constexpr int k_IntMax = std::numeric_limits<int>::max();

// Breaks the build if the object handed to subscribers can be raised with these arguments, which
// would let outside code announce a change that never happened.
static_assert(
    !Raisable<decltype(CollectableStorage::OnCollectableAmountChanged()), eCollectableType, int, int>);
static_assert(!Raisable<decltype(CollectableStorage::OnCoinsAmountChanged()), int>);

// The store and the shipped configuration, no scene: the amounts and their events only.
struct Wallet : ::testing::Test, GameWorld
{
    Wallet() : GameWorld(false)
    {
        // The callbacks capture this while the events are reached through static accessors, so the
        // tokens are kept for the destructor. Without that unsubscribing, a later change could
        // call into a fixture that no longer exists.
        m_Collectable = CollectableStorage::OnCollectableAmountChanged().Subscribe(
            [this](eCollectableType, int i_Earned, int i_Result) {
                Changes.push_back({i_Earned, i_Result});
            });
        m_Coins = CollectableStorage::OnCoinsAmountChanged().Subscribe([this](int i_Value)
                                                                       { CoinEvents.push_back(i_Value); });
    }
    ~Wallet()
    {
        CollectableStorage::OnCollectableAmountChanged().Unsubscribe(m_Collectable);
        CollectableStorage::OnCoinsAmountChanged().Unsubscribe(m_Coins);
    }

    HUDVariablesEditor& Hud() { return GameConfig::Instance()->HUD; }

    std::vector<std::pair<int, int>> Changes; // earned, result
    std::vector<int> CoinEvents;

private:
    Engine::EventToken m_Collectable;
    Engine::EventToken m_Coins;
};
} // namespace

TEST(BigNumbers, AbbreviatesAsTheTableSays)
{
    // Amounts below 10'000, negative ones included, stay plain. From there two decimals are kept,
    // and one from 100 units up, with trailing zeros dropped: 10'005 is 10.005k and rounds up to
    // 10.01k, while 100'050 becomes 100.1k. The unit is picked before rounding, so 999'999 gives
    // 1000k, not 1M.
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0"},
        {9'999, "9999"},
        {10'000, "10k"},
        {15'500, "15.5k"},
        {10'005, "10.01k"},
        {99'999, "100k"},
        {100'000, "100k"},
        {123'456, "123.5k"},
        {100'050, "100.1k"},
        {999'999, "1000k"},
        {1'000'000, "1M"},
        {1'234'567, "1.23M"},
        {1'005'000, "1.01M"},
        {99'999'999, "100M"},
        {100'000'000, "100M"},
        {250'000'000, "250M"},
        {k_IntMax, "2147.5M"},
        {-50'000, "-50000"},
        {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& [amount, shown] : cases)
        EXPECT_EQ(hideBigNumber(amount), shown) << amount;
}

TEST_F(Wallet, CoinBalanceKeyFollowsIsUseCollectables)
{
    struct Case
    {
        bool IsUseCollectables;
        int InitialValue;
        const char* WrittenKey;
        const char* UntouchedKey;
    };
    for (const Case& c : {Case{true, 25, "Coin", CollectableStorage::k_CoinsAmountKey},
                          Case{false, 25, CollectableStorage::k_CoinsAmountKey, "Coin"}})
    {
        // Both keys must be gone before each mode, or the Coin key written by the first row would
        // fail the second row's HasKey check.
        Engine::Prefs::DeleteAll();
        Changes.clear();
        CoinEvents.clear();
        Hud().IsUseCollectables = c.IsUseCollectables;
        Hud().CollectableData[eCollectableType::Coin].InitialValue = c.InitialValue;
        // A fresh install: the collectable starts at its initial value, the stand-alone key at 0.
        EXPECT_EQ(CollectableStorage::CoinsAmount(), c.IsUseCollectables ? c.InitialValue : 0);

        ASSERT_TRUE(CollectableStorage::SetCoinsAmount(70));
        EXPECT_EQ(Engine::Prefs::GetInt(c.WrittenKey, -1), 70);
        EXPECT_FALSE(Engine::Prefs::HasKey(c.UntouchedKey));
        EXPECT_EQ(CollectableStorage::CoinsAmount(), 70);
        // Each mode tells only its own listeners.
        EXPECT_EQ(Changes.size(), c.IsUseCollectables ? 1u : 0u);
        EXPECT_EQ(CoinEvents, c.IsUseCollectables ? std::vector<int>{} : std::vector<int>{70});
    }
}

TEST_F(Wallet, BalanceNeverGoesNegativeNorOverflows)
{
    enum class eOp
    {
        Add,
        Subtract,
        Set
    };
    struct Case
    {
        const char* Name;
        int Start;
        eOp Op;
        int Amount;
        bool Accepted;
        int Balance;
    };
    // The saturating row starts 3 below the maximum and adds 10, so only 3 fit: the call succeeds
    // and the event reports 3 earned. A negative add is a spend and follows its limits, while a
    // negative subtract is refused, not turned into a gain.
    const std::vector<Case> cases{
        {"add", 10, eOp::Add, 5, true, 15},
        {"add saturates at the largest amount", k_IntMax - 3, eOp::Add, 10, true, k_IntMax},
        {"negative add spends", 10, eOp::Add, -4, true, 6},
        {"negative add beyond the balance is refused", 10, eOp::Add, -11, false, 10},
        {"spend all", 10, eOp::Subtract, 10, true, 0},
        {"spend more than held is refused", 10, eOp::Subtract, 11, false, 10},
        {"spend a negative amount is refused", 10, eOp::Subtract, -5, false, 10},
        {"set", 10, eOp::Set, 3, true, 3},
        {"set negative is refused", 10, eOp::Set, -1, false, 10},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(CollectableStorage::SetCollectable(eCollectableType::Coin, c.Start));
        // Setting the start amount raises an event of its own, which must not count towards the
        // operation under test.
        Changes.clear();
        bool accepted = false;
        switch (c.Op)
        {
        case eOp::Add:
            accepted = CollectableStorage::AddCollectable(eCollectableType::Coin, c.Amount);
            break;
        case eOp::Subtract:
            accepted = CollectableStorage::SubtractCollectable(eCollectableType::Coin, c.Amount);
            break;
        case eOp::Set:
            accepted = CollectableStorage::SetCollectable(eCollectableType::Coin, c.Amount);
            break;
        }
        EXPECT_EQ(accepted, c.Accepted) << c.Name;
        EXPECT_EQ(CollectableStorage::GetCollectable(eCollectableType::Coin), c.Balance) << c.Name;
        // A refusal changes nothing and tells nobody; a change tells what was earned.
        if (c.Accepted)
            EXPECT_EQ(Changes, (std::vector<std::pair<int, int>>{{c.Balance - c.Start, c.Balance}}))
                << c.Name;
        else
            EXPECT_TRUE(Changes.empty()) << c.Name;
    }
}

TEST_F(Wallet, StoredAmountsOutsideTheRangeReadClamped)
{
    Engine::Prefs::SetInt("Coin", -40);
    Engine::Prefs::SetInt(CollectableStorage::k_CoinsAmountKey, -7);
    EXPECT_EQ(CollectableStorage::GetCollectable(eCollectableType::Coin), 0);
    Hud().IsUseCollectables = false;
    EXPECT_EQ(CollectableStorage::CoinsAmount(), 0);
    // The sum builds on the clamped balance: 0 + 5 gives 5, where the stored -7 would have given
    // -2.
    EXPECT_TRUE(CollectableStorage::AddCoins(5));
    EXPECT_EQ(CollectableStorage::CoinsAmount(), 5);
}

TEST_F(Wallet, SettingTheSameAmountTellsAChangeOfZero)
{
    CollectableStorage::SetCollectable(eCollectableType::Coin, 12);
    Changes.clear();
    CollectableStorage::SetCollectable(eCollectableType::Coin, 12);
    // An accepted set raises the event even when nothing moved, with 0 earned and the unchanged
    // result.
    EXPECT_EQ(Changes, (std::vector<std::pair<int, int>>{{0, 12}}));
}

namespace
{
// The real scene's HUD counter.
struct HudCounter : ::testing::Test, GameWorld
{
    HudCounter()
    {
        Frames(1);
        // A fatal assertion cannot be used in a constructor, so each test checks Counter for null
        // itself.
        Counter = CollectableManager::Instance()->DefaultCollectableTarget(eCollectableType::Coin);
    }

    ReceiveAnimData& Receive()
    {
        return GameConfig::Instance()->HUD.AnimationData.ReceiveAnim[eCollectableReceiveAnimType::Default];
    }
    size_t IconsOut() { return PoolManager::Instance()->ActiveObjects[ePoolType::CollectableUI].size(); }
    std::string Shown() const { return Counter->m_CollectableText->GetText(); }

    CollectableUpdater* Counter = nullptr;
};
} // namespace

TEST_F(HudCounter, ShowsEveryChangeAndAnswersWithABurst)
{
    ASSERT_NE(Counter, nullptr);
    ReceiveAnimData& receive = Receive();
    // One icon stands for 10 coins, with at least one per burst and at most 15: a change of 5
    // gives 1, 50 gives 5, and 300 would give 30 but stops at 15.
    receive.IncreaseAnimMode.ItemCost = 10;
    receive.IncreaseAnimMode.MaxAmount = 15;
    // With no delay the whole burst is out as soon as the amount is set, so icons can be counted
    // without advancing time.
    receive.IncreaseAnimMode.DelayBetween = 0.0f;
    struct Case
    {
        ReceiveAnimData::eShowMode Mode;
        int From;
        int To;
        size_t Icons;
    };
    using Mode = ReceiveAnimData::eShowMode;
    const std::vector<Case> cases{
        {Mode::OnIncreaseAmount, 0, 5, 1},
        {Mode::OnIncreaseAmount, 0, 300, 15},
        {Mode::OnIncreaseAmount, 300, 250, 0},
        {Mode::OnDecreaseAmount, 0, 300, 0},
        {Mode::OnDecreaseAmount, 300, 250, 5},
        {Mode::Both, 300, 250, 5},
        {Mode::None, 0, 300, 0},
        {Mode::OnIncreaseAmount, 40, 40, 0},
    };
    receive.DecreaseAnimMode = receive.IncreaseAnimMode;
    for (const Case& c : cases)
    {
        // The mode is already in force when the start amount is set, so that step can burst too:
        // the fourth row first drops from 250 to 0 in OnDecreaseAmount. Those icons must return to
        // the pool before the real count.
        receive.ShowMode = c.Mode;
        CollectableStorage::SetCollectable(eCollectableType::Coin, c.From);
        Seconds(1.0f); // the last burst's icons are back
        ASSERT_EQ(IconsOut(), 0u);
        CollectableStorage::SetCollectable(eCollectableType::Coin, c.To);
        EXPECT_EQ(Shown(), std::to_string(c.To));
        EXPECT_EQ(IconsOut(), c.Icons) << static_cast<int>(c.Mode) << " " << c.From << " -> " << c.To;
    }
}

TEST_F(HudCounter, FormatsIntoItsAuthoredTextAndCatchesUpWhenEnabled)
{
    ASSERT_NE(Counter, nullptr);
    // The authored text serves as the pattern and has to outlive the first update: once x15.5k is
    // shown, no {0} is left on screen, yet the next amount still gets its x.
    Counter->m_CollectableText->SetText("x{0}");
    Counter->m_IsUseTextFormat = true;
    CollectableStorage::SetCollectable(eCollectableType::Coin, 15'500);
    EXPECT_EQ(Shown(), "x15.5k");
    Counter->m_IsHideBigNumbers = false;
    // Abbreviated, 15'501 would again read 15.5k, so the full digits prove that the flag is
    // obeyed.
    CollectableStorage::SetCollectable(eCollectableType::Coin, 15'501);
    EXPECT_EQ(Shown(), "x15501");

    Counter->SetEnabled(false);
    CollectableStorage::SetCollectable(eCollectableType::Coin, 42);
    EXPECT_EQ(Shown(), "x15501");
    // Enabling must read the current amount, as no new event arrives to bring the 42 that was
    // missed while disabled.
    Counter->SetEnabled(true);
    EXPECT_EQ(Shown(), "x42");
}

TEST_F(HudCounter, OlderCoinCounterHearsOnlyTheStandAloneKey)
{
    UI::CoinUpdater* coins = Counter->GetGameObject().GetComponent<UI::CoinUpdater>();
    ASSERT_NE(coins, nullptr);
    // The scene enables the family that matches the shipped configuration.
    EXPECT_EQ(coins->IsEnabled(), !GameConfig::Instance()->HUD.IsUseCollectables);
    Counter->SetEnabled(false);
    coins->SetEnabled(true);
    GameConfig::Instance()->HUD.IsUseCollectables = false;
    CollectableStorage::SetCoinsAmount(12'345);
    EXPECT_EQ(coins->m_CoinText->GetText(), "12345");
    // In collectables mode the older counter is not told, and shows the amount when enabled again.
    GameConfig::Instance()->HUD.IsUseCollectables = true;
    CollectableStorage::SetCoinsAmount(7);
    EXPECT_EQ(coins->m_CoinText->GetText(), "12345");
    // The refresh happens on enabling, so the counter is switched off first. The 7 sits under the
    // Coin key, so the refresh has to follow the current mode too.
    coins->SetEnabled(false);
    coins->SetEnabled(true);
    EXPECT_EQ(coins->m_CoinText->GetText(), "7");
}
