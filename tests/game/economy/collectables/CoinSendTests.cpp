/*
 * Checks how an earned amount becomes flying icons and then stored balance. A plan splits the
 * amount into whole shares, the sender launches one icon per share, each landing credits its
 * share, and the callback reports completion once. The fixture runs the real scene, records
 * credited changes and edits the live animation settings, so a test adjusts those first, then
 * sends, lets time run and compares credits, balance and completions. Further tests cover earn
 * messages, haptic ticks and senders placed on a panel.
 */
#include "GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/CoinSender.h"
#include "game/economy/collectables/CollectableEarnMessage.h"
#include "game/economy/collectables/CollectableManager.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/collectables/CollectableUpdater.h"
#include "game/economy/collectables/UniversalCollectableSender.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

using namespace KestruneSDKSlim;
using namespace KestruneSDKSlim::Collectable;

namespace
{
// Writes out every icon's share, so a whole plan can be compared with a list and summed.
std::vector<int> Values(const CollectableSenderBase::SendPlan& i_Plan)
{
    std::vector<int> values;
    for (int i = 0; i < i_Plan.Count; ++i)
        values.push_back(i_Plan.ValueOf(i));
    return values;
}

// Settings where the icon count follows from the amount: one icon per full i_ItemCost, at least
// one and at most i_MaxAmount.
BaseAnimData Derived(int i_ItemCost, int i_MaxAmount)
{
    BaseAnimData data;
    data.IsSpecificAmount = false;
    data.ItemCost = i_ItemCost;
    data.MaxAmount = i_MaxAmount;
    return data;
}

// Settings with a fixed icon count, whatever the amount. With fewer coins than icons the early
// shares are zero.
BaseAnimData Specific(int i_SendAmount)
{
    BaseAnimData data;
    data.IsSpecificAmount = true;
    data.SendAmount = i_SendAmount;
    return data;
}
} // namespace

TEST(SendPlan, SplitsTheAmountIntoSharesWithTheRemainderLast)
{
    struct Case
    {
        int Amount;
        BaseAnimData Data;
        std::vector<int> Icons;
    };
    // Each share is the amount divided by the icon count, rounded down, and the last icon takes
    // what is left. For 100 at a cost of 5 the count would be 20 but is capped at 15, so 14 icons
    // carry 6 (84 in all) and the last carries 16. For 2 at a cost of 3 the count would be 0, and
    // one icon carries both.
    const std::vector<Case> cases{
        {10, Derived(3, 15), {3, 3, 4}},
        {90, Specific(7), {12, 12, 12, 12, 12, 12, 18}},
        {0, Derived(3, 15), {0}},
        {2, Derived(3, 15), {2}},
        {100, Derived(5, 15), {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 16}},
        {3, Specific(4), {0, 0, 0, 3}},
        // Settings outside the loader's limits still launch at least one icon.
        {10, Derived(0, 15), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {10, Specific(0), {10}},
    };
    for (const Case& c : cases)
    {
        const auto plan = CollectableSenderBase::Plan(c.Amount, c.Data);
        EXPECT_EQ(Values(plan), c.Icons) << c.Amount;
        const std::vector<int> values = Values(plan);
        // Whatever the rounding, no coin may be lost or added by the split.
        EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0), c.Amount);
    }
}

namespace
{
// The real scene with the HUD's shared sender, and every credited change recorded.
struct CoinSend : ::testing::Test, GameWorld
{
    // A frame runs before the sender is read from the manager, so the scene has had its first
    // update. The subscription comes after that, so changes made during start-up are not recorded.
    CoinSend()
    {
        Frames(1);
        Sender = CollectableManager::Instance()->m_CollectableSender;
        m_Token = CollectableStorage::OnCollectableAmountChanged().Subscribe(
            [this](eCollectableType, int i_Earned, int) { Credits.push_back(i_Earned); });
    }
    // The handler holds this fixture's address and the event is reached statically. The destructor
    // body runs before the members and the GameWorld base are destroyed, so nothing credited
    // during their teardown can reach a dead Credits.
    ~CoinSend() { CollectableStorage::OnCollectableAmountChanged().Unsubscribe(m_Token); }

    // Returns the live config entry by reference, so a change made through it applies to the next
    // send.
    SendAnimData& Settings()
    {
        return GameConfig::Instance()->HUD.AnimationData.SendAnim[eCollectableSendAnimType::Default];
    }
    // Derived count of the burst flight.
    void UseDerivedBurst(int i_ItemCost, float i_DelayBetween)
    {
        // With the cap of 15, an amount of 100 at a cost of 5 gives 15 icons and 20 gives 4.
        Settings().AnimMode = SendAnimData::eAnimMode::Burst;
        Settings().BurstAnimMode.IsSpecificAmount = false;
        Settings().BurstAnimMode.ItemCost = i_ItemCost;
        Settings().BurstAnimMode.MaxAmount = 15;
        Settings().BurstAnimMode.DelayBetween = i_DelayBetween;
    }
    // Sends coins from a fixed point and counts completions. Returns the sender's own answer,
    // which is false for a refused amount.
    bool Send(int i_Amount)
    {
        return Sender->Send(eCollectableType::Coin, i_Amount, eCollectableSendAnimType::Default,
                            {540.0f, 900.0f}, [this] { ++Completions; });
    }
    int Balance() const { return CollectableStorage::GetCollectable(eCollectableType::Coin); }
    int Credited() const { return std::accumulate(Credits.begin(), Credits.end(), 0); }

    UniversalCollectableSender* Sender = nullptr;
    // The earned part of each change, in the order the changes were made.
    std::vector<int> Credits;
    int Completions = 0;

private:
    Engine::EventToken m_Token;
};
} // namespace

// Runs both flight modes over the same amount: 10 at a cost of 3 makes three icons, credited as 3,
// 3 and 4 on top of a starting balance of 5.
TEST_F(CoinSend, EachIconCreditsItsShareAsItLands)
{
    ASSERT_NE(Sender, nullptr);
    for (const SendAnimData::eAnimMode mode :
         {SendAnimData::eAnimMode::Burst, SendAnimData::eAnimMode::Linear})
    {
        CollectableStorage::SetCollectable(eCollectableType::Coin, 5);
        Credits.clear();
        Completions = 0;
        Settings().AnimMode = mode;
        // Assigning through the base pointer replaces only the BaseAnimData part and leaves each
        // mode's own fields as configured. The comma keeps the delay inside the loop body, after
        // the assignment that would overwrite it.
        for (BaseAnimData* data : {static_cast<BaseAnimData*>(&Settings().BurstAnimMode),
                                   static_cast<BaseAnimData*>(&Settings().LinearAnimMode)})
            *data = Derived(3, 15), data->DelayBetween = 0.1f;
        ASSERT_TRUE(Send(10));
        EXPECT_TRUE(Credits.empty()) << "nothing is paid before an icon lands";
        // The counter ticks up icon by icon, the last one carrying the remainder.
        Seconds(3.0f);
        EXPECT_EQ(Credits, (std::vector<int>{3, 3, 4}));
        EXPECT_EQ(Balance(), 15);
        EXPECT_EQ(Completions, 1);
        EXPECT_FALSE(Sender->IsSending());
        // No active object left means every icon went back to the pool.
        EXPECT_EQ(PoolManager::Instance()->ActiveObjects[ePoolType::CollectableUI].size(), 0u);
    }
}

// Zero still makes a plan of one icon worth nothing, so the flight and its callback happen as
// usual. Only a negative amount is refused.
TEST_F(CoinSend, ZeroAmountFliesOneIconAndCompletesOnce)
{
    UseDerivedBurst(3, 0.0f);
    ASSERT_TRUE(Send(0));
    Seconds(3.0f);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(Balance(), 0);
    EXPECT_FALSE(Send(-5)) << "a negative amount is not a payment";
}

// A send cut short must still pay in full. The coins not yet landed are credited at once, within
// the reset or disable call itself, and the completion callback is dropped.
TEST_F(CoinSend, TearingTheSenderDownMidFlightPaysTheRestOnce)
{
    enum class eTeardown
    {
        GameReset,
        SenderDisabled,
    };
    for (const eTeardown teardown : {eTeardown::GameReset, eTeardown::SenderDisabled})
    {
        CollectableStorage::SetCollectable(eCollectableType::Coin, 0);
        Credits.clear();
        Completions = 0;
        UseDerivedBurst(5, 0.1f);
        // Makes 15 icons, 14 worth 6 and the last worth 16, so the first landing leaves the
        // balance well short of 100.
        ASSERT_TRUE(Send(100));
        // Some icons have landed, some fly, some are still to leave.
        for (int frame = 0; frame < 600 && Balance() == 0; ++frame)
            Frames(1);
        // The loop above gives up after 600 frames, so a send that never lands fails here and does
        // not hang the test.
        ASSERT_GT(Balance(), 0);
        ASSERT_LT(Balance(), 100);
        if (teardown == eTeardown::GameReset)
            Managers::Instance()->GameManager->ResetGame();
        else
            Sender->SetEnabled(false);
        // Checked before another frame runs, so the rest must have been paid by the teardown call
        // and not by icons still landing.
        EXPECT_EQ(Balance(), 100);
        Seconds(3.0f);
        EXPECT_EQ(Balance(), 100) << "an icon that was flying is not paid again";
        EXPECT_EQ(Credited(), 100);
        EXPECT_EQ(Completions, 0) << "a settled send does not report completion";
        EXPECT_EQ(PoolManager::Instance()->ActiveObjects[ePoolType::CollectableUI].size(), 0u);
        // Puts the shared sender back in working order for a following pass.
        Sender->SetEnabled(true);
    }
}

// A second send takes over from the first: the first one's coins are still paid, 50 + 20 = 70, but
// only the latest callback is called.
TEST_F(CoinSend, ANewSendKeepsTheEarlierOnesCoinsButNotItsCallback)
{
    UseDerivedBurst(5, 0.1f);
    int firstCompletions = 0;
    ASSERT_TRUE(Sender->Send(eCollectableType::Coin, 50, eCollectableSendAnimType::Default, {100.0f, 100.0f},
                             [&firstCompletions] { ++firstCompletions; }));
    // The first send has 10 icons spaced 0.1 s apart, so after 0.3 s some of them are still to
    // leave when the next send comes.
    Seconds(0.3f);
    ASSERT_TRUE(Send(20));
    Seconds(4.0f);
    EXPECT_EQ(Balance(), 70);
    EXPECT_EQ(firstCompletions, 0);
    EXPECT_EQ(Completions, 1);
}

// Borrows messages from the pool, watches them rise and return, then asks for more than the pool
// holds.
TEST_F(CoinSend, EarnMessagesComeFromThePoolAndGoBack)
{
    CollectableManager* manager = CollectableManager::Instance();
    PoolManager* pool = PoolManager::Instance();
    const size_t pooled = pool->AvailableObjects[ePoolType::CollectableEarnMessage].size();
    ASSERT_GE(pooled, 2u);
    ASSERT_TRUE(manager->ShowEarnMessage(eCollectableType::Coin, 25, eCollectableEarnMessageAnimType::Default,
                                         {0.0f, 1.0f, 0.0f}));
    ASSERT_TRUE(manager->ShowEarnMessage(eCollectableType::Coin, 25'000,
                                         eCollectableEarnMessageAnimType::Default, {1.0f, 1.0f, 0.0f}));
    // A reference to the pool's live list, so the later checks on it see messages coming back
    // without fetching it again.
    auto& lent = pool->ActiveObjects[ePoolType::CollectableEarnMessage];
    ASSERT_EQ(lent.size(), 2u);
    std::vector<std::string> texts;
    for (const auto& object : lent)
        texts.push_back(object->GetComponent<CollectableEarnMessage>()->m_Text->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"+25", "+25k"}));
    // Kept as a plain pointer and used after the message has gone back, which relies on the pool
    // keeping its objects alive.
    const Engine::GameObject* first = lent.front().Get();

    Seconds(0.5f);
    EXPECT_GT(first->GetComponent<CollectableEarnMessage>()->Rise(), 0.0f) << "the message rises";
    Seconds(2.0f);
    EXPECT_TRUE(lent.empty());
    EXPECT_EQ(pool->AvailableObjects[ePoolType::CollectableEarnMessage].size(), pooled);

    // A message without a format writes the plain amount; the pool lends the same objects again.
    CollectableEarnMessage* message = first->GetComponent<CollectableEarnMessage>();
    message->m_IsUseTextFormat = false;
    // With two messages pooled, the third request finds none free and one object is made, so
    // active and available together come to one more than before. The message changed above is
    // among those lent, so its text shows the plain amount.
    for (int i = 0; i < 3; ++i)
        manager->ShowEarnMessage(eCollectableType::Coin, 25'000, eCollectableEarnMessageAnimType::Default,
                                 {});
    EXPECT_EQ(message->m_Text->GetText(), "+25000");
    EXPECT_EQ(pool->ActiveObjects[ePoolType::CollectableEarnMessage].size() +
                  pool->AvailableObjects[ePoolType::CollectableEarnMessage].size(),
              pooled + 1)
        << "a kind that runs dry grows by one object";
}

namespace
{
// Counts the rumbles a pattern starts with: one per tick, for the single-pulse patterns used here.
struct CountingRumble : Engine::RumbleDevice
{
    // Not owned. The Haptics object owns this device, while the list belongs to the test and has
    // to outlive it.
    std::vector<float>* Durations;
    explicit CountingRumble(std::vector<float>* i_Durations) : Durations(i_Durations) {}
    bool Rumble(float, float, float i_Seconds) override
    {
        Durations->push_back(i_Seconds);
        return true;
    }
};
} // namespace

// Reads the haptic rhythm from pulse durations: one tick per landing unless the cooldown swallows
// it, with the last landing giving the completion pattern in place of the ordinary tick.
TEST_F(CoinSend, LandingsTickUnlessTheCooldownSwallowsThem)
{
    std::vector<float> played;
    // Declared after the list it writes to, so it is destroyed first.
    Engine::Haptics device(std::make_unique<CountingRumble>(&played));
    HapticManager* haptics = Managers::Instance()->HapticManager;
    haptics->Platform = &device;
    HapticsData& settings = GameConfig::Instance()->HUD.AnimationData.Haptics;
    settings.ReceivedHaptics = HapticTypes::Selection;
    settings.CompleteHaptics = HapticTypes::HeavyImpact;
    settings.HapticsCooldown = 0.05f;
    const float received = Engine::Haptics::PulsesOf(Engine::eHapticPattern::Selection).front().Duration;
    const float complete = Engine::Haptics::PulsesOf(Engine::eHapticPattern::HeavyImpact).front().Duration;
    // The rumble is told apart by duration alone, so equal durations would make the expected lists
    // meaningless.
    ASSERT_NE(received, complete);

    struct Case
    {
        float DelayBetween;
        std::vector<float> Ticks;
    };
    // Four icons landing in one frame tick once, and the completion falls into the cooldown; spaced
    // wider than the cooldown, each lands with its tick and the last with the completion one.
    for (const Case& c : {Case{0.0f, {received}}, Case{0.2f, {received, received, received, complete}}})
    {
        played.clear();
        // A cost of 1 turns the 4 coins sent below into four icons.
        UseDerivedBurst(1, c.DelayBetween);
        ASSERT_TRUE(Send(4));
        Seconds(3.0f);
        std::vector<float> firstPulses;
        // Keeps only durations matching the first pulse of either pattern, so other pulses do not
        // count as ticks.
        for (const float duration : played)
            if (duration == received || duration == complete)
                firstPulses.push_back(duration);
        EXPECT_EQ(firstPulses, c.Ticks) << c.DelayBetween;
    }
    // The local device ends with this test body, before the fixture's world does, so the manager
    // must let go of it here.
    haptics->Platform = nullptr;
}

namespace
{
// A panel under the HUD with a text and an icon, as a level-end screen would hold its sender.
template <typename Sender>
Sender& PanelSender(Engine::GameObject& i_Hud, const char* i_TextName, const char* i_IconName)
{
    Engine::Scene& scene = i_Hud.GetScene();
    Engine::GameObject& panel = scene.CreateObject("Panel", &i_Hud);
    panel.AddComponent<Engine::RectTransform>();
    Engine::GameObject& text = scene.CreateObject(i_TextName, &panel);
    text.AddComponent<Engine::RectTransform>();
    text.AddComponent<Engine::Text>();
    scene.CreateObject(i_IconName, &panel).AddComponent<Engine::RectTransform>();
    Sender& sender = panel.AddComponent<Sender>();
    sender.SetRefs();
    return sender;
}
} // namespace

// Runs both kinds of panel sender in one scene. They share the icon pool and the completion
// counter but pay into separate balances.
TEST_F(CoinSend, PanelSendersCountTheirTextDownAndPayTheirBalance)
{
    Engine::GameObject* hud = Scenes->ActiveScene().Find("HUD");
    ASSERT_NE(hud, nullptr);
    UseDerivedBurst(1, 0.05f);
    auto& collectables =
        PanelSender<CollectableSender>(*hud, CollectableSender::k_TextName, CollectableSender::k_IconName);
    collectables.m_IsDecreaseSendAmount = true;
    collectables.Set(4);
    EXPECT_EQ(collectables.m_CollectableText->GetText(), "4");
    ASSERT_TRUE(collectables.Send([this] { ++Completions; }));
    // The text is read straight after Send and already shows 3, since the first icon's coin comes
    // off as it leaves, not as it lands. After that only changes are added, which gives 3, 2, 1,
    // 0.
    std::vector<std::string> shown{collectables.m_CollectableText->GetText()};
    for (int frame = 0; frame < 180; ++frame)
    {
        Frames(1);
        if (shown.back() != collectables.m_CollectableText->GetText())
            shown.push_back(collectables.m_CollectableText->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(Balance(), 4);
    EXPECT_EQ(Completions, 1);

    // The older sender pays the stand-alone coin balance, a coin a frame even without a pause.
    GameConfig::Instance()->HUD.IsUseCollectables = false;
    // From here the config has collectables switched off, so this sender's coins go to CoinsAmount
    // and the earlier balance of 4 must not move.
    auto& coins = PanelSender<UI::CoinSender>(*hud, UI::CoinSender::k_TextName, UI::CoinSender::k_IconName);
    coins.m_CoinSenderType = eCoinSenderType::Override;
    coins.m_EarnObjectUIAnimData.BurstMode.CoinsNumber = 3;
    coins.m_EarnObjectUIAnimData.BurstMode.DelayBetweenCoins = 0.0f;
    coins.SetCoins(10);
    ASSERT_TRUE(coins.SendCoins([this] { ++Completions; }));
    // The live list again: the first panel's icons are back by now, so it counts only this
    // sender's coins. One leaves within SendCoins and the next a frame later, although the delay
    // is zero.
    auto& flying = PoolManager::Instance()->ActiveObjects[ePoolType::CollectableUI];
    EXPECT_EQ(flying.size(), 1u);
    Frames(1);
    EXPECT_EQ(flying.size(), 2u);
    Seconds(3.0f);
    EXPECT_EQ(CollectableStorage::CoinsAmount(), 10);
    EXPECT_EQ(Balance(), 4) << "the older sender leaves the collectable alone";
    EXPECT_EQ(Completions, 2);
}
