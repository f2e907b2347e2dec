/*
 * Builds the coin counter and what flying coins need: the HUD's sender, the manager with its
 * canvas for earn messages, and the pool's recipes for icons and messages. The HUD must already be
 * in the scene, which is checked; the HUD manager and the pool are optional, and their steps are
 * skipped when they are absent. AssembleCoinCounter also works under other parents, as it depends
 * only on its arguments and the game config. The two Build functions are not called here directly
 * but handed to the pool as callbacks.
 */
#include "game/scene/ui/CollectablesAssembly.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/CoinUpdater.h"
#include "game/economy/collectables/CollectableEarnMessage.h"
#include "game/economy/collectables/CollectableManager.h"
#include "game/economy/collectables/CollectableUI.h"
#include "game/economy/collectables/CollectableUpdater.h"
#include "game/economy/collectables/UniversalCollectableSender.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManager.h"
#include "game/scene/ui/UiKit.h"
#include "game/ui/hud/HUDManager.h"
#include "game/util/animators/Scaler.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;
using namespace KestruneSDKSlim::Collectable;
using namespace UiKit;
using Engine::Vector2;

namespace
{
// Must stay equal to the name the HUD canvas is created with, as the HUD is looked up by it.
constexpr const char* k_HudName = "HUD";
constexpr const char* k_CounterName = "Coin Counter";
constexpr const char* k_ManagerName = "CollectableManager";
// Between the HUD canvas at 0 and the menus at 10, so messages show over the HUD but under an open
// menu.
constexpr int k_EarnMessagesSortOrder = 5;
constexpr int k_InitialFlyingIcons = 20;
constexpr int k_InitialEarnMessages = 2;
const Vector2 k_CounterAnchor{0.0f, 1.0f};
const Vector2 k_CollectablesCentre{0.5f, 0.5f};

void BuildFlyingIcon(Engine::GameObject& i_Root, ePoolType i_Kind)
{
    // This root does not come from Element or Fill, so its RectTransform and size are set by hand.
    auto& rect = i_Root.AddComponent<Engine::RectTransform>();
    rect.SizeDelta = {80.0f, 80.0f};
    Circle(i_Root, Palette::Yellow).RaycastTarget = false;
    // Must be the kind the icon is registered under in the pool's definitions.
    i_Root.AddComponent<CollectableUI>().PoolType = i_Kind;
}

void BuildEarnMessage(Engine::GameObject& i_Root)
{
    auto& rect = i_Root.AddComponent<Engine::RectTransform>();
    rect.SizeDelta = {320.0f, 110.0f};
    // The panel, text and icon share one CanvasGroup and fade together. The particles are a
    // sibling of the group, so its alpha does not reach them.
    Engine::GameObject& group = Fill(i_Root, CollectableEarnMessage::k_AlphaGroupName);
    group.AddComponent<Engine::CanvasGroup>();
    RoundedRect(Fill(group, CollectableEarnMessage::k_PanelName), Palette::Shade, 50.0f).RaycastTarget =
        false;
    // The text box spans -150 to 70 and the icon 70 to 150, so they meet without overlapping and
    // leave 10 units at both ends of the 320-wide message. "+{0}" is a pattern whose placeholder
    // takes the amount.
    Label(Element(group, CollectableEarnMessage::k_TextName, k_CollectablesCentre, {-40.0f, 0.0f},
                  {220.0f, 110.0f}),
          "+{0}", 76.0f, Palette::Yellow, 7.0f)
        .RaycastTarget = false;
    Circle(Element(group, CollectableEarnMessage::k_IconName, k_CollectablesCentre, {110.0f, 0.0f},
                   {80.0f, 80.0f}),
           Palette::Yellow)
        .RaycastTarget = false;
    Engine::GameObject& particles = Fill(i_Root, CollectableEarnMessage::k_ParticlesName);
    auto& system = particles.AddComponent<Engine::ParticleSystem>();
    system.Style = Engine::eParticleStyle::Burst;
    system.StartColor = Palette::Yellow;
    i_Root.AddComponent<CollectableEarnMessage>();
}

void ConfigureCollectablesPool(PoolManager& i_Pool)
{
    // Assigning by key replaces an existing entry, so a second call does not add duplicates.
    i_Pool.PoolItemsDefinition[ePoolType::CollectableUI] = {
        false,
        {"CollectableUI",
         [](Engine::GameObject& i_Root) { BuildFlyingIcon(i_Root, ePoolType::CollectableUI); }},
        {},
        k_InitialFlyingIcons};
    i_Pool.PoolItemsDefinition[ePoolType::CollectableEarnMessage] = {
        false, {"CollectableEarnMessage", BuildEarnMessage}, {}, k_InitialEarnMessages};
}
} // namespace

// A pill with the coin and the amount; both counter families on it, the one that matches the
// configured coin balance enabled. The children carry the older names, which both families know.
CollectableUpdater& AssembleCoinCounter(Engine::GameObject& i_Parent, Vector2 i_Anchor, Vector2 i_Position)
{
    Engine::GameObject& counter = Element(i_Parent, k_CounterName, i_Anchor, i_Position, {270.0f, 90.0f});
    RoundedRect(counter, {0.0f, 0.0f, 0.0f, 0.35f}, 50.0f).RaycastTarget = false;
    Engine::GameObject& icon =
        Element(counter, UI::CoinContainer::k_IconName, {0.0f, 0.5f}, {48.0f, 0.0f}, {76.0f, 76.0f});
    Circle(icon, Palette::Yellow).RaycastTarget = false;
    auto& pop = icon.AddComponent<Scaler>();
    pop.SetInitialScaleStart = true;
    // The pop shrinks from 1.3 to 1. OutBack overshoots its end value, so the icon dips slightly
    // below its normal size before it settles.
    pop.InitialScale = Engine::Vector3(1.3f, 1.3f, 1.0f);
    pop.FinalScale = Engine::Vector3(1.0f);
    pop.Duration = 0.25f;
    pop.Ease = Engine::eEase::OutBack;
    // A child of the icon at zero offset, so the point coins fly to follows the icon wherever the
    // counter is placed.
    Element(icon, UI::CoinContainer::k_MoveTargetName, k_CollectablesCentre, {0.0f, 0.0f}, {76.0f, 76.0f});
    Engine::Text& text = Label(
        Element(counter, UI::CoinContainer::k_TextName, k_CollectablesCentre, {45.0f, 0.0f}, {190.0f, 90.0f}),
        "0", 64.0f, Palette::White, 6.0f);
    text.RaycastTarget = false;

    // Both components get their references, but exactly one is enabled, so two counters never
    // drive the same text.
    const bool isUseCollectables = GameConfig::Required().HUD.IsUseCollectables;
    auto& collectables = counter.AddComponent<CollectableUpdater>();
    collectables.SetRefs();
    collectables.SetEnabled(isUseCollectables);
    auto& coins = counter.AddComponent<UI::CoinUpdater>();
    coins.SetRefs();
    coins.SetEnabled(!isUseCollectables);
    // Returned even when it is the disabled one; callers can still reach the counter object
    // through it.
    return collectables;
}

// The older coins have no pool kind of their own here: they fly as CollectableUI icons.
void AssembleCollectables(Engine::Scene& i_Scene)
{
    Engine::GameObject* hud = i_Scene.Find(k_HudName);
    KS_CHECK(hud, "the HUD is assembled before the collectables");
    // The position is the centre of the 270 by 90 pill, so it spans 25 to 295 from the left edge
    // and 17 to 107 from the top.
    Engine::GameObject& counter = AssembleCoinCounter(*hud, k_CounterAnchor, {160.0f, -62.0f}).GetGameObject();
    if (HUDManager* manager = hud->GetComponent<HUDManager>())
        manager->m_CoinUpdater = &counter;

    Element(*hud, UniversalCollectableSender::k_ObjectName, {0.0f, 0.0f}, {0.0f, 0.0f}, {80.0f, 80.0f})
        .AddComponent<UniversalCollectableSender>();

    Engine::GameObject& managerObject = i_Scene.CreateObject(k_ManagerName, hud);
    // Its own canvas, although it is a child of the HUD, so that it can have a sort order of its
    // own.
    managerObject.AddComponent<Engine::Canvas>().SortOrder = k_EarnMessagesSortOrder;
    managerObject.AddComponent<CollectableManager>().SetRefs();

    // Without a pool the definitions are not registered, and the rest of the setup still stands.
    if (PoolManager* pool = PoolManager::FindInstance())
        ConfigureCollectablesPool(*pool);
}
} // namespace StillStanding
