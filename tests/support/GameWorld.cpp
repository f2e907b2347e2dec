/*
 * Builds and tears down one test's world. Construction resets the process-wide services, loads the
 * configuration, makes the scene manager and loop, and only then loads the game scene, with
 * physics already attached.
 */
#include "GameWorld.h"

#include "ProcessServices.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/ConfigProvider.h"

#include <gtest/gtest.h>

#include <filesystem>

GameWorld::GameWorld(bool i_LoadGameScene)
{
    ResetProcessServices();
    const auto error =
        KestruneSDKSlim::LoadAndProvideConfigs(std::filesystem::path(KS_ASSETS_DIR) / "config");
    EXPECT_FALSE(error) << *error;
    Scenes = std::make_unique<Engine::SceneManager>();
    Engine::SceneManager::SetMain(Scenes.get());
    Loop = std::make_unique<Engine::FrameLoop>(*Scenes);
    // Tweens advance once per frame, after the updates, with both the scaled and the unscaled time
    // step.
    m_Tweens = Loop->OnAfterUpdate().Subscribe(
        [] {
            Engine::TweenManager::Default().Update(Engine::Time::DeltaTime(),
                                                   Engine::Time::UnscaledDeltaTime());
        });
    StillStanding::RegisterScenes(*Scenes);
    if (i_LoadGameScene)
    {
        // The game scene runs on a live physics world; fixtures that load their own scene
        // attach their own.
        Physics = std::make_unique<Engine::PhysicsWorld>(*Scenes);
        Physics->Attach(*Loop);
        Scenes->LoadScene(StillStanding::k_GameSceneName);
    }
}

GameWorld::~GameWorld()
{
    // Tweens end while their targets still exist; the scenes then go before the physics world they
    // run on.
    Engine::TweenManager::Default().KillAll();
    Loop->OnAfterUpdate().Unsubscribe(m_Tweens);
    Scenes.reset();
    Physics.reset();
    ResetProcessServices();
}
