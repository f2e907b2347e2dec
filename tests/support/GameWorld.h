#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scene/GameSceneAssembly.h"

#include <memory>

// The real game scene on the in-memory store and the shipped configuration, driven frame by
// frame on the headless clock. Each test gets a fresh world: the process-wide services reset (no
// stored keys, no tweens, time 0), the configuration loaded again.
class GameWorld
{
public:
    explicit GameWorld(bool i_LoadGameScene = true);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void Frames(int i_Count) { Loop->RunFrames(i_Count); }
    void Seconds(float i_Seconds) { Loop->RunFrames(static_cast<int>(i_Seconds * 60.0f + 0.5f)); }

    std::unique_ptr<Engine::SceneManager> Scenes;
    std::unique_ptr<Engine::FrameLoop> Loop;
    std::unique_ptr<Engine::PhysicsWorld> Physics;

private:
    Engine::EventToken m_Tweens;
};
