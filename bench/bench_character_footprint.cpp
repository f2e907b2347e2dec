// What one character of the crowd takes: the heap its object tree (the bot, its volumes and
// effects) and its worn skin (rig, bodies, doll, renderers) hold, the objects, components and
// simulated bodies of each, and the size of a scene object and its transform. Bots are made from
// the scene's own template in a running game scene, as the pool makes them, and switched on,
// which dresses them; nothing is stepped, so contacts and pairs are not counted.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/scene/templates/CharacterTemplates.h"

#include "ArenaGame.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

namespace
{
size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

struct Census
{
    size_t Objects = 0;
    size_t Components = 0;
    size_t Bodies = 0;
};

void Count(const Engine::GameObject& i_Object, Census& io_Census)
{
    ++io_Census.Objects;
    io_Census.Components += i_Object.Components().size();
    for (const auto& component : i_Object.Components())
        io_Census.Bodies += dynamic_cast<const Engine::Rigidbody*>(component.get()) ? 1 : 0;
    for (const Engine::GameObject* child : i_Object.Children())
        Count(*child, io_Census);
}

void BM_CharacterFootprint(benchmark::State& io_State)
{
    constexpr int k_Bots = 200;
    constexpr float k_Step = 1.0f / 50.0f;
    for (auto _ : io_State)
    {
        Bench::ArenaGame game(0, 10, k_Step);
        Engine::SceneManager& scenes = *game.Scenes;
        const Engine::ObjectTemplate* bot = scenes.Templates().Find(StillStanding::k_BotTemplateName);
        if (!bot)
        {
            io_State.SkipWithError("no bot template");
            return;
        }
        Engine::GameObject& holder = scenes.ActiveScene().CreateObject("Footprint");
        holder.SetActive(false);
        std::vector<Engine::GameObject*> bots;
        const size_t empty = HeapInUse();
        for (int i = 0; i < k_Bots; ++i)
            bots.push_back(&scenes.Instantiate(*bot, &holder));
        const size_t made = HeapInUse();
        Census bare;
        Count(*bots.front(), bare);
        // Switched on, each bot dresses; no step is taken, so no contacts are counted.
        holder.SetActive(true);
        const size_t dressed = HeapInUse();
        Census worn;
        Count(*bots.front(), worn);
        const auto perBot = [&](size_t i_Bytes) { return static_cast<double>(i_Bytes) / k_Bots; };
        io_State.counters["bytes_bot_tree"] = perBot(made - empty);
        io_State.counters["bytes_skin"] = perBot(dressed - made);
        io_State.counters["bytes_character"] = perBot(dressed - empty);
        io_State.counters["objects_bot_tree"] = static_cast<double>(bare.Objects);
        io_State.counters["objects_skin"] = static_cast<double>(worn.Objects - bare.Objects);
        io_State.counters["components"] = static_cast<double>(worn.Components);
        io_State.counters["bodies"] = static_cast<double>(worn.Bodies);
        io_State.counters["sizeof_GameObject"] = sizeof(Engine::GameObject);
        io_State.counters["sizeof_Transform"] = sizeof(Engine::Transform);
    }
}
BENCHMARK(BM_CharacterFootprint)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
