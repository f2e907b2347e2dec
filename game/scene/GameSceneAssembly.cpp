#include "game/scene/GameSceneAssembly.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/scene/PreviewStageAssembly.h"
#include "game/scene/templates/PhysicsLayers.h"

#include "game/scene/templates/ArenaTemplates.h"
#include "game/scene/templates/CameraTemplates.h"
#include "game/scene/templates/CharacterTemplates.h"
#include "game/scene/templates/GridEdgeAssembly.h"
#include "game/scene/templates/SkinTemplates.h"
#include "game/scene/templates/ThemeTemplates.h"
#include "game/scene/ui/AdsInterfaceAssembly.h"
#include "game/scene/ui/InterfaceAssembly.h"
#include "game/scene/ui/RateUsAssembly.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/ads/preview/AdsInterstitialPreview.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerHelpManager.h"
#include "game/ads/dispatch/MainThreadDispatcher.h"
#include "game/ads/mediation/ironsource/IronSourceBanner.h"
#include "game/ads/mediation/ironsource/IronSourceInterstitial.h"
#include "game/ads/mediation/ironsource/IronSourceMediation.h"
#include "game/ads/mediation/ironsource/IronSourceRewardVideo.h"
#include "game/ads/mediation/max/MAXBanner.h"
#include "game/ads/mediation/max/MAXInterstitial.h"
#include "game/ads/mediation/max/MAXMediation.h"
#include "game/ads/mediation/max/MAXRewardVideo.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/InteractionManager.h"
#include "game/framework/managers/Loader.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/managers/SplashScreenManager.h"
#include "game/framework/pool/PoolManager.h"
#include "game/framework/sound/GameClips.h"
#include "game/framework/sound/SoundManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"
#include "game/ui/menus/MenuManager.h"
#include "game/ui/rateus/RateUsPopUp.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
template <typename T> T& ChildWith(Engine::Scene& i_Scene, Engine::GameObject& i_Parent, const char* i_Name)
{
    return i_Scene.CreateObject(i_Name, &i_Parent).AddComponent<T>();
}

void AssembleSplash(Engine::Scene& i_Scene, Engine::GameObject& i_Registry)
{
    Engine::GameObject& splash = i_Scene.CreateObject("SplashScreen", &i_Registry);
    AssembleSplashInterface(i_Scene, splash);
    splash.AddComponent<SplashScreenManager>();
}

// Synthesised once per run; every assembled scene shares the clips.
const GameClips& Clips()
{
    static const GameClips s_Clips = GameClips::Build();
    return s_Clips;
}

// Seconds the ads manager waits for the remote settings before starting the network anyway.
constexpr int k_RemoteConfigTimeoutSeconds = 3;

// The ads manager with its dispatcher, the network adapter it binds with its three parts, and the
// second network's adapter, switched off.
AdsManager& AssembleAds(Engine::Scene& i_Scene, Engine::GameObject& i_Registry)
{
    Engine::GameObject& holder = i_Scene.CreateObject("AdsManager", &i_Registry);
    holder.AddComponent<MainThreadDispatcher>();
    AdsManager& ads = holder.AddComponent<AdsManager>();
    ads.RemoteConfigTimeoutSeconds = k_RemoteConfigTimeoutSeconds;

    Engine::GameObject& max = i_Scene.CreateObject("MAXMediation", &holder);
    MAXMediation& mediation = max.AddComponent<MAXMediation>();
    mediation.MAXBanner = &ChildWith<MAXBanner>(i_Scene, max, MAXBanner::ClassName());
    mediation.MAXInterstitial = &ChildWith<MAXInterstitial>(i_Scene, max, MAXInterstitial::ClassName());
    mediation.MAXRewardVideo = &ChildWith<MAXRewardVideo>(i_Scene, max, MAXRewardVideo::ClassName());
    ads.IMediationNetwork = &mediation;

    Engine::GameObject& ironSource = i_Scene.CreateObject("IronSourceMediation", &holder);
    ironSource.SetActive(false);
    IronSourceMediation& second = ironSource.AddComponent<IronSourceMediation>();
    second.IronSourceBanner = &ChildWith<IronSourceBanner>(i_Scene, ironSource, IronSourceBanner::ClassName());
    second.IronSourceInterstitial =
        &ChildWith<IronSourceInterstitial>(i_Scene, ironSource, IronSourceInterstitial::ClassName());
    second.IronSourceRewardVideo =
        &ChildWith<IronSourceRewardVideo>(i_Scene, ironSource, IronSourceRewardVideo::ClassName());

    i_Scene.CreateObject("BannerHelpManager").AddComponent<BannerHelpManager>();
    return ads;
}

void AssembleSound(Engine::Scene& i_Scene)
{
    Engine::GameObject& holder = i_Scene.CreateObject("SoundManager");
    auto& musicSource = ChildWith<Engine::AudioSourceComponent>(i_Scene, holder, "Music");
    // The music plays from the start; the stored mute switch decides whether it is heard.
    musicSource.PlayOnEnable = true;
    Engine::AudioSource& music = musicSource.Source();
    Engine::AudioSource& game = ChildWith<Engine::AudioSourceComponent>(i_Scene, holder, "SFX Game").Source();
    Engine::AudioSource& ui = ChildWith<Engine::AudioSourceComponent>(i_Scene, holder, "SFX UI").Source();
    music.SetLoop(true);
    music.SetVolume(0.5f);
    const GameClips& clips = Clips();
    music.SetClip(clips.Music);
    SoundManager& sound = holder.AddComponent<SoundManager>();
    sound.MusicSource = &music;
    sound.SFXGameAudioSource = &game;
    sound.SFXUIAudioSource = &ui;
    sound.UIClickSFX = clips.UIClick;
    sound.ShootClip = clips.Shoot;
    sound.KilledClips = clips.Killed;
    sound.KickClips = clips.Kick;
    sound.ActiveKickClips = clips.ActiveKick;
    sound.CompleteClip = clips.Complete;
    sound.GreenLightClip = clips.GreenLight;
    sound.RedLightClip = clips.RedLight;
}
} // namespace

void AssembleLoaderScene(Engine::Scene& i_Scene)
{
    Engine::Slider& bar = AssembleLoaderInterface(i_Scene);
    Loader& loader = i_Scene.CreateObject("Loader").AddComponent<Loader>();
    loader.SceneName = k_GameSceneName;
    loader.Slider = &bar;
}

void AssembleGameScene(Engine::Scene& i_Scene)
{
    if (Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find(i_Scene.Manager()))
        ConfigurePhysics(*world);
    // The registry and the service managers it names, as its children.
    Engine::GameObject& registry = i_Scene.CreateObject("Managers");
    ChildWith<StorageManager>(i_Scene, registry, "StorageManager");
    AnalyticsManager& analytics = ChildWith<AnalyticsManager>(i_Scene, registry, "AnalyticsManager");
    // The design-event service and app activation. Without the remote-configuration flag, which
    // would hold the launch event back for a signal nothing raises, the launch is logged too.
    analytics.AnalyticsServices = eAnalyticsServices::GameAnalytics | eAnalyticsServices::Facebook;
    analytics.SendAdsBannersEvents = true;
    analytics.SendAdsEventsAppsFlyer = true;
    analytics.SendGameLaunchEventAppsFlyer = true;
    // The storage counts levels from 1 already.
    analytics.IsCurrentLevelZeroBased = false;
    ChildWith<RemoteSettingsManager>(i_Scene, registry, "RemoteSettingsManager");
    AdsManager& ads = AssembleAds(i_Scene, registry);
    ChildWith<GameManager>(i_Scene, registry, "GameManager");
    ChildWith<HapticManager>(i_Scene, registry, "HapticManager");
    InteractionManager& interaction = ChildWith<InteractionManager>(i_Scene, registry, "InteractionManager");
    AssembleSplash(i_Scene, registry);
    registry.AddComponent<Managers>();

    PoolManager& pool = i_Scene.CreateObject("PoolManager").AddComponent<PoolManager>();
    ConfigureArenaPool(pool);
    ConfigureCharacterPool(pool);
    Engine::GameObject& input = i_Scene.CreateObject("InputManager");
    input.AddComponent<InputManager>();
    i_Scene.CreateObject("MenuManager").AddComponent<MenuManager>();
    i_Scene.CreateObject("ShopManager").AddComponent<Shop::ShopManager>();
    AssembleSound(i_Scene);
    i_Scene.CreateObject("ShortcutsManager").AddComponent<ShortcutsManager>();

    // The arena: level manager with its light and materials, the rim along the grid's border, the
    // water under the grid, the cameras and the theme manager.
    AssembleArena(i_Scene);
    AssembleGridEdge(i_Scene);
    AssembleFallTrigger(i_Scene);
    AssembleCameras(i_Scene);
    AssembleColorSchemeManager(i_Scene);

    // The HUD's input area feeds the input manager, the screens sit above it.
    AssembleInterface(i_Scene);
    // The shop's dancing character, in the element its card leaves for it.
    if (Engine::GameObject* previewElement = FindShopPreviewElement(i_Scene))
        AssemblePreviewStage(i_Scene, previewElement);
    // The ads' canvas over them, with the count-down the ads manager opens before an interstitial.
    ads.InterstitialPreview = &AssembleAdsInterface(i_Scene);
    RateUsPopUp& rateUs = AssembleRateUsPopup(i_Scene);
    interaction.RateUsPopup = &rateUs;
    interaction.SelectedSchema = rateUs.SelectedSchema;
}

void RegisterScenes(Engine::SceneManager& i_Scenes)
{
    // Templates first: the pool instantiates them when the game scene wakes.
    RegisterSkinTemplates(i_Scenes.Templates());
    RegisterArenaTemplates(i_Scenes.Templates());
    RegisterCharacterTemplates(i_Scenes.Templates());
    RegisterInterfaceTemplates(i_Scenes);
    i_Scenes.RegisterScene(k_LoaderSceneName, AssembleLoaderScene);
    i_Scenes.RegisterScene(k_GameSceneName, AssembleGameScene);
}
} // namespace StillStanding
