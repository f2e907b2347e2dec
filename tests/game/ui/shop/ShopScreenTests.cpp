/*
 * Plays the shop screen as a player would, over a small catalogue whose prices, levels and ad
 * counts are known. The fixture builds the world, installs the skins, sets the level and then
 * starts recording selection and tap events; a test sets coins or starts videos, calls Open,
 * presses buttons and lets time pass. Results are read from three places: what the widgets show,
 * what is stored in preferences and coins, and the recorded events. Open clears that record, so
 * changes to the catalogue belong before it and the presses under test after it.
 */
#include "FakeAdSdk.h"
#include "FlashCount.h"
#include "GameWorld.h"
#include "TestSkinCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/shop/OpenShopButton.h"
#include "game/ui/shop/Screen_Shop.h"
#include "game/ui/shop/ShopButtonsController.h"
#include "game/ui/shop/ShopItem.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/ShopTabController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace KestruneSDKSlim
{
namespace
{
using Shop::eItemRarity;
using Shop::eItemType;
using Shop::eItemUnlockMethod;
using Shop::ItemData;
using Shop::ShopManager;

constexpr auto k_Common = eItemRarity::Common;
constexpr auto k_Rare = eItemRarity::Rare;
constexpr auto k_Epic = eItemRarity::Epic;
constexpr auto k_Random = eItemUnlockMethod::Random;
constexpr auto k_WatchAD = eItemUnlockMethod::WatchAD;
constexpr int k_Level = 5;

// Outlives the world, whose ads adapter lets go of it when the scene goes.
struct ShopAdSdkHolder
{
    // Held in a base class because bases are constructed before a derived class's members and
    // destroyed after them. The World member of the test class is therefore gone before this
    // object is. Moving it into the test class after World would reverse that.
    FakeAdSdk Sdk;
};

// The assembled shop screen over a small catalogue at level 5 (the shipped tabs: Common costs 200
// and offers a random unlock for a video, Rare 500, Epic 1000 with 150 coins per video), with a
// recorder on the shop's selections and taps.
class ShopScreenTest : public ShopAdSdkHolder, public ::testing::Test
{
protected:
    // The order matters: one frame brings the managers up, then the catalogue and level are set,
    // and the recorders are attached last.
    ShopScreenTest()
    {
        World.Frames(1);
        // A row gives name, rarity, unlock method, required level and, for ad items, the videos
        // needed. Against level 5, Random1 to Random3 can be won and RandomLater at 9 cannot.
        // AdPast is below the level and AdNow exactly at it, which the shop treats differently.
        // Epic0 leaves its tab with nothing to win.
        UseTestSkins({{"Default", k_Common, k_Random, 0},
                      {"Random1", k_Common, k_Random, 1},
                      {"Random2", k_Common, k_Random, 2},
                      {"Random3", k_Common, k_Random, 3},
                      {"AdPast", k_Common, k_WatchAD, 3, 2},
                      {"AdNow", k_Common, k_WatchAD, k_Level, 1},
                      {"RandomLater", k_Common, k_Random, 9},
                      {"Rare0", k_Rare, k_Random, 1},
                      {"Epic0", k_Epic, k_Random, 9}});
        StorageManager::Instance()->SetCurrentLevel(k_Level);
        // Both recorders write to one list, so the order between a tap and the selection it causes
        // can be tested.
        m_Subscriptions.emplace_back(ShopManager::OnSelectItem(), [this](const ItemData& i_Item)
                                     { Events.push_back("select " + i_Item.Name); });
        m_Subscriptions.emplace_back(ShopManager::OnClickItem(), [this](const ItemData& i_Item)
                                     { Events.push_back("click " + i_Item.Name); });
    }

    void Open()
    {
        ShopManager::Instance()->OpenShop(eItemType::Skin);
        World.Seconds(1.5f); // the fade and every slot's appearance
        // Opening may raise selection events of its own; dropping them leaves a test with the
        // events of its own taps.
        Events.clear();
    }
    // Needed before a test expects a video button to be pressable. The ad is marked ready after
    // the ads have started, and two frames pass so the game can take notice.
    void StartVideos()
    {
        StartAds(World, Sdk);
        Sdk.RewardedReady = true;
        World.Frames(2);
    }

    // The count is the number of rewards granted: 0 stands for a video closed early, 1 for one
    // watched to the end.
    void FinishVideo(int i_Rewards) { FinishRewardVideo(World, Sdk, i_Rewards, 0.2f); }

    Screen_Shop& Screen() { return *MenuManagerBase::Instance()->GetMenuScreen<Screen_Shop>(); }
    ShopButtonsController& Buttons()
    {
        return *Screen().GetGameObject().GetComponentInChildren<ShopButtonsController>(true);
    }
    ShopTabController& Tabs() { return *Screen().GetGameObject().GetComponentInChildren<ShopTabController>(true); }
    // Finds a slot by the item it currently holds, so an item of another tab is not found. Slots
    // without an item are skipped. On a miss the test is marked as failed and the first slot is
    // returned, which keeps the reference valid and lets the test run on.
    ShopItem& Slot(const std::string& i_Name)
    {
        for (ShopItem* slot : Screen().ShopItems())
            if (slot->Item() && slot->Item()->Name == i_Name)
                return *slot;
        ADD_FAILURE() << "no slot shows " << i_Name;
        return *Screen().ShopItems().front();
    }
    // Searches the catalogue and not the slots, so it also works before the shop is opened and for
    // items of other tabs. An unknown name throws and ends the test, since there is no sensible
    // item to return.
    const ItemData& Skin(const std::string& i_Name)
    {
        for (const ItemData& item : ShopManager::GetItems(eItemType::Skin))
            if (item.Name == i_Name)
                return item;
        throw std::runtime_error("no skin " + i_Name);
    }
    // Reads the object's own active flag, and a null part counts as hidden. A part can count as
    // shown here while a parent is inactive.
    static bool Shown(const Engine::Component* i_Part) { return i_Part && i_Part->GetGameObject().ActiveSelf(); }
    static bool Shown(const Engine::GameObject* i_Part) { return i_Part && i_Part->ActiveSelf(); }
    // Which route buttons show, in the order RV cash, RV random, cash random, RV unlock.
    std::vector<bool> Layout()
    {
        ShopButtonsController& b = Buttons();
        // The expected layouts in the tests are written in this same order, so a change here means
        // changing them too.
        return {Shown(b.RVCashButton()), Shown(b.RVUnlockRandomButton()), Shown(b.UnlockCashRandomButton()),
                Shown(b.RVUnlockButton())};
    }
    void SetCoins(int i_Coins) { ShopManager::SetCoinsAmount(i_Coins); }

    GameWorld World;
    std::vector<std::string> Events;

private:
    // Declared last and so destroyed first: the recorders are disconnected before Events and
    // World, which they depend on, go away.
    std::vector<Engine::ScopedSubscription> m_Subscriptions;
};

// Nothing previewed on the Common tab: a random unlock is offered for a video and for coins.
const std::vector<bool> k_IdleWithVideoRandom{false, true, true, false};
// An ad item previewed: the other three routes give way to the video toward that item.
const std::vector<bool> k_PreviewLayout{false, false, false, true};

TEST_F(ShopScreenTest, OpeningShowsTheStoredSelectionsTabWithItsSlotFramed)
{
    // Unlocked and selected before the first opening, so the screen has to find the tab from the
    // stored selection.
    Skin("Rare0").UnlockItem();
    ShopManager::Instance()->SelectItem(Skin("Rare0"), false);
    Open();

    ASSERT_NE(Tabs().ActiveTab, nullptr);
    EXPECT_EQ(Tabs().ActiveTab->TabRarity, k_Rare);
    std::vector<std::string> captions;
    // Hidden tab widgets are left out, so the captions also prove how many tabs are on screen and
    // in which order.
    for (ShopTab* tab : Tabs().AllTabs())
        if (Shown(tab))
            captions.push_back(tab->TabText()->GetText());
    EXPECT_EQ(captions, (std::vector<std::string>{"Common", "Rare", "Epic"}));

    int shownSlots = 0;
    for (ShopItem* slot : Screen().ShopItems())
        shownSlots += Shown(slot) ? 1 : 0;
    EXPECT_EQ(shownSlots, 1) << "the Rare tab holds one item";
    EXPECT_TRUE(Shown(Slot("Rare0").FrameSelectedImage()));
    EXPECT_FALSE(Shown(Slot("Rare0").FramePossibleSelectedImage()));
    EXPECT_EQ(Screen().SelectedItem(), &Slot("Rare0"));

    // Opening again after choosing another tab comes back to the selection's tab.
    Tabs().Tabs().at(k_Common)->TabButton()->Press();
    // Changing tab is browsing and not selecting, so Rare0 remains the selection and the next
    // opening must return to its tab.
    World.Seconds(1.0f);
    EXPECT_EQ(Tabs().ActiveTab->TabRarity, k_Common);
    Screen().CloseButton()->Press();
    World.Seconds(1.0f);
    Open();
    EXPECT_EQ(Tabs().ActiveTab->TabRarity, k_Rare);
}

// What a slot shows for each state and level, at level 5, with silhouettes on and off.
TEST_F(ShopScreenTest, SlotLooksFollowTheItemsStateAndLevel)
{
    // Random1 and Random2 differ in nothing but level and this unlock, so the table below shows
    // what unlocking alone changes.
    Skin("Random1").UnlockItem();
    struct Case
    {
        const char* Item;
        ShopItem::eState State;
        // Closed means that a covering picture is shown; whether it is the silhouette or the
        // question mark depends on the setting tested in the loop.
        bool Opened, Closed, Badge, LevelLabel;
    };
    // The ad rows show the boundary. AdPast needs level 3, below 5, so it is open with its video
    // badge. AdNow needs 5, equal to the current level, so it stays closed with a level label. For
    // random items the label appears above the level: RandomLater at 9 has it, Random2 at 2 does
    // not.
    const Case cases[] = {
        {"Default", ShopItem::eState::Unlocked, true, false, false, false},
        {"Random1", ShopItem::eState::Unlocked, true, false, false, false},
        {"Random2", ShopItem::eState::Locked, false, true, false, false},
        {"RandomLater", ShopItem::eState::Locked, false, true, false, true},
        {"AdPast", ShopItem::eState::Ads, true, false, true, false},
        {"AdNow", ShopItem::eState::Ads, false, true, false, true},
    };
    // A reference into the live configuration, so assigning to it changes what the next opening
    // reads.
    bool& silhouettes = GameConfig::Instance()->Shop.ShopSettings.General.IsShowLockedItemSilhouettes;
    for (const bool on : {true, false})
    {
        silhouettes = on;
        Open();
        for (const Case& c : cases)
        {
            ShopItem& slot = Slot(c.Item);
            EXPECT_EQ(slot.State(), c.State) << c.Item;
            EXPECT_EQ(Shown(slot.OpenedImage()), c.Opened) << c.Item;
            EXPECT_EQ(Shown(slot.ClosedImageSilhouette()), on && c.Closed) << c.Item;
            EXPECT_EQ(Shown(slot.ClosedImageQuestionMark()), !on && c.Closed) << c.Item;
            EXPECT_EQ(Shown(slot.AdsRoot()), c.Badge) << c.Item;
            EXPECT_EQ(Shown(slot.RequiredLevelRoot()), c.LevelLabel) << c.Item;
            EXPECT_FALSE(Shown(slot.MoneyRoot())) << c.Item;
            // The label's text is filled in for each item, including those whose label is hidden.
            EXPECT_EQ(slot.RequiredLevelText()->GetText(), "Lv " + std::to_string(slot.Item()->RequiredLevel));
        }
        EXPECT_EQ(Slot("AdPast").WatchedAdsText()->GetText(), "0/2");
        const Shop::ColorsData& colors = ShopManager::GetTab(eItemType::Skin, k_Common)->Colors;
        EXPECT_EQ(Slot("Random2").SilhouetteImage()->Tint, colors.SilhoetteColor);
        EXPECT_EQ(Slot("Random2").FrameSelectedImage()->Tint, colors.ItemFrameColor);
        // The screen is closed and given time to go, so the next round fills the slots again under
        // the other setting.
        Screen().CloseButton()->Press();
        World.Seconds(1.0f);
    }
}

TEST_F(ShopScreenTest, TappingATappableAdItemPreviewsItAndASecondTapReturnsToIdle)
{
    Open();
    ASSERT_EQ(Layout(), k_IdleWithVideoRandom);
    ShopItem& ad = Slot("AdPast");

    ad.Button()->Press();
    // The tap is announced before the selection it leads to; listeners may depend on that order.
    EXPECT_EQ(Events, (std::vector<std::string>{"click AdPast", "select AdPast"}));
    EXPECT_TRUE(ShopManager::Instance()->IsPossibleElementSelected());
    EXPECT_TRUE(Shown(ad.FramePossibleSelectedImage()));
    EXPECT_FALSE(Shown(Slot("Default").FrameSelectedImage()));
    EXPECT_EQ(Layout(), k_PreviewLayout) << "only the video toward the item";
    // The stored value is an item index, and 0 is also what a missing entry reads as, so either
    // way the default skin is still the selection.
    EXPECT_EQ(Engine::Prefs::GetInt("Skin", 0), 0) << "a preview stores nothing";

    Events.clear();
    // The second tap selects the item once more, which ends the preview, and then the stored
    // selection is announced so that listeners go back to showing it.
    ad.Button()->Press();
    EXPECT_EQ(Events, (std::vector<std::string>{"click AdPast", "select AdPast", "select Default"}))
        << "the preview ends with the stored selection shown again";
    EXPECT_FALSE(ShopManager::Instance()->IsPossibleElementSelected());
    EXPECT_FALSE(Shown(ad.FramePossibleSelectedImage()));
    EXPECT_TRUE(Shown(Slot("Default").FrameSelectedImage()));
    EXPECT_EQ(Layout(), k_IdleWithVideoRandom);
}

// Each watched video counts toward the previewed item; the last one needed unlocks and selects it.
TEST_F(ShopScreenTest, VideosTowardAPreviewedItemUnlockItOnTheLastOne)
{
    StartVideos();
    Open();
    ShopItem& ad = Slot("AdPast");
    ad.Button()->Press();
    ASSERT_EQ(Layout(), k_PreviewLayout);
    // The same button serves all three videos, so it has to become pressable again after each one.
    ExtendedButton_RV& video = *Buttons().RVUnlockButton();
    ASSERT_TRUE(video.IsInteractable());

    video.Press();
    FinishVideo(0);
    EXPECT_EQ(Skin("AdPast").WatchedAds(), 0) << "a video closed early counts nothing";
    video.Press();
    FinishVideo(1);
    // One of two videos is counted, so the item remains locked and the preview stays open for the
    // next.
    EXPECT_EQ(ad.WatchedAdsText()->GetText(), "1/2");
    EXPECT_FALSE(Skin("AdPast").IsUnlocked());
    EXPECT_TRUE(ShopManager::Instance()->IsPossibleElementSelected()) << "still previewed";
    EXPECT_TRUE(Shown(ad.FramePossibleSelectedImage()));
    EXPECT_EQ(Layout(), k_PreviewLayout);

    ASSERT_TRUE(video.IsInteractable());
    video.Press();
    FinishVideo(1);
    EXPECT_TRUE(Skin("AdPast").IsUnlocked());
    // The fallback of -1 is no valid index, so a selection that was never stored cannot pass as
    // this one.
    EXPECT_EQ(Engine::Prefs::GetInt("Skin", -1), Skin("AdPast").Index);
    EXPECT_EQ(ad.State(), ShopItem::eState::Unlocked);
    EXPECT_TRUE(Shown(ad.FrameSelectedImage()));
    EXPECT_EQ(Layout(), k_IdleWithVideoRandom);
}

TEST_F(ShopScreenTest, AnAdItemAtTheCurrentLevelOnlyPunchesWhenTapped)
{
    Open();
    ShopItem& ad = Slot("AdNow");
    ad.Button()->Press();
    // Long enough for the scale to have left 1 and short enough that the animation is still
    // running.
    World.Frames(3);
    EXPECT_NE(ad.GetTransform().LocalScale(), Engine::Vector3(1.0f)) << "the punch plays";
    EXPECT_EQ(Events, (std::vector<std::string>{"click AdNow"})) << "no selection, not even a preview";
    EXPECT_FALSE(Shown(ad.FramePossibleSelectedImage()));
    EXPECT_EQ(Layout(), k_IdleWithVideoRandom);
    World.Seconds(1.0f);
    EXPECT_EQ(ad.GetTransform().LocalScale(), Engine::Vector3(1.0f)) << "and ends at full size";
}

// With a tab that gives coins for a video: the coin route and the video route trade places at the
// price.
TEST_F(ShopScreenTest, TheCoinRouteIsOpenFromThePriceAndTheCoinVideoBelowIt)
{
    // Replaces the fixture's catalogue before the shop is opened. Turning off the random video and
    // giving 50 coins per video swaps which video button the tab offers. With Random1 as the
    // single item to win, the outcome of the draw is certain.
    UseTestSkins({{"Default", k_Common, k_Random, 0}, {"Random1", k_Common, k_Random, 1}},
                 [](Shop::TabData& io_Tabs)
                 {
                     Shop::UniqueTabData& common = io_Tabs.Tabs.at(k_Common);
                     common.IsRvUnlockRandom = false;
                     common.SetCashPerRV(50);
                     common.RandomSkinCost = 200;
                 });
    StartVideos();
    // One coin short and exactly enough. The lower amount has to come first, since it leaves
    // Random1 locked for the round that wins it.
    for (const int coins : {199, 200})
    {
        SetCoins(coins);
        Open();
        ShopButtonsController& b = Buttons();
        // Both buttons are visible in both rounds; what changes at the price is which of them can
        // be pressed.
        EXPECT_EQ(Layout(), (std::vector<bool>{true, false, true, false})) << coins;
        EXPECT_EQ(b.UnlockCashRandomButton()->IsInteractable(), coins >= 200) << coins;
        EXPECT_EQ(b.RVCashButton()->IsInteractable(), coins < 200) << coins;
        EXPECT_EQ(b.CoinSender()->CollectableAmount(), 50);

        b.UnlockCashRandomButton()->Press();
        World.Seconds(3.0f);
        // At 199 the press is refused and the balance stays at 199; at 200 the price is taken and
        // 0 remains.
        EXPECT_EQ(ShopManager::CoinsAmount(), coins >= 200 ? coins - 200 : coins) << coins;
        EXPECT_EQ(Skin("Random1").IsUnlocked(), coins >= 200) << coins;
        Screen().CloseButton()->Press();
        World.Seconds(1.0f);
    }
}

TEST_F(ShopScreenTest, ARandomUnlockHighlightsTenStepsAndUnlocksTheLastOne)
{
    // The test relies on ten steps below, so a changed setting is reported here rather than as a
    // puzzling mismatch later.
    ASSERT_EQ(GameConfig::Instance()->Shop.ShopSettings.RandomUnlock.SequenceLength, 10);
    SetCoins(250);
    Open();
    Buttons().UnlockCashRandomButton()->Press();

    // Copied, so the planned steps can still be compared with what was seen after the animation
    // has ended.
    const std::vector<ShopItem*> sequence = Screen().UnlockSequence();
    ASSERT_EQ(sequence.size(), 10u);
    // Two equal neighbours would look like a single long step, and the recording below would merge
    // them.
    for (size_t i = 1; i < sequence.size(); ++i)
        EXPECT_NE(sequence[i], sequence[i - 1]) << "step " << i;
    // RandomLater shares the name prefix, so the level check is what proves that items above the
    // level are kept out of the draw.
    for (const ShopItem* slot : sequence)
        EXPECT_TRUE(slot->Item()->Name.rfind("Random", 0) == 0 && slot->Item()->RequiredLevel <= k_Level)
            << slot->Item()->Name;
    const ItemData& winner = *sequence.back()->Item();
    // 250 less the price of 200. Paying and unlocking happen at the press, so leaving during the
    // animation could neither lose the prize nor avoid the cost.
    EXPECT_EQ(ShopManager::CoinsAmount(), 50) << "paid once, before anything plays";
    EXPECT_TRUE(winner.IsUnlocked()) << "stored before the reveal";
    EXPECT_FALSE(Screen().CloseButton()->IsInteractable());
    for (const auto& [rarity, tab] : Tabs().Tabs())
        EXPECT_FALSE(tab->TabButton()->IsInteractable());

    // What the player sees, frame by frame: the slot framed as a possible selection.
    std::vector<ShopItem*> highlighted;
    // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the unlock never
    // finishes; the check after it then fails.
    for (int frame = 0; frame < 600 && Screen().IsPlayingUnlock(); ++frame)
    {
        ShopItem* framed = nullptr;
        for (ShopItem* slot : Screen().ShopItems())
            if (Shown(slot->FramePossibleSelectedImage()))
                framed = slot;
        // A slot stays framed for several frames, so it is recorded when it differs from the last
        // entry. Frames with no slot framed add nothing.
        if (framed && (highlighted.empty() || highlighted.back() != framed))
            highlighted.push_back(framed);
        World.Frames(1);
    }
    // The highlights seen must be the planned steps in order, including the final one on the
    // winner.
    EXPECT_EQ(highlighted, sequence);
    EXPECT_FALSE(Screen().IsPlayingUnlock());
    EXPECT_EQ(Engine::Prefs::GetInt("Skin", -1), winner.Index) << "the winner becomes the selection";
    EXPECT_EQ(sequence.back()->State(), ShopItem::eState::Unlocked);
    EXPECT_TRUE(Shown(sequence.back()->FrameSelectedImage()));
    EXPECT_TRUE(Screen().CloseButton()->IsInteractable());
    for (const auto& [rarity, tab] : Tabs().Tabs())
        EXPECT_TRUE(tab->TabButton()->IsInteractable());
    for (const ShopItem* slot : Screen().ShopItems())
        EXPECT_FALSE(slot->IsClickDisabled());
}

// Three slots to hop between, so the highlight keeps coming back to each of them.
TEST_F(ShopScreenTest, ARandomUnlockNeverBlinksASlotThreeTimesASecond)
{
    SetCoins(250);
    Open();
    Buttons().UnlockCashRandomButton()->Press();
    // One counter per slot, because the limit applies to each place on the screen separately and
    // not to the highlight as a whole.
    std::map<const ShopItem*, FlashCount> blinks;
    for (const ShopItem* slot : Screen().ShopItems())
        blinks.emplace(slot, FlashCount(0.5f));
    int frame = 0;
    for (; frame < 1200 && Screen().IsPlayingUnlock(); ++frame)
    {
        World.Frames(1);
        // The frame number becomes seconds at 60 frames each, so frame 30 is 0.5, and the
        // brightness is 1 while framed and 0 otherwise.
        for (auto& [slot, count] : blinks)
            count.Add(frame / 60.0, Shown(slot->FramePossibleSelectedImage()) ? 1.0f : 0.0f);
    }
    EXPECT_FALSE(Screen().IsPlayingUnlock());
    int lit = 0;
    for (const auto& [slot, count] : blinks)
    {
        EXPECT_TRUE(count.StaysUnderThreeFlashesASecond()) << slot->Item()->Name;
        lit += count.Changes();
    }
    // Guards against passing because nothing blinked. Nine steps that each light and clear a slot
    // make at least 18 changes; the tenth is left out because the winner's highlight ends
    // differently.
    EXPECT_GE(lit, 2 * 9) << "every step but the last lit and cleared a slot";
}

TEST_F(ShopScreenTest, TapsDuringARandomUnlockOnlyPunch)
{
    SetCoins(200);
    Open();
    Buttons().UnlockCashRandomButton()->Press();
    ASSERT_TRUE(Screen().IsPlayingUnlock());
    Events.clear();
    // Outside an unlock both would react, Default as an owned item and AdPast as one open to
    // preview. Here not even the tap event may be raised.
    for (const char* name : {"Default", "AdPast"})
        Slot(name).Button()->Press();
    World.Frames(2);
    EXPECT_TRUE(Events.empty());
    EXPECT_NE(Slot("AdPast").GetTransform().LocalScale(), Engine::Vector3(1.0f));
    // A preview started now would compete with the selection the running unlock is about to make.
    EXPECT_FALSE(ShopManager::Instance()->IsPossibleElementSelected());
}

// A coin unlock that the balance no longer covers when tapped, or that finds nothing to win among
// the slots, takes nothing and leaves the screen usable.
TEST_F(ShopScreenTest, ARefusedRandomUnlockTakesNothingAndBlocksNothing)
{
    int wonNothing = 0;
    Engine::ScopedSubscription counting(Screen_Shop::OnRandomUnlockWonNothing(), [&] { ++wonNothing; });
    struct Case
    {
        const char* Name;
        int CoinsAtTap;
        bool Overflow;
        int WonNothing;
    };
    // In the first case the balance drops to 199 after the button was enabled, and no empty win is
    // reported. In the second 500 coins are plenty, but the draw finds no candidate among the
    // slots and reports it once.
    const Case cases[] = {{"spent meanwhile", 199, false, 0}, {"only past the slots", 500, true, 1}};
    for (const Case& c : cases)
    {
        if (c.Overflow)
        {
            // Ten Common items for nine slots; only the tenth can be won.
            std::vector<TestSkin> skins{{"Default", k_Common, k_Random, 0}};
            // With Default these eight fill the nine slots, and being ad items they cannot be won
            // at random.
            for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"})
                skins.push_back({name, k_Common, k_WatchAD, 1, 1});
            skins.push_back({"Tenth", k_Common, k_Random, 1});
            UseTestSkins(skins);
        }
        // The shop opens with exactly the price, so the button is enabled; the balance at the tap
        // is set afterwards.
        SetCoins(200);
        Open();
        ASSERT_TRUE(Buttons().UnlockCashRandomButton()->IsInteractable()) << c.Name;
        SetCoins(c.CoinsAtTap);
        Buttons().UnlockCashRandomButton()->Press();
        World.Frames(2);

        EXPECT_FALSE(Screen().IsPlayingUnlock()) << c.Name;
        EXPECT_EQ(ShopManager::CoinsAmount(), c.CoinsAtTap) << c.Name;
        EXPECT_EQ(wonNothing, c.WonNothing) << c.Name;
        EXPECT_TRUE(Events.empty()) << c.Name;
        EXPECT_TRUE(Screen().CloseButton()->IsInteractable()) << c.Name;
        for (const ShopItem* slot : Screen().ShopItems())
            EXPECT_FALSE(slot->IsClickDisabled()) << c.Name;
        for (const auto& [rarity, tab] : Tabs().Tabs())
            EXPECT_TRUE(tab->TabButton()->IsInteractable()) << c.Name;
        Screen().CloseButton()->Press();
        World.Seconds(1.0f);
        // The counter is shared by the cases, so it starts again from zero.
        wonNothing = 0;
    }
}

TEST_F(ShopScreenTest, NothingLeftToWinHidesTheRandomAndCoinButtons)
{
    SetCoins(1000);
    Open();
    EXPECT_EQ(Layout(), k_IdleWithVideoRandom);
    // Leaves Random3 as the last item to win, since RandomLater lies above the level. With 1000
    // coins the price cannot be the reason for the buttons to disappear.
    Skin("Random1").UnlockItem();
    Skin("Random2").UnlockItem();
    Buttons().UnlockCashRandomButton()->Press();
    World.Seconds(6.0f);
    EXPECT_TRUE(Skin("Random3").IsUnlocked());
    EXPECT_EQ(Layout(), (std::vector<bool>{false, false, false, false})) << "after the last one is won";

    // A tab whose items are all beyond the level has nothing to win either.
    Tabs().Tabs().at(k_Epic)->TabButton()->Press();
    // Read directly after the press, so the buttons must be updated by the tab change itself and
    // not on a later frame.
    EXPECT_EQ(Layout(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(ShopScreenTest, TabDotsFollowTheCoinsAndAreAnnounced)
{
    std::vector<std::string> changes;
    std::vector<bool> announced;
    Engine::ScopedSubscription tabs(ShopTab::OnNotificationStateChanged(), [&](ShopTab& i_Tab)
                                    { changes.push_back(std::string(ItemRarityName(i_Tab.TabRarity)) + (i_Tab.IsShowNotification ? " on" : " off")); });
    Engine::ScopedSubscription any(ShopTabController::OnUpdateNotification(), [&](bool i_Show) { announced.push_back(i_Show); });
    OpenShopButton* shopButton = World.Scenes->FindObjectOfType<OpenShopButton>();
    ASSERT_NE(shopButton, nullptr);

    Open();
    EXPECT_TRUE(changes.empty()) << "no coins, no dot";
    // Common costs 200 and Rare 500, so 499 lights the first dot, 500 adds the second and 100
    // clears both. Epic stays dark, having nothing to win at this level.
    SetCoins(499);
    SetCoins(500);
    SetCoins(100);
    EXPECT_EQ(changes, (std::vector<std::string>{"Common on", "Rare on", "Common off", "Rare off"}));
    // One announcement follows each change and tells whether some dot is still lit. When Common
    // goes out Rare is still on, which gives the third true; false comes once Rare is out as well.
    EXPECT_EQ(announced, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(shopButton->IsNotificationShown());
    // Exactly the Common price, which is already enough for a dot.
    SetCoins(200);
    EXPECT_TRUE(Tabs().Tabs().at(k_Common)->IsNotificationShown());
    EXPECT_TRUE(shopButton->IsNotificationShown()) << "the welcome screen's shop button follows";
}

TEST_F(ShopScreenTest, MoreRaritiesThanTabsShowsNoTabsAndKeepsTheSlots)
{
    Open();
    // The slots and their items are noted while the tabs still work, for comparison after the
    // failed opening.
    const std::vector<ShopItem*> slots = Screen().ShopItems();
    std::vector<const ItemData*> before;
    for (const ShopItem* slot : slots)
        before.push_back(slot->Item());
    Screen().CloseButton()->Press();
    World.Seconds(1.0f);

    // Two tab widgets for three rarities.
    ShopTab* spare = Tabs().AllTabs().back();
    // Moving the widget out from under the controller and collecting the references again leaves
    // it with two tabs, one fewer than the rarities in use.
    spare->GetGameObject().SetParent(&Screen().GetGameObject());
    Tabs().SetRefs();
    Open();
    for (ShopTab* tab : Tabs().AllTabs())
        EXPECT_FALSE(Shown(tab));
    EXPECT_EQ(Tabs().ActiveTab, nullptr);
    std::vector<const ItemData*> after;
    for (const ShopItem* slot : slots)
        after.push_back(slot->Item());
    // Compares item pointers: with no tab to show, the slots must keep what the earlier opening
    // gave them instead of being cleared or refilled.
    EXPECT_EQ(after, before);
}
} // namespace
} // namespace KestruneSDKSlim
