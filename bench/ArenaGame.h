/*
 * Builds a running game in a constructor and takes it down in the destructor, so that a benchmark
 * only has to tick Loop. The order is fixed: global state and configs first, then the scene
 * manager with the loop, physics and tweens attached to it, then the scene and its level.
 * Preferences, time, the random generator and the main scene manager are shared by the whole
 * process, so two arenas must not be alive at once.
 */
#pragma once

// The real game scene tuned to a fixed arena (N bots on a square grid) and started in its first
// level, for benchmarks that measure a running game.
#include "engine/core/FrameLoop.h"
#include "engine/core/KeyframeCurve.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Bench
{
// Gives the lower and upper curve the same two equal keys, so there is no range left between them:
// with 20, both hold 20 from 0 to 100, and the multiplier of 1 leaves it unscaled.
inline void SetConstant(KestruneSDKSlim::RangeCurve& o_Curve, float i_Value)
{
    const Engine::KeyframeCurve flat({{0.0f, i_Value, 0.0f, 0.0f}, {100.0f, i_Value, 0.0f, 0.0f}});
    o_Curve.CurveMin = flat;
    o_Curve.CurveMax = flat;
    o_Curve.Multiplier = 1.0f;
}

struct ArenaGame
{
    // In its level after one frame of i_FirstFrame seconds; the tutorial is already seen.
    ArenaGame(int i_Bots, int i_Grid, float i_FirstFrame, uint64_t i_Seed = 7)
    {
        using namespace KestruneSDKSlim;
        Engine::Prefs::Unbind();
        Engine::Prefs::DeleteAll();
        // Set after the wipe, which would otherwise remove it.
        Engine::Prefs::SetInt("IsTutorialShown", 1);
        Engine::Time::Reset();
        Engine::Random::Global().SetSeed(i_Seed);
        // A returned error ends the process, since the config instance is dereferenced right
        // below.
        if (auto error = LoadAndProvideConfigs(std::filesystem::path(KS_ASSETS_DIR) / "config"))
            std::abort();
        GameConfig& config = *GameConfig::Instance();
        SetConstant(config.Levels.BotsNumber, static_cast<float>(i_Bots));
        SetConstant(config.Levels.ColumnNumberPerLevel, static_cast<float>(i_Grid));
        SetConstant(config.Levels.RowNumberPerLevel, static_cast<float>(i_Grid));
        Scenes = std::make_unique<Engine::SceneManager>();
        Engine::SceneManager::SetMain(Scenes.get());
        Loop = std::make_unique<Engine::FrameLoop>(*Scenes);
        Physics = std::make_unique<Engine::PhysicsWorld>(*Scenes);
        Physics->Attach(*Loop);
        // Ties the tweens to the loop, so each Tick also advances them by that frame's times.
        Tweens = Loop->OnAfterUpdate().Subscribe(
            [] {
                Engine::TweenManager::Default().Update(Engine::Time::DeltaTime(),
                                                       Engine::Time::UnscaledDeltaTime());
            });
        StillStanding::RegisterScenes(*Scenes);
        Scenes->LoadScene(StillStanding::k_GameSceneName);
        Loop->Tick(i_FirstFrame);
        GameManager::Instance()->StartGame();
    }
    ~ArenaGame()
    {
        // Tweens are killed while the scene's objects still exist. Scenes is then reset by hand,
        // because members left to themselves are destroyed in reverse order, Physics before
        // Scenes.
        Engine::TweenManager::Default().KillAll();
        Loop->OnAfterUpdate().Unsubscribe(Tweens);
        Scenes.reset();
        Physics.reset();
        Engine::SceneManager::SetMain(nullptr);
    }
    ArenaGame(const ArenaGame&) = delete;
    ArenaGame& operator=(const ArenaGame&) = delete;

    std::unique_ptr<Engine::SceneManager> Scenes;
    std::unique_ptr<Engine::FrameLoop> Loop;
    std::unique_ptr<Engine::PhysicsWorld> Physics;
    Engine::EventToken Tweens;
};
} // namespace Bench
