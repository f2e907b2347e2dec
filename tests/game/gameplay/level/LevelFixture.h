#pragma once

#include "GameWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/pool/PoolManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/arena/Billboard.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/characters/Bot.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"
#include "game/scene/templates/ArenaTemplates.h"
#include "game/scene/templates/CameraTemplates.h"
#include "game/scene/templates/CharacterTemplates.h"
#include "game/scene/templates/SkinTemplates.h"
#include "game/scene/templates/ThemeTemplates.h"

#include "ConstantCurve.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace LevelTests
{
// Skinless stand-ins for the characters: they stand exactly where they are initialised (their
// object's position is their place on the grid) and remember every position they were given.
class StandInPlayer : public KestruneSDKSlim::Player
{
public:
    // The transform is set after the base call, so the given position holds whatever the base did
    // with it.
    void Initialize(Engine::Vector3 i_Position) override
    {
        KestruneSDKSlim::Player::Initialize(i_Position);
        GetTransform().SetPosition(i_Position);
        Positions.push_back(i_Position);
    }
    // In call order, so the last entry is the latest placement and a second initialisation adds a
    // second entry.
    std::vector<Engine::Vector3> Positions;
};

class StandInBot : public KestruneSDKSlim::Bot
{
public:
    void Initialize(Engine::Vector3 i_Position) override
    {
        KestruneSDKSlim::Bot::Initialize(i_Position);
        GetTransform().SetPosition(i_Position);
        Positions.push_back(i_Position);
    }
    std::vector<Engine::Vector3> Positions;
};

// The real game scene with the arena, and stand-in characters in the pool. Tests tune the
// configuration first, then Load() (the first frame raises the level load) and Start().
class LevelFixture : public ::testing::Test
{
protected:
    static constexpr const char* k_SceneName = "LevelTest";

    void SetUp() override
    {
        m_World = std::make_unique<GameWorld>(false);
        // A fixed seed makes the draws from the global generator repeat from run to run. It is set
        // after the world is built, so anything drawn during construction does not shift the
        // sequence.
        Engine::Random::Global().SetSeed(7);
    }

    void TearDown() override { m_World.reset(); }

    KestruneSDKSlim::GameConfig& Config() { return *KestruneSDKSlim::GameConfig::Instance(); }

    void SetGrid(int i_Columns, int i_Rows)
    {
        // The configuration holds curves, not plain numbers, hence the wrapping. Call this before
        // Load, as the grid is laid out from these values.
        Config().Levels.ColumnNumberPerLevel = ConstantCurve(static_cast<float>(i_Columns));
        Config().Levels.RowNumberPerLevel = ConstantCurve(static_cast<float>(i_Rows));
    }
    void SetBots(int i_Bots) { Config().Levels.BotsNumber = ConstantCurve(static_cast<float>(i_Bots)); }

    // The scene is built and awake, listening to the game loop, before its first frame.
    void LoadScene()
    {
        Engine::SceneManager& scenes = *m_World->Scenes;
        scenes.Templates().Register(
            {"StandInPlayer", [](Engine::GameObject& i_Root) { i_Root.AddComponent<StandInPlayer>(); }});
        scenes.Templates().Register(
            {"StandInBot", [](Engine::GameObject& i_Root) { i_Root.AddComponent<StandInBot>(); }});
        // Copied so that the builder captures a plain bool by value; changing the member later has
        // no effect on this scene.
        const bool real = m_RealCharacters;
        scenes.RegisterScene(
            k_SceneName,
            [&scenes, real](Engine::Scene& i_Scene)
            {
                StillStanding::AssembleGameScene(i_Scene);
                Engine::TemplateRegistry& templates = scenes.Templates();
                // Parts are added only when they are not there yet, so the scene gets one copy
                // whether or not AssembleGameScene already supplied them.
                if (!templates.Find(StillStanding::k_PlatformTemplateName))
                    StillStanding::RegisterArenaTemplates(templates);
                auto* pool = scenes.FindObjectOfType<KestruneSDKSlim::PoolManager>(true);
                // A failing ASSERT returns from this lambda only, not from LoadScene.
                ASSERT_NE(pool, nullptr);
                StillStanding::ConfigureArenaPool(*pool);
                using KestruneSDKSlim::ePoolType;
                if (real)
                {
                    if (!templates.Find(StillStanding::k_BotTemplateName))
                    {
                        StillStanding::RegisterSkinTemplates(templates);
                        StillStanding::RegisterCharacterTemplates(templates);
                    }
                    StillStanding::ConfigureCharacterPool(*pool);
                    // Set after ConfigureCharacterPool so that this value is the one that stays.
                    // It is a starting stock, not a limit: the shirt number test expects six bots
                    // with it.
                    pool->PoolItemsDefinition[ePoolType::Bot].InitialQuantity = 4;
                    if (!i_Scene.Find(StillStanding::k_CameraSwitcherName))
                        StillStanding::AssembleCameras(i_Scene);
                    if (!i_Scene.Find(StillStanding::k_FallTriggerName))
                        StillStanding::AssembleFallTrigger(i_Scene);
                }
                else
                {
                    pool->PoolItemsDefinition[ePoolType::Player] = {
                        false, *templates.Find("StandInPlayer"), {}, 1};
                    pool->PoolItemsDefinition[ePoolType::Bot] = {false, *templates.Find("StandInBot"), {}, 4};
                }
                // Comes last, so an arena assembled here finds the pool definitions already in
                // place.
                if (!scenes.FindObjectOfType<KestruneSDKSlim::LevelManager>(true))
                    StillStanding::AssembleArena(i_Scene);
            });
        scenes.LoadScene(k_SceneName);
    }

    void Load(bool i_TutorialShown = true)
    {
        LoadScene();
        // Stored between building the scene and its first frame, so the level load raised in that
        // frame already sees it. With false, the first green takes the fixed tutorial length.
        Storage().SetIsTutorialShown(i_TutorialShown);
        m_World->Frames(1);
    }

    void Start() { Game().StartGame(); }

    void Seconds(float i_Seconds) { m_World->Seconds(i_Seconds); }
    void Frames(int i_Frames) { m_World->Frames(i_Frames); }

    // These accessors dereference the instance without a check, so the scene has to be loaded
    // first.
    KestruneSDKSlim::LevelManager& Level() { return *KestruneSDKSlim::LevelManager::Instance(); }
    KestruneSDKSlim::GameManager& Game() { return *KestruneSDKSlim::GameManager::Instance(); }
    KestruneSDKSlim::StorageManager& Storage() { return *KestruneSDKSlim::StorageManager::Instance(); }
    KestruneSDKSlim::PoolManager& Pool() { return *KestruneSDKSlim::PoolManager::Instance(); }
    // Stand-in scenes only (see WorldFixture).
    StandInPlayer& Player() { return static_cast<StandInPlayer&>(*Level().Player()); }
    StandInBot& BotAt(size_t i_Index) { return static_cast<StandInBot&>(*Level().Bots().at(i_Index)); }

    std::unique_ptr<GameWorld> m_World;
    bool m_RealCharacters = false;
};

// The same scene with the real characters (skins, ragdolls, kick volumes), the cameras and the
// water, on a live physics world.
class WorldFixture : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        m_RealCharacters = true;
        // The base has to run first: the physics world is built on the scene manager and attached
        // to the loop that m_World owns.
        m_Physics = std::make_unique<Engine::PhysicsWorld>(*m_World->Scenes);
        m_Physics->Attach(*m_World->Loop);
    }

    void TearDown() override
    {
        // The scenes go while the physics world still exists. Left to the destructors the order
        // would be reversed, since members of a derived class are destroyed before those of its
        // base.
        m_World.reset();
        m_Physics.reset();
    }

    // The stand-in accessors of the base do not apply here.
    KestruneSDKSlim::Player& RealPlayer() { return *Level().Player(); }
    KestruneSDKSlim::Bot& RealBot(size_t i_Index) { return *Level().Bots().at(i_Index); }

    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
};
} // namespace LevelTests
