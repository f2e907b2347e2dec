#pragma once

#include "app/GameSceneAssembly.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/ConfigProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The real game scene on the in-memory store and the shipped configuration, driven frame by
// frame on the headless clock. Each test gets a fresh world: no stored keys, no tweens, time 0.
class GameWorld
{
public:
    explicit GameWorld(bool i_LoadGameScene = true)
    {
        Engine::Prefs::Unbind();
        Engine::Prefs::DeleteAll();
        Engine::TweenManager::Default().KillAll();
        Engine::Time::Reset();
        const auto error = KestruneSDKSlim::LoadAndProvideConfigs(std::filesystem::path(KS_ASSETS_DIR) / "config");
        EXPECT_FALSE(error) << *error;
        Scenes = std::make_unique<Engine::SceneManager>();
        Engine::SceneManager::SetMain(Scenes.get());
        Loop = std::make_unique<Engine::FrameLoop>(*Scenes);
        m_Tweens = Loop->OnAfterUpdate().Subscribe([] {
            Engine::TweenManager::Default().Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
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

    ~GameWorld()
    {
        Engine::TweenManager::Default().KillAll();
        Loop->OnAfterUpdate().Unsubscribe(m_Tweens);
        Scenes.reset();
        Physics.reset();
        Engine::SceneManager::SetMain(nullptr);
        Engine::Time::Reset();
    }

    void Frames(int i_Count) { Loop->RunFrames(i_Count); }
    void Seconds(float i_Seconds) { Loop->RunFrames(static_cast<int>(i_Seconds * 60.0f + 0.5f)); }

    std::unique_ptr<Engine::SceneManager> Scenes;
    std::unique_ptr<Engine::FrameLoop> Loop;
    std::unique_ptr<Engine::PhysicsWorld> Physics;

private:
    Engine::EventToken m_Tweens;
};
