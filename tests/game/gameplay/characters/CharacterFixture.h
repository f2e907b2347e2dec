/*
 * Builds and owns one game world with physics per test, and gives tests short helpers to
 * configure, run and inspect it. SetUp creates both, the configuration helpers change the shared
 * GameConfig, Load assembles the scene and runs one frame, and Start begins the level and lets
 * time pass. The accessors go through singletons and LevelManager's lists, so they need a loaded
 * scene, and bots can be indexed once the level has filled its list. Place and DisableKicks then
 * alter the running scene directly, while Seconds and Frames move the world's time forward.
 */
#pragma once

#include "GameWorld.h"
#include "engine/core/Pointer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/pool/PoolManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/characters/Bot.h"
#include "game/gameplay/characters/KickTrigger.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"
#include "game/scene/templates/ArenaTemplates.h"
#include "game/scene/templates/CameraTemplates.h"
#include "game/scene/templates/CharacterTemplates.h"
#include "game/scene/templates/SkinTemplates.h"
#include "game/scene/templates/ThemeTemplates.h"
#include "game/themes/ColorSchemeManager.h"

#include "ConstantCurve.h"

#include <gtest/gtest.h>

#include <memory>

namespace CharacterTests
{
// The real game scene with the arena, cameras, water and the real characters (skins, ragdolls,
// kick volumes) on a live physics world. Tests tune the configuration, then Load() and Start().
class CharacterFixture : public ::testing::Test
{
protected:
    static constexpr const char* k_SceneName = "CharacterTest";

    void SetUp() override
    {
        // The world comes first because the physics is built on its scenes and then attached to
        // its loop.
        m_World = std::make_unique<GameWorld>(false);
        m_Physics = std::make_unique<Engine::PhysicsWorld>(*m_World->Scenes);
        m_Physics->Attach(*m_World->Loop);
        // A fixed seed makes the random draws repeat from run to run. EvenChanceSplitsTheBots
        // depends on it: eight bots at even odds must come out neither all right nor all wrong.
        Engine::Random::Global().SetSeed(11);
        // A long first green and short reds keep a test's own timing in charge.
        Config().GamePlay.GreenLightDuration = {8.0f, 8.0f};
        // Equal ends turn a duration range into a fixed length, so a red lasts 3 seconds whatever
        // is drawn. A test that needs another length overwrites this before Load().
        Config().GamePlay.RedLightDuration = {3.0f, 3.0f};
        Config().Input.IsUseJoystick = true;
    }

    void TearDown() override
    {
        // The world goes while the physics it is attached to still exists. Left to the destructor,
        // members would be destroyed in reverse order of declaration, the physics first.
        m_World.reset();
        m_Physics.reset();
    }

    KestruneSDKSlim::GameConfig& Config() { return *KestruneSDKSlim::GameConfig::Instance(); }

    // Call before Load(), which builds the platforms from these values. A constant curve gives
    // each level the same grid, so the level number does not matter to a test.
    void SetGrid(int i_Columns, int i_Rows)
    {
        Config().Levels.ColumnNumberPerLevel = ConstantCurve(static_cast<float>(i_Columns));
        Config().Levels.RowNumberPerLevel = ConstantCurve(static_cast<float>(i_Rows));
    }
    void SetBots(int i_Bots) { Config().Levels.BotsNumber = ConstantCurve(static_cast<float>(i_Bots)); }
    // Equal minimum and maximum leave no spread around the probability: 1 makes every bot choose a
    // target, 0 makes none do so, and values between leave it to the seeded draws.
    void SetCorrectProbability(float i_Probability)
    {
        KestruneSDKSlim::RangeCurve curve;
        curve.Mode = KestruneSDKSlim::eRangeCurveMode::Constant;
        curve.ConstantMin = curve.ConstantMax = i_Probability;
        Config().GamePlay.SelectCorrectCellProb = curve;
    }

    // Whatever the game scene does not assemble yet is added here, as the full scene will have it.
    void LoadScene(int i_BotQuantity = 8)
    {
        Engine::SceneManager& scenes = *m_World->Scenes;
        // The builder is only registered here and runs for the LoadScene call below. It holds the
        // scene manager by reference and the bot quantity by value.
        scenes.RegisterScene(k_SceneName,
                             [&scenes, i_BotQuantity](Engine::Scene& i_Scene)
                             {
                                 // This has to run first: each check below asks what it has
                                 // already put in place, so that no template or object is added
                                 // twice.
                                 StillStanding::AssembleGameScene(i_Scene);
                                 Engine::TemplateRegistry& templates = scenes.Templates();
                                 if (!templates.Find(StillStanding::k_PlatformTemplateName))
                                     StillStanding::RegisterArenaTemplates(templates);
                                 if (!templates.Find(StillStanding::k_BotTemplateName))
                                 {
                                     StillStanding::RegisterSkinTemplates(templates);
                                     StillStanding::RegisterCharacterTemplates(templates);
                                 }
                                 auto* pool = scenes.FindObjectOfType<KestruneSDKSlim::PoolManager>(true);
                                 // A failed assertion returns from this lambda only, skipping the
                                 // rest of the assembly; LoadScene itself carries on.
                                 ASSERT_NE(pool, nullptr);
                                 StillStanding::ConfigureArenaPool(*pool);
                                 StillStanding::ConfigureCharacterPool(*pool);
                                 // Written after ConfigureCharacterPool so that the requested
                                 // quantity is the one that stays, whatever that call set for
                                 // bots.
                                 pool->PoolItemsDefinition[KestruneSDKSlim::ePoolType::Bot].InitialQuantity =
                                     i_BotQuantity;
                                 if (!scenes.FindObjectOfType<KestruneSDKSlim::LevelManager>(true))
                                     StillStanding::AssembleArena(i_Scene);
                                 if (!i_Scene.Find(StillStanding::k_CameraSwitcherName))
                                     StillStanding::AssembleCameras(i_Scene);
                                 if (!i_Scene.Find(StillStanding::k_ColorSchemeManagerName))
                                     StillStanding::AssembleColorSchemeManager(i_Scene);
                                 if (!i_Scene.Find(StillStanding::k_FallTriggerName))
                                     StillStanding::AssembleFallTrigger(i_Scene);
                             });
        scenes.LoadScene(k_SceneName);
    }

    // Builds the level but does not start it. The tutorial flag is stored before the single frame
    // runs, so code in that frame already sees the test's choice.
    void Load(bool i_TutorialShown = true)
    {
        LoadScene();
        Storage().SetIsTutorialShown(i_TutorialShown);
        m_World->Frames(1);
    }

    // Starts the level and lets the characters land on the platforms.
    void Start(float i_SettleSeconds = 0.5f)
    {
        Game().StartGame();
        Seconds(i_SettleSeconds);
    }

    void Seconds(float i_Seconds) { m_World->Seconds(i_Seconds); }
    void Frames(int i_Frames) { m_World->Frames(i_Frames); }

    KestruneSDKSlim::LevelManager& Level() { return *KestruneSDKSlim::LevelManager::Instance(); }
    KestruneSDKSlim::GameManager& Game() { return *KestruneSDKSlim::GameManager::Instance(); }
    KestruneSDKSlim::StorageManager& Storage() { return *KestruneSDKSlim::StorageManager::Instance(); }
    KestruneSDKSlim::Player& Player() { return *Level().Player(); }
    // at() checks the index, so asking for a bot that was not spawned throws instead of reading
    // past the list.
    KestruneSDKSlim::Bot& BotAt(size_t i_Index) { return *Level().Bots().at(i_Index); }

    // Where a character stands on the grid.
    static Engine::Vector3 GridPosition(const KestruneSDKSlim::Character& i_Character)
    {
        return i_Character.KickBody()->Position();
    }
    // Puts a living, standing character somewhere, as if it had run there.
    static void Place(KestruneSDKSlim::Character& i_Character, Engine::Vector3 i_Position)
    {
        // Clearing the velocity matters as much as the move: otherwise the speed from the old
        // place would carry the character away from the new one. Tests usually run a frame
        // afterwards before relying on the position.
        Engine::Rigidbody* body = i_Character.Body();
        body->SetPosition(i_Position);
        body->SetVelocity(Engine::Vector3(0.0f));
    }
    // No character's run kicks anyone: for tests of what happens without bumps.
    void DisableKicks()
    {
        std::vector<KestruneSDKSlim::KickTrigger*> triggers;
        // Only triggers that exist at this moment are switched off, so call it after Load(). A
        // direct call to Kick() still works, which KnockedOff relies on.
        m_World->Scenes->FindObjectsOfType(triggers, true);
        for (KestruneSDKSlim::KickTrigger* trigger : triggers)
            trigger->IsActive = false;
    }

    const KestruneSDKSlim::Platform& TargetAt(size_t i_Index)
    {
        return *Level().CorrectPlatforms().at(i_Index);
    }
    // The index counts only platforms that are not targets, because the decrement is skipped for a
    // target. With the list target, A, B and index 1, the target leaves it at 1, A lowers it to 0,
    // and B is returned.
    const KestruneSDKSlim::Platform& NonTargetAt(size_t i_Index)
    {
        for (const KestruneSDKSlim::Platform* platform : Level().WrongPlatforms())
            if (!platform->IsTarget() && i_Index-- == 0)
                return *platform;
        // A function returning a reference cannot use a fatal assertion, so the failure is
        // recorded and the first wrong platform is returned to let the test finish. That list must
        // not be empty.
        ADD_FAILURE() << "not enough non-target platforms";
        return *Level().WrongPlatforms().front();
    }

    std::unique_ptr<GameWorld> m_World;
    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
};
} // namespace CharacterTests
