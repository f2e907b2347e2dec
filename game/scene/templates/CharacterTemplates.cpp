/*
 * Builds the object trees of the player and the bots, and the water trigger under the grid.
 * BuildCharacter lays down what both kinds share and hands back the object that follows the body,
 * on which the two builders hang their own parts. Each builder adds its character component first,
 * because the kick triggers point to it, and calls SetRefs last, when the named children exist.
 * The registry and the pool get templates with the same build functions. The skin selector is
 * filled from the templates registered at that moment, so the skins must be registered before a
 * character is built.
 */
#include "game/scene/templates/CharacterTemplates.h"

#include "game/scene/templates/ChildObject.h"
#include "game/scene/templates/PhysicsLayers.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/economy/shop/eItemType.h"
#include "game/framework/pool/PoolManagerBase.h"
#include "game/gameplay/characters/ActiveKickTrigger.h"
#include "game/gameplay/characters/Bot.h"
#include "game/gameplay/characters/KickTrigger.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/skins/SkinSelector.h"
#include "game/gameplay/triggers/FallTrigger.h"
#include "game/scene/templates/SkinTemplates.h"

#include <utility>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
constexpr int k_InitialPlayerQuantity = 1;
// The kick volumes sit at the waist: a running character kicks whoever its volume reaches.
constexpr float k_KickVolumeHeight = 0.9f;
constexpr float k_KickVolumeRadius = 0.4f;
// Together with the kick radius this sets the reach: at equal height a kick volume meets a
// detector once their centres are less than 0.4 + 0.3 = 0.7 apart.
constexpr float k_KickDetectorRadius = 0.3f;
constexpr float k_CameraTargetHeight = 1.2f;
constexpr float k_KickEffectSeconds = 0.5f;
constexpr float k_KillEffectSeconds = 1.0f;
constexpr float k_EmojiSeconds = 1.2f;
constexpr int k_EmojisPerKind = 3;
// The water: far below the platforms' undersides and much wider than the largest grid.
constexpr float k_FallTriggerTop = -2.0f;
constexpr float k_FallTriggerSize = 1000.0f;
// Thick enough that a fast faller is still inside at some physics step instead of passing through
// between two of them.
constexpr float k_FallTriggerThickness = 4.0f;

// Sets only the timing and returns the new effect, so the caller must fill in style, colour,
// speed, size and lifetime.
Engine::ParticleSystem& Effect(Engine::GameObject& i_Parent, const char* i_Name, float i_Seconds,
                               bool i_Loop = false)
{
    Engine::ParticleSystem& effect = Child(i_Parent, i_Name).AddComponent<Engine::ParticleSystem>();
    effect.Duration = i_Seconds;
    effect.Loop = i_Loop;
    return effect;
}

// A trigger reports overlaps but pushes nobody. The layer goes on the object itself, and the
// matrix in ConfigurePhysics then decides which other volumes it can meet.
void SphereTrigger(Engine::GameObject& i_Object, float i_Radius, Engine::Vector3 i_Center, int i_Layer)
{
    Engine::SphereCollider& collider = i_Object.AddComponent<Engine::SphereCollider>(i_Radius);
    collider.SetCenter(i_Center);
    collider.SetTrigger(true);
    i_Object.SetLayer(i_Layer);
}

// i_IsActive is true for the volume that kicks and false for the detector that is kicked. The
// trigger keeps a plain pointer to the character, which sits at the root of the same tree.
KickTrigger& AddKickTrigger(Engine::GameObject& i_Object, Character& i_Character, bool i_IsActive)
{
    KickTrigger& trigger = i_Object.AddComponent<KickTrigger>();
    trigger.IsActive = i_IsActive;
    trigger.TargetCharacter = &i_Character;
    return trigger;
}

// What both kinds share: the selector of catalogue skins on the character's own object, the
// object that follows the body with the kicking volume and the camera target, and the effects.
// Returns the object that follows the body.
Engine::GameObject& BuildCharacter(Engine::GameObject& i_Root, Character& i_Character,
                                   bool i_IsManualSelection)
{
    SkinSelector& selector = i_Root.AddComponent<SkinSelector>();
    selector.SetIsManualSelection(i_IsManualSelection);
    UseCatalogueSkins(selector);

    Engine::GameObject& move = Child(i_Root, Character::k_MoveObjectName);
    // A child of the moving object, so the kick volume is carried along with the body.
    Engine::GameObject& kick = Child(move, Character::k_KickTriggerName);
    SphereTrigger(kick, k_KickVolumeRadius, Engine::Vector3(0.0f, k_KickVolumeHeight, 0.0f), k_KickLayer);
    AddKickTrigger(kick, i_Character, true);
    Child(move, Character::k_TargetName, Engine::Vector3(0.0f, k_CameraTargetHeight, 0.0f));

    Engine::ParticleSystem& kickPuff = Effect(i_Root, Character::k_KickParticlesName, k_KickEffectSeconds);
    kickPuff.Style = Engine::eParticleStyle::Burst;
    kickPuff.StartColor = {1.0f, 0.95f, 0.8f, 0.9f};
    kickPuff.Count = 10;
    kickPuff.Speed = 3.0f;
    kickPuff.Size = 0.22f;
    // Shorter than the effect's 0.5 seconds, so particles born at its start are gone when it ends;
    // the kill burst keeps the same order with 0.8 of 1.0.
    kickPuff.Lifetime = 0.45f;
    Engine::ParticleSystem& killBurst = Effect(i_Root, Character::k_KillParticlesName, k_KillEffectSeconds);
    killBurst.Style = Engine::eParticleStyle::Burst;
    killBurst.StartColor = {0.95f, 0.2f, 0.3f, 1.0f};
    killBurst.Count = 24;
    killBurst.Speed = 4.5f;
    killBurst.Size = 0.16f;
    killBurst.Lifetime = 0.8f;
    return move;
}

void BuildPlayer(Engine::GameObject& i_Root)
{
    // Has to exist before BuildCharacter runs, which hands its address to the kick trigger.
    Player& player = i_Root.AddComponent<Player>();
    Engine::GameObject& move = BuildCharacter(i_Root, player, false);

    // Where the bots' kicks land on the player.
    Engine::GameObject& detector = Child(move, Bot::k_KickDetectorName);
    SphereTrigger(detector, k_KickDetectorRadius, Engine::Vector3(0.0f, k_KickVolumeHeight, 0.0f),
                  k_KickDetectorLayer);
    AddKickTrigger(detector, player, false);

    Engine::GameObject& active =
        Child(move, Player::k_ActiveKickTriggerName, Engine::Vector3(0.0f, 0.0f, 0.8f));
    // The box size is the full extent. With the object 0.8 ahead and the centre at 0.9, it covers
    // z from 0.2 to 1.4, y from 0.2 to 1.6 and 0.6 to either side.
    Engine::BoxCollider& box = active.AddComponent<Engine::BoxCollider>(Engine::Vector3(1.2f, 1.4f, 1.2f));
    box.SetCenter(Engine::Vector3(0.0f, k_KickVolumeHeight, 0.0f));
    box.SetTrigger(true);
    active.SetLayer(k_KickLayer);
    active.AddComponent<ActiveKickTrigger>();

    // The only looping effect here: its one second is the length of a cycle, not the end of the
    // rain.
    Engine::ParticleSystem& rain = Effect(i_Root, Player::k_RainVFXName, 1.0f, true);
    rain.Style = Engine::eParticleStyle::Rain;
    rain.StartColor = {0.8f, 0.88f, 1.0f, 0.55f};
    rain.Count = 500;
    rain.Speed = 16.0f;
    rain.Size = 0.5f;
    // At 16 units a second this lets a drop travel about 22 units.
    rain.Lifetime = 1.4f;
    rain.Spread = 16.0f;
    // Stays last, so that every child made above is there to be found.
    player.SetRefs();
}

void BuildBot(Engine::GameObject& i_Root)
{
    Bot& bot = i_Root.AddComponent<Bot>();
    // The selector this adds to the root is the one fetched just below, so the call has to come
    // first.
    Engine::GameObject& move = BuildCharacter(i_Root, bot, true);
    // The crowd wears its thrown-away skins again, renewed, rather than building them every level.
    i_Root.GetComponent<SkinSelector>()->SetRecycleSkins(true);

    // Follows the kick body every physics step, so it sits where the body lies after a kick.
    Engine::GameObject& detector = Child(i_Root, Bot::k_KickDetectorName);
    // No waist height here, unlike the player's detector: this one hangs on the root and is itself
    // moved to the body, so the sphere is centred on it.
    SphereTrigger(detector, k_KickDetectorRadius, Engine::Vector3(0.0f), k_KickDetectorLayer);
    AddKickTrigger(detector, bot, false);

    // Each kind of face in its own colour: tearful blue, sunny yellow, queasy green.
    const std::pair<const char*, Engine::Color> k_EmojiKinds[] = {
        {Bot::k_CryEmojisName, {0.55f, 0.75f, 1.0f, 1.0f}},
        {Bot::k_FunnyEmojisName, {1.0f, 0.85f, 0.3f, 1.0f}},
        {Bot::k_UncomfortableEmojisName, {0.6f, 0.9f, 0.45f, 1.0f}},
    };
    for (const auto& [kind, color] : k_EmojiKinds)
    {
        // Over the head wherever the body goes.
        Engine::GameObject& holder = Child(move, kind, Engine::Vector3(0.0f, 2.2f, 0.0f));
        // Three emitters for each of three kinds make nine per bot, or 540 for the 60 bots made up
        // front. They share one name, so only the holder tells the kinds apart.
        for (int i = 0; i < k_EmojisPerKind; ++i)
        {
            Engine::ParticleSystem& emoji = Effect(holder, "Emoji", k_EmojiSeconds);
            emoji.Style = Engine::eParticleStyle::Emoji;
            emoji.StartColor = color;
            emoji.Speed = 1.2f;
            emoji.Size = 0.6f;
            emoji.Lifetime = k_EmojiSeconds;
        }
    }
    bot.SetRefs();
}

Engine::ObjectTemplate PlayerTemplate()
{
    return {k_PlayerTemplateName, BuildPlayer};
}

Engine::ObjectTemplate BotTemplate()
{
    return {k_BotTemplateName, BuildBot};
}
} // namespace

void RegisterCharacterTemplates(Engine::TemplateRegistry& i_Templates)
{
    i_Templates.Register(PlayerTemplate());
    i_Templates.Register(BotTemplate());
}

// Makes its own template values rather than looking them up in the registry, so it does not matter
// whether registration has run yet. Setting a kind again replaces its earlier definition.
void ConfigureCharacterPool(PoolManagerBase& i_Pool)
{
    PoolConfig player;
    player.Template = PlayerTemplate();
    player.InitialQuantity = k_InitialPlayerQuantity;
    i_Pool.PoolItemsDefinition[ePoolType::Player] = std::move(player);

    PoolConfig bot;
    bot.Template = BotTemplate();
    bot.InitialQuantity = k_InitialBotQuantity;
    i_Pool.PoolItemsDefinition[ePoolType::Bot] = std::move(bot);
}

Engine::GameObject& AssembleFallTrigger(Engine::Scene& i_Scene)
{
    Engine::GameObject& water = i_Scene.CreateObject(k_FallTriggerName);
    // The position is the box's centre, so half the thickness comes off the top: -2 - 4 / 2 = -4,
    // and the volume spans -6 to -2.
    water.GetTransform().SetPosition(
        Engine::Vector3(0.0f, k_FallTriggerTop - k_FallTriggerThickness / 2.0f, 0.0f));
    Engine::BoxCollider& box = water.AddComponent<Engine::BoxCollider>(
        Engine::Vector3(k_FallTriggerSize, k_FallTriggerThickness, k_FallTriggerSize));
    box.SetTrigger(true);
    // This layer meets standing capsules and limp limbs alike, so a kicked character is caught as
    // well as one that walks off.
    water.SetLayer(k_WaterLayer);
    water.AddComponent<FallTrigger>();
    return water;
}
} // namespace StillStanding
