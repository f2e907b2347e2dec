/*
 * Puts banners, interstitials and reward videos behind remote settings and a mediation network,
 * and asks for interstitials between levels. Waking starts a wait for the remote config; its
 * update or the timeout starts the network once, and a delayed step then shows the banner and
 * loads an interstitial. Each accepted show request refills one reused record per ad type and
 * hands it to the network. The manager's own listeners sit in the global records, so shown and
 * closed events come back here to update the stored counters and raise the static events.
 */
#include "game/ads/AdsManagerBase.h"

#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/IInterstitialPreview.h"
#include "game/ads/dispatch/MainThreadDispatcher.h"
#include "game/ads/mediation/IMediationNetwork.h"
#include "game/ads/mediation/max/MAXMediation.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include <memory>
#include <utility>

namespace KestruneSDKSlim
{
namespace
{
constexpr const char* k_NoPlacement = "None";

const FirebaseRemoteConfig& AdsManagerRemoteValues()
{
    return RemoteSettingsManager::Values();
}

StorageManager* AdsStorage()
{
    return StorageManager::FindInstance();
}

// With no config instance, dummy ads count as off.
bool AreDummyAdsActive()
{
    const GameConfig* config = GameConfig::Instance();
    return config && config->AdsMediation.UseDummyAdsOnDevice();
}

// This game never runs inside an authoring tool.
constexpr bool k_IsEditor = false;

// A request's record: the global listeners as they are now, then the requester's own, and the
// placement unless the request names none (the reused record then keeps the last one).
void ResetCallbacks(BannerEvents& io_Record, const BannerEvents& i_Global, AdsManagerBase::PlacementAction i_Shown,
                    AdsManagerBase::PlacementAction i_Hidden, AdsManagerBase::PlacementErrorAction i_Failed,
                    AdsManagerBase::PlacementAction i_Destroyed, const std::string& i_PlacementId)
{
    io_Record.InjectCallBacks(i_Global, false);
    io_Record.ShownEvent.Add(std::move(i_Shown));
    io_Record.HiddenEvent.Add(std::move(i_Hidden));
    io_Record.FailedEvent.Add(std::move(i_Failed));
    io_Record.DestroyedEvent.Add(std::move(i_Destroyed));
    // A request for "Shop" followed by one for "None" therefore still carries "Shop".
    if (i_PlacementId != k_NoPlacement)
        io_Record.PlacementId = i_PlacementId;
}

void ResetCallbacks(InterstitialEvents& io_Record, const InterstitialEvents& i_Global,
                    AdsManagerBase::PlacementAction i_Shown, AdsManagerBase::PlacementAction i_Open,
                    AdsManagerBase::PlacementAction i_Close, AdsManagerBase::PlacementErrorAction i_ShownFail,
                    const std::string& i_PlacementId)
{
    io_Record.InjectCallBacks(i_Global, false);
    io_Record.ShownEvent.Add(std::move(i_Shown));
    io_Record.OpenEvent.Add(std::move(i_Open));
    io_Record.CloseEvent.Add(std::move(i_Close));
    io_Record.ShownFailEvent.Add(std::move(i_ShownFail));
    if (i_PlacementId != k_NoPlacement)
        io_Record.PlacementId = i_PlacementId;
}

void ResetCallbacks(RewardVideoEvents& io_Record, const RewardVideoEvents& i_Global,
                    AdsManagerBase::PlacementAction i_Success, AdsManagerBase::PlacementAction i_Open,
                    AdsManagerBase::CloseAction i_Close, AdsManagerBase::PlacementErrorAction i_Fail,
                    const std::string& i_PlacementId)
{
    io_Record.InjectCallBacks(i_Global, false);
    io_Record.SuccessEvent.Add(std::move(i_Success));
    io_Record.OpenEvent.Add(std::move(i_Open));
    io_Record.CloseEvent.Add(std::move(i_Close));
    io_Record.FailEvent.Add(std::move(i_Fail));
    if (i_PlacementId != k_NoPlacement)
        io_Record.PlacementId = i_PlacementId;
}
} // namespace

// The three records are made once and refilled for each request. They are shared pointers because
// the network and a pending preview are handed the same object, so refilling one changes what
// those holders see.
AdsManagerBase::AdsManagerBase()
    : m_BannerEventsDummy(std::make_shared<BannerEvents>()),
      m_InterstitialEventsDummy(std::make_shared<InterstitialEvents>()),
      m_RewardVideoCallbacksDummy(std::make_shared<RewardVideoEvents>())
{
    SetExecutionOrder(eExecutionOrder::AdsManager);
    InterstitialHandler.SetAdsManager(this);
}

// Replacing the records drops every listener, including those of a manager that is already awake.
// Such a manager adds its own only in OnAwakeEvent, so it would hear nothing more from the global
// records after this call.
void AdsManagerBase::ResetProcessState()
{
    BannerEventsGlobal = BannerEvents{};
    InterstitialEventsGlobal = InterstitialEvents{};
    RewardVideoEventsGlobal = RewardVideoEvents{};
    s_OnAdsMediationInitialized.Clear();
    s_OnBannerShown.Clear();
    s_OnBannerHidden.Clear();
    s_OnRewardVideoAvailabilityChange.Clear();
}

void AdsManagerBase::OnAwakeEvent()
{
    Singleton<AdsManager>::OnAwakeEvent();
    // k_IsEditor is false, so this switches the flag off whatever was set before. From here on the
    // remote settings alone decide in the enabled checks below.
    AdsAlwaysAvailableInEditor = AdsAlwaysAvailableInEditor && k_IsEditor;
    SetRefs();
    m_RemoteConfigUpdatedToken = RemoteSettingsManager::OnFirebaseRemotConfigUpdated().Subscribe(
        [this](bool i_UpdateResult) { OnFirebaseRemotConfigUpdated(i_UpdateResult); });
    // The cool-down starts in full from the values known at this moment. A later config update
    // does not set it again; the next interstitial shown or reward video watched does.
    if (StorageManager* storage = AdsStorage())
        storage->InterstitialCoolDownCounter = AdsManagerRemoteValues().InterstitialCoolDown.Value();

    // These listeners capture a bare this pointer, so each token is kept for RemoveGlobalListeners
    // to take out exactly these and leave other listeners in place. Requests pick them up when the
    // global records are injected into their own.
    m_BannerShownToken = BannerEventsGlobal.ShownEvent.Add([this](const std::string&) { onBannerShown(); });
    m_BannerHiddenToken = BannerEventsGlobal.HiddenEvent.Add([this](const std::string&) { onBannerHidden(); });
    m_InterstitialShownToken =
        InterstitialEventsGlobal.ShownEvent.Add([this](const std::string&) { onInterstitialShown(); });
    m_RewardVideoClosedToken = RewardVideoEventsGlobal.CloseEvent.Add(
        [this](const std::string&, bool i_Success) { onRewardVideoClosed(i_Success); });
    m_AvailabilityNoOpToken = s_OnRewardVideoAvailabilityChange.Subscribe([](bool) {});

    // Real time, so a paused game still starts its network; the id spares it from a game reset.
    m_RemoteConfigTimeoutCall = Engine::TweenManager::Default()
                                    .DelayedCall(static_cast<float>(RemoteConfigTimeoutSeconds),
                                                 [self = Engine::Handle<AdsManagerBase>(this)]
                                                 {
                                                     // The handle gives null if the manager was destroyed
                                                     // before the delay ran out, so a late call does
                                                     // nothing.
                                                     if (AdsManagerBase* manager = self.Get())
                                                         manager->RemoteConfigTimeout();
                                                 })
                                    .SetId(TweenIDsBase::NoKillOnReset);
}

void AdsManagerBase::OnDestroy()
{
    Singleton<AdsManager>::OnDestroy();
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated().Unsubscribe(m_RemoteConfigUpdatedToken);
    // Either delay may still be pending: the first if no config update came, the second if the
    // network had only just initialised.
    m_RemoteConfigTimeoutCall.Kill();
    m_DelayedStartCall.Kill();
    // The global records outlive the scene: nothing may call into this manager once it is gone.
    RemoveGlobalListeners();
    // The launch listener is still registered if no interstitial became ready during this
    // manager's life. Network() gives null when the network component was destroyed first, and
    // there is then nothing to remove it from.
    if (KestruneSDKSlim::IMediationNetwork* network = Network())
        network->RemoveOnInterstitialAdReadyEvent(m_LaunchInterstitialToken);
}

void AdsManagerBase::RemoveGlobalListeners()
{
    BannerEventsGlobal.ShownEvent.Remove(m_BannerShownToken);
    BannerEventsGlobal.HiddenEvent.Remove(m_BannerHiddenToken);
    InterstitialEventsGlobal.ShownEvent.Remove(m_InterstitialShownToken);
    RewardVideoEventsGlobal.CloseEvent.Remove(m_RewardVideoClosedToken);
    s_OnRewardVideoAvailabilityChange.Unsubscribe(m_AvailabilityNoOpToken);
}

void AdsManagerBase::SetRefs()
{
    // A network assigned before waking is kept; the search among the children is only the default.
    if (!IMediationNetwork)
        SetIMediationRefs();
    if (!GetGameObject().GetComponent<MainThreadDispatcher>())
        GetGameObject().AddComponent<MainThreadDispatcher>();
}

void AdsManagerBase::SetIMediationRefs()
{
    IMediationNetwork = GetGameObject().GetComponentInChildren<MAXMediation>(true);
}

// IMediationNetwork is a plain interface pointer and cannot tell that its object has died, so a
// component behind it is also watched through a handle. Once that handle is empty this returns
// null, and callers must check for it on each use. A network that is not a component has no such
// check, so whoever sets it must keep it alive while it is set.
KestruneSDKSlim::IMediationNetwork* AdsManagerBase::Network() const
{
    // The cast runs only when the pointer has changed. Casting on each call would touch the object
    // even after its destruction, which is just what the handle is there to avoid.
    if (IMediationNetwork != m_SeenNetwork)
    {
        m_SeenNetwork = IMediationNetwork;
        auto* component = dynamic_cast<Engine::Component*>(IMediationNetwork);
        m_IsNetworkComponent = component != nullptr;
        m_NetworkComponent = component;
    }
    if (m_IsNetworkComponent && !m_NetworkComponent.Get())
        return nullptr;
    return IMediationNetwork;
}

void AdsManagerBase::OnFirebaseRemotConfigUpdated(bool)
{
    // Fresh values or not, the network starts now.
    m_RemoteConfigTimeoutCall.Kill();
    InitMediation();
}

void AdsManagerBase::RemoteConfigTimeout()
{
    InitMediation();
}

// Reached from both the config update and the timeout, and the flag lets only one of them through.
// It is set after the other checks, so a refused attempt can be repeated: if the timeout finds ads
// disabled and a later update enables them, the network starts with that update.
void AdsManagerBase::InitMediation()
{
    KestruneSDKSlim::IMediationNetwork* network = Network();
    if (!network || !IsAdsMediationRemotelyEnabled() || m_WasInitMediationCalled)
        return;
    m_WasInitMediationCalled = true;
    // Registered before Init, so an interstitial that becomes ready while the network is starting
    // is not missed.
    if (AdsManagerRemoteValues().InterstitalSessionStartEnabled.Value())
        m_LaunchInterstitialToken = network->AddOnInterstitialAdReadyEvent(
            [self = Engine::Handle<AdsManagerBase>(this)]
            {
                if (AdsManagerBase* manager = self.Get())
                    manager->ShowInterstitialOnLaunch();
            });
    network->Init(
        [self = Engine::Handle<AdsManagerBase>(this)]
        {
            if (AdsManagerBase* manager = self.Get())
                manager->onAdsMediationInitialized();
        });
}

void AdsManagerBase::onAdsMediationInitialized()
{
    // Set before the event is raised, so a listener can already ask for an ad; the show methods
    // refuse while this is false.
    IsInit = true;
    s_OnAdsMediationInitialized.Raise();
    m_DelayedStartCall = Engine::TweenManager::Default()
                             .DelayedCall(BannerDelayStart,
                                          [self = Engine::Handle<AdsManagerBase>(this)]
                                          {
                                              if (AdsManagerBase* manager = self.Get())
                                                  manager->DelayedStart();
                                          })
                             .SetId(TweenIDsBase::NoKillOnReset);
}

void AdsManagerBase::DelayedStart()
{
    if (IsBannerRemotelyEnabled() && AutoShowBanner)
        ShowBanner({}, k_NoPlacement);
    // Asks for an interstitial ahead of need. ShowInterstitial starts a load only after finding
    // none ready, and that request is then dropped.
    if (IsInterstitialRemotelyEnabled())
        LoadInterstitial();
}

// This and the three checks below read the settings anew on each call, so a changed value takes
// effect at the next request, without a restart.
bool AdsManagerBase::IsAdsMediationRemotelyEnabled() const
{
    return AdsAlwaysAvailableInEditor || AdsManagerRemoteValues().IsAdsEnabled.Value();
}

bool AdsManagerBase::IsBannerRemotelyEnabled() const
{
    return AdsManagerRemoteValues().IsBannerEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsInterstitialRemotelyEnabled() const
{
    return AdsManagerRemoteValues().IsInterstitialEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsRewardVideoRemotelyEnabled() const
{
    return AdsManagerRemoteValues().IsRewardVideosEnabled.Value() || AdsAlwaysAvailableInEditor;
}

// True when the network has an ad ready or when dummy ads are active. Dummy ads make it true even
// before the network has initialised, so it does not replace the IsInit check in the show methods.
bool AdsManagerBase::IsInterstitialLoaded() const
{
    KestruneSDKSlim::IMediationNetwork* network = Network();
    if (IsAdsMediationRemotelyEnabled() && IsInit && network && network->IsInterstitialAvailable())
        return true;
    return (k_IsEditor && AdsAlwaysAvailableInEditor) || AreDummyAdsActive();
}

// Follows the same rule as IsInterstitialLoaded. Update polls it to detect changes, so dummy ads
// or a changed mediation setting also reach the availability event.
bool AdsManagerBase::IsRewardVideoLoaded() const
{
    KestruneSDKSlim::IMediationNetwork* network = Network();
    if (IsAdsMediationRemotelyEnabled() && IsInit && network && network->IsRewardVideoAvailable())
        return true;
    return (k_IsEditor && AdsAlwaysAvailableInEditor) || AreDummyAdsActive();
}

void AdsManagerBase::ShowBanner(PlacementAction i_ShownCallback, const std::string& i_PlacementId,
                                PlacementAction i_HiddenCallback, PlacementErrorAction i_FailedCallback,
                                PlacementAction i_DestroyedCallback)
{
    KestruneSDKSlim::IMediationNetwork* network = Network();
    // A refused request ends silently: none of the four callbacks runs, and the record keeps what
    // the previous request put there.
    if (!IsInit || !network || !IsAdsMediationRemotelyEnabled() || !IsBannerRemotelyEnabled())
        return;
    ResetCallbacks(*m_BannerEventsDummy, BannerEventsGlobal, std::move(i_ShownCallback), std::move(i_HiddenCallback),
                   std::move(i_FailedCallback), std::move(i_DestroyedCallback), i_PlacementId);
    network->ShowBanner(m_BannerEventsDummy);
}

// Remote settings are deliberately absent from the condition here and in DestroyBanner: a banner
// already on screen can still be taken down after banners were switched off.
void AdsManagerBase::HideBanner()
{
    if (KestruneSDKSlim::IMediationNetwork* network = Network(); IsInit && network)
        network->HideBanner();
}

void AdsManagerBase::DestroyBanner()
{
    if (KestruneSDKSlim::IMediationNetwork* network = Network(); IsInit && network)
        network->DestroyBanner();
}

void AdsManagerBase::LoadInterstitial()
{
    KestruneSDKSlim::IMediationNetwork* network = Network();
    if (IsInit && network && IsAdsMediationRemotelyEnabled() && IsInterstitialRemotelyEnabled())
        network->LoadInterstitial();
}

// Returns nothing, and a request that is refused or finds no ad loaded calls none of its
// callbacks, so a requester must not wait on them to go on.
void AdsManagerBase::ShowInterstitial(PlacementAction i_InterstitialShown, const std::string& i_PlacementId,
                                      PlacementAction i_InterstitialOpen, PlacementAction i_InterstitialClose,
                                      PlacementErrorAction i_InterstitialShownFail)
{
    KestruneSDKSlim::IMediationNetwork* network = Network();
    if (!IsInit || !network || !IsAdsMediationRemotelyEnabled() || !IsInterstitialRemotelyEnabled())
        return;
    ResetCallbacks(*m_InterstitialEventsDummy, InterstitialEventsGlobal, std::move(i_InterstitialShown),
                   std::move(i_InterstitialOpen), std::move(i_InterstitialClose), std::move(i_InterstitialShownFail),
                   i_PlacementId);
    // Tested before the loaded check, which dummy ads would pass anyway, because the network has
    // to be told through the second argument that this is a dummy.
    if (AreDummyAdsActive())
    {
        network->ShowInterstitial(m_InterstitialEventsDummy, true);
        return;
    }
    // The request is not queued. The load serves a later call, and this one has to be made again.
    if (!IsInterstitialLoaded())
    {
        LoadInterstitial();
        return;
    }
    if (ShowInterstitialPreview && InterstitialPreview)
    {
        // The manager or its network may be gone by the time the preview calls back, so both are
        // looked up again then instead of using the network pointer found above. The record is
        // captured as a shared pointer, which keeps it alive until that moment.
        InterstitialPreview->Show(
            [self = Engine::Handle<AdsManagerBase>(this), record = m_InterstitialEventsDummy]
            {
                AdsManagerBase* manager = self.Get();
                if (KestruneSDKSlim::IMediationNetwork* live = manager ? manager->Network() : nullptr)
                    live->ShowInterstitial(record, false);
            },
            {});
        return;
    }
    network->ShowInterstitial(m_InterstitialEventsDummy, false);
}

// Callers learn of a refusal from the result alone: with anything but Success the network was not
// asked to show, and none of these callbacks runs. The checks go from general to specific, so a
// network that has not started is reported even if reward videos are also disabled.
eRewardVideoCallResult AdsManagerBase::ShowRewardVideo(PlacementAction i_SuccessCallback,
                                                       const std::string& i_PlacementName,
                                                       PlacementAction i_OpenCallback, CloseAction i_CloseCallback,
                                                       PlacementErrorAction i_FailCallback)
{
    KestruneSDKSlim::IMediationNetwork* network = Network();
    if (!IsInit || !network)
        return eRewardVideoCallResult::AdsMediationNotInitialized;
    if (!IsAdsMediationRemotelyEnabled())
    {
        Engine::Debug::LogError("{} : ShowRewardVideo() Ads Mediation is disabled by RemoteSettings",
                                GetGameObject().Name());
        return eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings;
    }
    if (!IsRewardVideoRemotelyEnabled())
    {
        Engine::Debug::LogError("{} : ShowRewardVideo() RewardVideo is disabled by RemoteSettings",
                                GetGameObject().Name());
        return eRewardVideoCallResult::RewardVideoIsDisabledByRemoteSettings;
    }
    // Filled before availability is known, so a request refused below still leaves its placement
    // behind: after "Shop" is refused, a request naming "None" carries "Shop".
    ResetCallbacks(*m_RewardVideoCallbacksDummy, RewardVideoEventsGlobal, std::move(i_SuccessCallback),
                   std::move(i_OpenCallback), std::move(i_CloseCallback), std::move(i_FailCallback),
                   i_PlacementName);
    if (AreDummyAdsActive())
    {
        network->ShowRewardVideo(m_RewardVideoCallbacksDummy, true);
        return eRewardVideoCallResult::Success;
    }
    if (!IsRewardVideoLoaded())
        return eRewardVideoCallResult::RewardVideoIsNotAvailable;
    network->ShowRewardVideo(m_RewardVideoCallbacksDummy, false);
    return eRewardVideoCallResult::Success;
}

// Narrows the network's events to one of two answers by wrapping them for the fuller overload. The
// answers come only after a Success result; for any other result neither is called, and the caller
// has to act on the returned value.
eRewardVideoCallResult AdsManagerBase::ShowRewardVideo(Action i_CloseWithSuccessCallback,
                                                       Action i_CloseWithFailCallback,
                                                       const std::string& i_PlacementName)
{
    // A video that fails to display never closes; left to the close alone, a requester waiting
    // for one of its two answers would wait for good. So the failure answers too, and whichever
    // comes first is the only one.
    struct Outcome
    {
        Action Success;
        Action Fail;
        bool Ended = false;

        void End(bool i_Watched)
        {
            // Marks the request as ended and tells whether it already was. If a display failure is
            // followed by a close, the failure calls Fail, and the close finds Ended true and
            // returns. Being set before the answer runs, it also stops an answer that sets off
            // another event from being called twice.
            if (std::exchange(Ended, true))
                return;
            // Either answer may be empty. The request still counts as ended, and the other answer
            // is not used in its place.
            if (const Action& answer = i_Watched ? Success : Fail)
                answer();
        }
    };
    // Shared because the close and failure listeners each hold a copy, and both must see the same
    // Ended flag.
    auto outcome = std::make_shared<Outcome>();
    outcome->Success = std::move(i_CloseWithSuccessCallback);
    outcome->Fail = std::move(i_CloseWithFailCallback);
    // The success listener is left empty: whether the reward was earned is read from the close
    // event's flag, so the answer comes when the video closes.
    return ShowRewardVideo(
        {}, i_PlacementName, {}, [outcome](const std::string&, bool i_Success) { outcome->End(i_Success); },
        [outcome](const std::string&, const IAdNetworkError&) { outcome->End(false); });
}

// Reached through the global banner record, which passes a placement; the static event raised here
// carries none.
void AdsManagerBase::onBannerShown()
{
    s_OnBannerShown.Raise();
}

void AdsManagerBase::onBannerHidden()
{
    s_OnBannerHidden.Raise();
}

void AdsManagerBase::onInterstitialShown()
{
    StorageManager* storage = AdsStorage();
    if (!storage)
        return;
    // Counted when the ad appears, not when it closes, so the cool-down also runs while the ad is
    // on screen.
    storage->SetTotalInterstitialsWatched(storage->TotalInterstitialsWatched() + 1);
    storage->InterstitialCoolDownCounter = AdsManagerRemoteValues().InterstitialCoolDown.Value();
}

void AdsManagerBase::onRewardVideoClosed(bool i_Success)
{
    // A video abandoned or failed neither counts nor keeps interstitials away.
    if (!i_Success)
        return;
    if (StorageManager* storage = AdsStorage())
    {
        storage->SetTotalVideosWatched(storage->TotalVideosWatched() + 1);
        // Set, not extended: a shorter reward cool-down may cut a running interstitial one short.
        storage->InterstitialCoolDownCounter = AdsManagerRemoteValues().RewardVideoCoolDown.Value();
    }
    // Set even when there is no storage. It makes the next LevelLoaded skip its interstitial, so a
    // player who has just watched a video is not shown another ad at once.
    m_IsRewardVideoShownOnThisLevel = true;
}

void AdsManagerBase::Update()
{
    if (IsInit)
        CheckRewardVideoAvailability();
}

void AdsManagerBase::CheckRewardVideoAvailability()
{
    m_RVAvailbilityCounterChecker -= Engine::Time::DeltaTime();
    if (m_RVAvailbilityCounterChecker > 0.0f)
        return;
    // Starts again from the full interval and drops any overshoot: with 0.01 seconds left and a
    // 0.02 second frame, the check runs at -0.01 and the next wait is still a whole interval. A
    // long frame therefore causes one check, not several.
    m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
    const bool available = IsRewardVideoLoaded();
    // Listeners hear only of changes. The new state is stored before the event is raised, so it is
    // already up to date while they run.
    if (available == m_RVAvailabilityState)
        return;
    m_RVAvailabilityState = available;
    s_OnRewardVideoAvailabilityChange.Raise(available);
}

void AdsManagerBase::OnApplicationPause(bool i_Paused)
{
    if (k_IsEditor)
        return;
    if (KestruneSDKSlim::IMediationNetwork* network = Network())
        network->OnPause(i_Paused);
}

// Only remembers the result; LevelLoaded reads it when the next level comes up. Loading does not
// clear it, so a level left without a win or a loss is treated like the last one that ended.
void AdsManagerBase::LevelCompleted()
{
    m_IsLevelCompleted = true;
}

void AdsManagerBase::LevelFailed()
{
    m_IsLevelCompleted = false;
}

// The interstitial belongs to the level that just ended but is requested here, when the next one
// loads. It is skipped on a first attempt, without storage, or when a reward video was watched
// since the last load.
void AdsManagerBase::LevelLoaded()
{
    StorageManager* storage = AdsStorage();
    if (storage && !storage->IsFirstAttempt() && !m_IsRewardVideoShownOnThisLevel)
    {
        if (m_IsLevelCompleted)
        {
            // Pacing sees the number of the level just won, not of the one that follows.
            storage->SetCurrentLevel(storage->CurrentLevel() - 1);
            // After winning level 7 the stored level is already 8, so it reads 7 during this call
            // and 8 again after the next line. The two changes must stay paired: leaving between
            // them would set the player back a level.
            TryShowInterstitial(true);
            storage->SetCurrentLevel(storage->CurrentLevel() + 1);
        }
        else
        {
            TryShowInterstitial(false);
        }
    }
    // Cleared after the test and on each load, so one watched video holds back the interstitial of
    // one load only.
    m_IsRewardVideoShownOnThisLevel = false;
}

void AdsManagerBase::TryShowInterstitial(bool i_IsLevelCompleted)
{
    using Type = InterstitialHandler::InterstitialType;
    // With time-based pacing on, wins and losses are treated alike and the level result is
    // ignored.
    if (AdsManagerRemoteValues().IsInterstitialTimeBased())
        InterstitialHandler.TryShowInterstitial(Type::TimeBased);
    else
        InterstitialHandler.TryShowInterstitial(i_IsLevelCompleted ? Type::LevelCompleted : Type::LevelFailed);
}

void AdsManagerBase::ShowInterstitialOnLaunch()
{
    // Read again because the setting may have changed between registering the listener and the ad
    // becoming ready.
    if (AdsManagerRemoteValues().InterstitalSessionStartEnabled.Value())
        ShowInterstitial({}, k_NoPlacement);
    // Removed after the first ready event whether or not the ad was shown, so interstitials loaded
    // later in the session do not pop up by themselves. This runs inside the network's ready
    // event, so a network must allow a listener to be removed while it is being called.
    if (KestruneSDKSlim::IMediationNetwork* network = Network())
        network->RemoveOnInterstitialAdReadyEvent(m_LaunchInterstitialToken);
}

void AdsManagerBase::ShowMediationDebugPanel()
{
    if (KestruneSDKSlim::IMediationNetwork* network = Network())
        network->ShowMediationDebugger();
}

// Goes through the handler as a level load does, but with the type fixed, whatever the remote
// setting selects. It also skips LevelLoaded's own tests for a first attempt and a watched video.
void AdsManagerBase::ShowInterstitialTimedBased_Debug()
{
    InterstitialHandler.TryShowInterstitial(InterstitialHandler::InterstitialType::TimeBased);
}

void AdsManagerBase::ShowInterstitialNormal_Debug()
{
    InterstitialHandler.TryShowInterstitial(InterstitialHandler::InterstitialType::LevelCompleted);
}

// The result is dropped, so of the possible refusals only the two caused by remote settings leave
// a trace, in the log.
void AdsManagerBase::ShowRewardVideo_Debug()
{
    ShowRewardVideo(PlacementAction{}, "Debug", PlacementAction{}, CloseAction{}, PlacementErrorAction{});
}

// Requests a real interstitial instead of raising the shown event, and bypasses the handler; only
// the checks in ShowInterstitial apply.
void AdsManagerBase::InvokeInterstitialShown()
{
    ShowInterstitial({}, k_NoPlacement);
}

// Also a real request: s_OnBannerShown follows only if the network reports the banner as shown.
void AdsManagerBase::InvokeBannerShown()
{
    ShowBanner({}, k_NoPlacement);
}

void AdsManagerBase::InvokeBannerHidden()
{
    HideBanner();
}

void AdsManagerBase::InvokeDestroyBanner()
{
    DestroyBanner();
}
} // namespace KestruneSDKSlim
