/*
 * Joins the game and the mediation SDK in both directions. Game calls go through handles to the
 * three parts, which talk to the SDK. Reports come back on the SDK's thread, are copied into
 * closures, and run from the dispatcher's queue against whatever component and part still live.
 * Init has to come first, since it takes the queue and registers the listener; the parts receive
 * the SDK only once the initialised report has been handled.
 */
#include "game/ads/mediation/max/MAXMediation.h"

#include "engine/ads/AdSdkBinding.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "game/ads/mediation/max/MAXBanner.h"
#include "game/ads/mediation/max/MAXInterstitial.h"
#include "game/ads/mediation/max/MAXRewardVideo.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/MenuManagerBase.h"

#include <type_traits>
#include <utility>

namespace KestruneSDKSlim
{
namespace
{
constexpr const char* k_ConsentScreen = "Screen_GDPR";

// Consent is asked when the game requires it, the player has not given it, and the network has
// not settled that it does not apply.
bool ShouldAskConsent(const Engine::AdSdkConfiguration& i_Configuration)
{
    // A missing config counts as consent not required, whereas a missing storage manager counts as
    // consent not given. With consent required and no storage, the answer is true for any dialog
    // state but DoesNotApply.
    const GameConfig* config = GameConfig::Instance();
    if (!config || !config->Menus.GDPR.IsGDPRRequired)
        return false;
    const StorageManager* storage = StorageManager::FindInstance();
    if (storage && storage->IsGDPRConsentGiven())
        return false;
    return i_Configuration.ConsentDialogState != Engine::eConsentDialogState::DoesNotApply;
}
} // namespace

const GameSettings::AdsMediationBlock& MAXMediation::AdsSettings()
{
    const GameSettings* settings = GameSettings::Instance();
    KS_CHECK(settings, "the settings asset is provided before the scene loads");
    // The reference points into the settings object and is good only as long as that object
    // exists.
    return settings->AdsMediation;
}

void MAXMediation::Awake()
{
    SetRefs();
}

void MAXMediation::FillMissingRefs()
{
    Engine::GameObject& object = GetGameObject();
    if (!MAXBanner)
        MAXBanner = object.GetComponentInChildren<KestruneSDKSlim::MAXBanner>(true);
    if (!MAXInterstitial)
        MAXInterstitial = object.GetComponentInChildren<KestruneSDKSlim::MAXInterstitial>(true);
    if (!MAXRewardVideo)
        MAXRewardVideo = object.GetComponentInChildren<KestruneSDKSlim::MAXRewardVideo>(true);
}

void MAXMediation::SetRefs()
{
    // Forwarded calls use the handles, so a public pointer assigned later takes effect only when
    // this runs again.
    FillMissingRefs();
    m_BannerRef = MAXBanner;
    m_InterstitialRef = MAXInterstitial;
    m_RewardVideoRef = MAXRewardVideo;
}

KestruneSDKSlim::MAXBanner* MAXMediation::LiveBanner() const
{
    return m_BannerRef.Get();
}

KestruneSDKSlim::MAXInterstitial* MAXMediation::LiveInterstitial() const
{
    return m_InterstitialRef.Get();
}

KestruneSDKSlim::MAXRewardVideo* MAXMediation::LiveRewardVideo() const
{
    return m_RewardVideoRef.Get();
}

void MAXMediation::Init(std::function<void()> i_InitializedCallback)
{
    // The callback is added before the early return below, so a repeated call still registers its
    // own. Two calls with callbacks made before initialisation add two callbacks but start the SDK
    // once.
    if (i_InitializedCallback)
        AddOnInitializedCallback(std::move(i_InitializedCallback));
    if (m_IsInitRequested)
        return;
    m_IsInitRequested = true;
    m_Sdk = Engine::BoundAdSdk();
    // The request flag is already set, so later calls do not look for an SDK again.
    if (!m_Sdk)
        return;
    m_Queue = MainThreadDispatcher::Instance().SharedQueue();
    m_Self = this;
    // From here on the SDK's thread may call Deliver, which reads m_Queue and m_Self without a
    // lock, so both are filled in above. InitializeSdk comes last because it needs the key, and
    // its report needs the listener.
    m_Sdk->SetListener(this);
    m_Sdk->SetSdkKey(AdsSettings().MAXSDKKey);
    m_Sdk->InitializeSdk();
}

void MAXMediation::OnDestroy()
{
    // Returns once no report is being delivered; none comes after.
    if (m_Sdk)
        m_Sdk->SetListener(nullptr);
    // These are cleared only after SetListener has returned, because Deliver reads m_Queue on the
    // SDK's thread.
    m_Sdk = nullptr;
    m_Queue.reset();
}

void MAXMediation::Deliver(std::function<void(MAXMediation&)> i_Step)
{
    // There is no queue before Init has found an SDK or after OnDestroy, and a report is then
    // dropped.
    if (!m_Queue)
        return;
    // The closure carries a copy of the handle instead of this, because it may run after the
    // component has been destroyed; the step is then skipped.
    m_Queue->Push(MainThreadDispatcher::AsRoutine(
        [self = m_Self, step = std::move(i_Step)]
        {
            if (MAXMediation* mediation = self.Get())
                step(*mediation);
        }));
}

void MAXMediation::Initialized(const Engine::AdSdkConfiguration& i_Configuration)
{
    // A repeated initialised report, or a step that runs after m_Sdk was cleared, stops here, so
    // the parts are set up and the callbacks raised once.
    if (IsInit() || !m_Sdk)
        return;
    m_Sdk->SetHasUserConsent(true);
    if (ShouldAskConsent(i_Configuration))
        if (MenuManagerBase* menus = MenuManagerBase::FindInstance())
            menus->OpenMenuScreen(k_ConsentScreen);
    // The parts are set up before RaiseInitialized below, so a callback that asks for the first
    // interstitial finds an SDK in the part; without one, LoadInterstitial would do nothing.
    if (KestruneSDKSlim::MAXBanner* banner = LiveBanner())
    {
        banner->SetSdk(m_Sdk);
        banner->Initialize();
    }
    if (KestruneSDKSlim::MAXInterstitial* interstitial = LiveInterstitial())
    {
        interstitial->SetSdk(m_Sdk);
        interstitial->Initialize();
    }
    if (KestruneSDKSlim::MAXRewardVideo* video = LiveRewardVideo())
    {
        video->SetSdk(m_Sdk);
        video->Initialize();
    }
    // Set before the callbacks are raised, so code they run already sees the network as
    // initialised.
    SetIsInit(true);
    RaiseInitialized();
}

bool MAXMediation::IsInterstitialAvailable()
{
    KestruneSDKSlim::MAXInterstitial* interstitial = LiveInterstitial();
    // Also false before initialisation, because the part has no SDK until then.
    return interstitial && interstitial->IsInterstitialAvailable();
}

bool MAXMediation::IsRewardVideoAvailable()
{
    KestruneSDKSlim::MAXRewardVideo* video = LiveRewardVideo();
    return video && video->IsRewardVideoAvailable();
}

void MAXMediation::ShowBanner(const std::shared_ptr<BannerEvents>& i_Events)
{
    if (KestruneSDKSlim::MAXBanner* banner = LiveBanner())
        banner->ShowBanner(i_Events);
}

void MAXMediation::ShowInterstitial(const std::shared_ptr<InterstitialEvents>& i_Events, bool i_IsDummyAd)
{
    // With no live part the call ends here and the record receives no report.
    if (KestruneSDKSlim::MAXInterstitial* interstitial = LiveInterstitial())
        interstitial->ShowInterstitial(i_Events, i_IsDummyAd);
}

void MAXMediation::ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool i_IsDummyAd)
{
    if (KestruneSDKSlim::MAXRewardVideo* video = LiveRewardVideo())
        video->ShowRewardVideo(i_Events, i_IsDummyAd);
}

void MAXMediation::HideBanner()
{
    if (KestruneSDKSlim::MAXBanner* banner = LiveBanner())
        banner->HideBanner();
}

void MAXMediation::DestroyBanner()
{
    if (KestruneSDKSlim::MAXBanner* banner = LiveBanner())
        banner->DestroyBanner();
}

void MAXMediation::LoadInterstitial()
{
    if (KestruneSDKSlim::MAXInterstitial* interstitial = LiveInterstitial())
        interstitial->LoadInterstitial();
}

void MAXMediation::ShowMediationDebugger()
{
    // This uses the component's own SDK pointer, which Init sets, so the debugger can be opened
    // before the initialised report has arrived.
    if (m_Sdk)
        m_Sdk->ShowMediationDebugger();
}

IBanner* MAXMediation::Banner()
{
    // Converting a null part pointer to its interface keeps it null, so callers get null once the
    // banner is gone.
    return LiveBanner();
}

IInterstitial* MAXMediation::Interstitial()
{
    return LiveInterstitial();
}

IRewardVideo* MAXMediation::RewardVideo()
{
    return LiveRewardVideo();
}

// The SDK's thread from here on: copy what the report says and queue it.

template <typename Part> Part* MAXMediation::LivePart() const
{
    // The choice has to be made at compile time: with a plain if, each return would have to
    // convert to Part*, and a MAXBanner* does not convert to a MAXInterstitial*. The last branch
    // compiles only for a type that a MAXRewardVideo* converts to.
    if constexpr (std::is_same_v<Part, KestruneSDKSlim::MAXBanner>)
        return LiveBanner();
    else if constexpr (std::is_same_v<Part, KestruneSDKSlim::MAXInterstitial>)
        return LiveInterstitial();
    else
        return LiveRewardVideo();
}

template <typename Part, typename Step> void MAXMediation::DeliverTo(Step i_Step)
{
    // The part is looked up when the step runs, not when it is queued, so a part destroyed in
    // between simply misses the report.
    Deliver(
        [step = std::move(i_Step)](MAXMediation& i_Self)
        {
            if (Part* part = i_Self.LivePart<Part>())
                step(*part);
        });
}

void MAXMediation::OnSdkInitialized(const Engine::AdSdkConfiguration& i_Configuration)
{
    // The configuration is captured by value because the step runs after this call may have
    // returned and its argument may be gone.
    Deliver([i_Configuration](MAXMediation& i_Self) { i_Self.Initialized(i_Configuration); });
}

void MAXMediation::OnBannerLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode)
{
    DeliverTo<KestruneSDKSlim::MAXBanner>([i_AdUnitId, i_ErrorCode](KestruneSDKSlim::MAXBanner& i_Banner)
                                          { i_Banner.OnBannerLoadFailed(i_AdUnitId, i_ErrorCode); });
}

void MAXMediation::OnInterstitialLoaded(const Engine::AdInfo&)
{
    // Deliver is used rather than DeliverTo because the ready event is raised even when no
    // interstitial part lives. The part hears first, so its retry is told of the success before
    // any ready handler runs.
    Deliver(
        [](MAXMediation& i_Self)
        {
            if (KestruneSDKSlim::MAXInterstitial* interstitial = i_Self.LiveInterstitial())
                interstitial->OnAdLoaded();
            i_Self.RaiseInterstitialAdReady();
        });
}

void MAXMediation::OnInterstitialLoadFailed(const std::string&, int i_ErrorCode)
{
    // The ad unit id is dropped, since the part only schedules another load, whatever the code.
    DeliverTo<KestruneSDKSlim::MAXInterstitial>([i_ErrorCode](KestruneSDKSlim::MAXInterstitial& i_Part)
                                                { i_Part.OnAdLoadFailed(i_ErrorCode); });
}

void MAXMediation::OnInterstitialDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode)
{
    // The whole info is copied because the part needs two fields of it: the show id to match the
    // failure to its show, and the ad unit id for the error it reports.
    DeliverTo<KestruneSDKSlim::MAXInterstitial>([i_Info, i_ErrorCode](KestruneSDKSlim::MAXInterstitial& i_Part)
                                                { i_Part.OnAdDisplayFailed(i_Info, i_ErrorCode); });
}

void MAXMediation::OnInterstitialDisplayed(const Engine::AdInfo& i_Info)
{
    DeliverTo<KestruneSDKSlim::MAXInterstitial>([i_Info](KestruneSDKSlim::MAXInterstitial& i_Part)
                                                { i_Part.OnAdDisplayed(i_Info); });
}

void MAXMediation::OnInterstitialHidden(const Engine::AdInfo& i_Info)
{
    // Once accepted, this ends the show: the part requests the next ad, reports closed and
    // restores the sounds.
    DeliverTo<KestruneSDKSlim::MAXInterstitial>([i_Info](KestruneSDKSlim::MAXInterstitial& i_Part)
                                                { i_Part.OnAdHidden(i_Info); });
}

void MAXMediation::OnRewardedAdLoaded(const Engine::AdInfo&)
{
    // Unlike a loaded interstitial, a loaded rewarded ad raises no ready event on this component;
    // only the part is told.
    DeliverTo<KestruneSDKSlim::MAXRewardVideo>([](KestruneSDKSlim::MAXRewardVideo& i_Part) { i_Part.OnAdLoaded(); });
}

void MAXMediation::OnRewardedAdLoadFailed(const std::string&, int i_ErrorCode)
{
    DeliverTo<KestruneSDKSlim::MAXRewardVideo>([i_ErrorCode](KestruneSDKSlim::MAXRewardVideo& i_Part)
                                               { i_Part.OnAdLoadFailed(i_ErrorCode); });
}

void MAXMediation::OnRewardedAdDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode)
{
    DeliverTo<KestruneSDKSlim::MAXRewardVideo>([i_Info, i_ErrorCode](KestruneSDKSlim::MAXRewardVideo& i_Part)
                                               { i_Part.OnAdDisplayFailed(i_Info, i_ErrorCode); });
}

void MAXMediation::OnRewardedAdDisplayed(const Engine::AdInfo& i_Info)
{
    DeliverTo<KestruneSDKSlim::MAXRewardVideo>([i_Info](KestruneSDKSlim::MAXRewardVideo& i_Part)
                                               { i_Part.OnAdDisplayed(i_Info); });
}

void MAXMediation::OnRewardedAdClicked(const Engine::AdInfo& i_Info)
{
    // Clicks are passed on for rewarded ads only; the interstitial part has no handler for them.
    DeliverTo<KestruneSDKSlim::MAXRewardVideo>([i_Info](KestruneSDKSlim::MAXRewardVideo& i_Part)
                                               { i_Part.OnAdClicked(i_Info); });
}

void MAXMediation::OnRewardedAdHidden(const Engine::AdInfo& i_Info)
{
    DeliverTo<KestruneSDKSlim::MAXRewardVideo>([i_Info](KestruneSDKSlim::MAXRewardVideo& i_Part)
                                               { i_Part.OnAdHidden(i_Info); });
}

void MAXMediation::OnRewardedAdReceivedReward(const Engine::AdInfo& i_Info)
{
    // The reward is a report of its own, separate from the hidden one, and the info goes with it
    // so that the part can tell which show earned it.
    DeliverTo<KestruneSDKSlim::MAXRewardVideo>([i_Info](KestruneSDKSlim::MAXRewardVideo& i_Part)
                                               { i_Part.OnAdReceivedReward(i_Info); });
}
} // namespace KestruneSDKSlim
