/*
 * Runs a shop visit as a state machine, with one step for each thing the screen must show before
 * the visit can go on. A loaded level starts it, and Update moves at most one step per frame,
 * doing nothing while the pilot's finger is still down. Taps only ask for things: the steps go on
 * when the screen or the unlock event shows the result. A step that outlasts StepTimeout ends the
 * visit.
 */
#include "app/headless/ShopPlayer.h"

#include "app/headless/ScreenPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/shop/OpenShopButton.h"
#include "game/ui/shop/Screen_Shop.h"
#include "game/ui/shop/ShopButtonsController.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/ShopTabController.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;
using Shop::ShopManager;

namespace
{
// Mixed into the run's seed so the visits draw apart from the game's own source.
constexpr uint64_t k_ShopSeedSalt = 0x5b0b'5eedULL;

bool IsShopVisitScreenOpen(const char* i_Name)
{
    const MenuManagerBase* menus = MenuManagerBase::IsInstanceNull() ? nullptr : MenuManagerBase::Instance();
    return menus && menus->IsScreenOpened(i_Name);
}

ExtendedButton* ShopButtonOnWelcome()
{
    const Engine::SceneManager* scenes = Engine::SceneManager::Main();
    const OpenShopButton* button = scenes ? scenes->FindObjectOfType<OpenShopButton>() : nullptr;
    return button ? button->Button() : nullptr;
}

// Null when the menu manager, the shop screen or the component is absent. The tab step takes that
// as a reason to give up, the unlock step waits.
template <typename T> T* FindInShop()
{
    const MenuManagerBase* menus = MenuManagerBase::Instance();
    const Screen_Shop* screen = menus ? menus->GetMenuScreen<Screen_Shop>() : nullptr;
    return screen ? screen->GetGameObject().GetComponentInChildren<T>(true) : nullptr;
}
} // namespace

void ShopPlayer::SetSeed(uint64_t i_Seed)
{
    m_Random.SetSeed(i_Seed ^ k_ShopSeedSalt);
}

void ShopPlayer::Awake()
{
    // A pilot already on this object is shared, so everything using it has one finger and one busy
    // flag.
    m_Pilot = GetGameObject().GetComponent<ScreenPilot>();
    if (!m_Pilot)
        m_Pilot = &GetGameObject().AddComponent<ScreenPilot>();
}

void ShopPlayer::OnEnable()
{
    // Each load restarts the decision, whatever step a previous visit had reached. The handlers
    // capture this, so OnDisable must unsubscribe both.
    m_LoadedToken = GameManagerBase::OnLevelLoaded().Subscribe([this] { Advance(eStep::Deciding); });
    m_UnlockToken = ShopManager::OnUnlockItem().Subscribe([this](const Shop::ItemData& i_Item) { OnItemUnlocked(i_Item.Name); });
}

void ShopPlayer::OnDisable()
{
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LoadedToken);
    ShopManager::OnUnlockItem().Unsubscribe(m_UnlockToken);
    // IsBusy reads the step, so leaving it set would go on holding the level start with no Update
    // to finish the visit.
    m_Step = eStep::Idle;
}

void ShopPlayer::Advance(eStep i_Step)
{
    // The step and its clock change together, so each step gets the full StepTimeout. TimedOut
    // must read the same unscaled clock.
    m_Step = i_Step;
    m_StepStartedAt = Engine::Time::UnscaledTime();
}

bool ShopPlayer::TimedOut() const
{
    return Engine::Time::UnscaledTime() - m_StepStartedAt > StepTimeout;
}

void ShopPlayer::GiveUp(const char* i_Where)
{
    // Closes the shop by a direct call, as the taps may be what got stuck. Such a visit is neither
    // counted nor reported.
    Engine::Debug::LogWarning("shop visit: gave up while {}", i_Where);
    // The level must not wait for a shop left open.
    if (MenuManagerBase* menus = MenuManagerBase::Instance(); menus && menus->IsMenuScreenOpen(ShopManager::k_ShopScreenName))
        if (ShopManager* shop = ShopManager::Instance())
            shop->CloseShop();
    Advance(eStep::Idle);
}

void ShopPlayer::OnItemUnlocked(const std::string& i_Name)
{
    // An unlock that arrives in any other step is ignored, so it can't pass for the item this
    // visit won.
    if (m_Step == eStep::WaitingForUnlock || m_Step == eStep::Unlocking)
        m_Won = i_Name;
}

void ShopPlayer::Decide()
{
    const GameManager* game = GameManager::Instance();
    // A visit fits only before play starts; in any other game state the decision is dropped
    // without drawing a number.
    if (!game || game->GameState != eGameState::Idle)
    {
        Advance(eStep::Idle);
        return;
    }
    // Both draws are made at every decision, so one level's choice does not shift the next one's.
    const bool visit = m_Random.Value() < VisitChance;
    m_ByVideo = m_Random.Value() < VideoChance;
    // With the default chances, draws of 0.65 and 0.20 mean a visit that prefers the video, while
    // 0.85 means no visit. Without an affordable skin the visit ends here, before any tap.
    Advance(visit && ShopManager::IsRandomUnlockAffordable(Shop::eItemType::Skin) ? eStep::TappingShop : eStep::Idle);
}

void ShopPlayer::TapShopButton()
{
    ExtendedButton* button = ShopButtonOnWelcome();
    if (!button || !m_Pilot->Tap(*button))
        return; // not tappable yet
    // The balance is noted before anything is bought, for the report's cost. An item left from an
    // earlier visit must go too, or WaitingForUnlock would end at once.
    m_CoinsBefore = ShopManager::CoinsAmount();
    m_Won.clear();
    Advance(eStep::OpeningShop);
}

void ShopPlayer::Update()
{
    if (m_Step == eStep::Idle || m_Pilot->IsBusy())
        return;
    if (TimedOut())
    {
        GiveUp(m_Step == eStep::Deciding ? "waiting for the welcome screen" : "in the shop");
        return;
    }
    switch (m_Step)
    {
    case eStep::Deciding:
        // The welcome screen comes back after a level by its reset, not by opening: what counts is
        // that its shop button can be tapped.
        if (ExtendedButton* button = ShopButtonOnWelcome(); button && ScreenPilot::IsTappable(*button) &&
                                                              !ScreenPilot::IsAdCountdownShowing())
            Decide();
        break;
    case eStep::TappingShop:
        TapShopButton();
        break;
    case eStep::OpeningShop:
        if (IsShopVisitScreenOpen(ShopManager::k_ShopScreenName))
            Advance(eStep::ChoosingTab);
        break;
    case eStep::ChoosingTab:
    {
        ShopTabController* tabs = FindInShop<ShopTabController>();
        ShopTab* wanted = nullptr;
        // Keeps the first tab with a dot, in the order of Tabs(). When none has one, waiting would
        // not help, so the visit ends without using up the timeout.
        if (tabs)
            for (const auto& [rarity, tab] : tabs->Tabs())
                if (tab->IsShowNotification && !wanted)
                    wanted = tab;
        if (!wanted)
        {
            GiveUp("looking for an affordable tab");
            break;
        }
        // A tap on the tab does not advance the step. A later frame sees the wanted tab active and
        // goes on, and until then the tap is tried again.
        if (tabs->ActiveTab == wanted)
            Advance(eStep::Unlocking);
        else if (wanted->TabButton())
            m_Pilot->Tap(*wanted->TabButton());
        break;
    }
    case eStep::Unlocking:
    {
        ShopButtonsController* buttons = FindInShop<ShopButtonsController>();
        if (!buttons)
            break;
        const AdsManager* ads = AdsManager::FindInstance();
        ExtendedButton* video = buttons->RVUnlockRandomButton();
        // m_ByVideo is only a wish. Without a loaded video or a tappable video button the coin
        // button is the target, and this is judged anew each frame, so a coin button that becomes
        // tappable first wins even over a video draw.
        const bool byVideo = m_ByVideo && ads && ads->IsRewardVideoLoaded() && video && ScreenPilot::IsTappable(*video);
        ExtendedButton* target = byVideo ? video : buttons->UnlockCashRandomButton();
        // Waits for the slots' appearance and the buttons to settle.
        if (target && m_Pilot->Tap(*target))
        {
            // From here on the flag holds the route really taken, which the report reads.
            m_ByVideo = byVideo;
            Advance(eStep::WaitingForUnlock);
        }
        break;
    }
    case eStep::WaitingForUnlock:
    {
        // m_Won is filled by the unlock event. The wait for it, any video included, and the tap on
        // the close button share one StepTimeout.
        if (m_Won.empty())
            break;
        const Screen_Shop* screen = MenuManagerBase::Instance()->GetMenuScreen<Screen_Shop>();
        // Retried each frame until the close button can be reached. The count and the report below
        // run once, because the step changes right after them.
        if (!screen || !screen->CloseButton() || !m_Pilot->Tap(*screen->CloseButton()))
            break;
        ++m_Visits;
        if (OnUnlock)
        {
            ShopReport report;
            report.Level = StorageManager::Instance()->CurrentLevel();
            report.Item = m_Won;
            report.Route = m_ByVideo ? "video" : "coins";
            // A balance of 500 before and 300 now gives a cost of 200; a video unlock that leaves
            // the balance alone gives 0.
            report.Cost = m_CoinsBefore - ShopManager::CoinsAmount();
            OnUnlock(report);
        }
        Advance(eStep::Closing);
        break;
    }
    case eStep::Closing:
        // The step stays busy until the shop has really gone, so the next level can't start
        // underneath it.
        if (!MenuManagerBase::Instance()->IsMenuScreenOpen(ShopManager::k_ShopScreenName))
            Advance(eStep::Idle);
        break;
    case eStep::Idle:
        break;
    }
}
} // namespace StillStanding
