/*
 * Times single physics steps of 1/50 s in three settings: plain Bullet, the same running capsules
 * through the engine's components, and ragdolls switching between limp and standing. The three
 * share one platform layout and one start lattice, and the first two share the steering too, so
 * their figures can be set side by side. Each benchmark builds its world, runs an untimed warm-up,
 * then hands the same step lambda to Measure, which times each call and passes the samples to
 * Samples for the counters. The lambda's step counter runs on from warm-up into measurement, so
 * the motion has no jump between them.
 */
#include "engine/animation/HumanoidRig.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletHeap.h"
#include "engine/physics/ragdoll/Ragdoll.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
using Engine::Vector3;

constexpr float k_Step = 1.0f / 50.0f;
// Three simulated seconds, run before Measure so that the first contacts and the early growth of
// buffers stay out of the figures.
constexpr int k_WarmUpSteps = 150;
constexpr int k_GridSide = 10; // 100 platforms
constexpr float k_PlatformPitch = 5.0f;
constexpr float k_CapsuleRadius = 0.3f;
constexpr float k_CapsuleHeight = 1.8f;
constexpr float k_CharacterMass = 60.0f;
constexpr float k_RunSpeed = 2.0f;
constexpr float k_TurnRate = 1.0f; // radians per second: circles of 2 m, on the grid

// Where character i starts: a lattice inside the grid, clear of its edges.
Vector3 StartOf(int i_Index, int i_Count)
{
    // Rounding up makes side * side at least i_Count, so every index gets its own cell. With 10
    // characters side is 4 and spacing 10, and index 5 lands in column 1, row 1, at (-5, 0, -5).
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(i_Count))));
    // The lattice spans 40 m of the 50 m grid. A circle of radius 2 m leads at most 4 m away from
    // its start, so an undisturbed runner stays within 24 m of the middle and never reaches the
    // rim at 25 m.
    const float spacing = 40.0f / static_cast<float>(side);
    const int column = i_Index % side;
    const int row = i_Index / side;
    return Vector3(-20.0f + spacing * (static_cast<float>(column) + 0.5f), 0.0f,
                   -20.0f + spacing * (static_cast<float>(row) + 0.5f));
}

Vector3 PlatformCenter(int i_Index)
{
    // Centres the grid on the origin: half is 22.5, so index 37 (column 7, row 3) gives x = 12.5
    // and z = -7.5. The slabs are 1 m thick, and y = -0.5 puts their tops at y = 0, where the
    // characters' feet start.
    const float half = 0.5f * k_PlatformPitch * static_cast<float>(k_GridSide - 1);
    return Vector3(static_cast<float>(i_Index % k_GridSide) * k_PlatformPitch - half, -0.5f,
                   static_cast<float>(i_Index / k_GridSide) * k_PlatformPitch - half);
}

// The static grid every world of this file stands on.
void AddPlatforms(Engine::Scene& io_Scene)
{
    for (int i = 0; i < k_GridSide * k_GridSide; ++i)
    {
        Engine::GameObject& platform = io_Scene.CreateObject("Platform");
        platform.GetTransform().SetPosition(PlatformCenter(i));
        platform.AddComponent<Engine::BoxCollider>(Vector3(k_PlatformPitch, 1.0f, k_PlatformPitch));
    }
}

// Running in circles, each character out of phase with the others, as steering would set it.
Vector3 RunVelocity(int i_Index, int i_StepNumber)
{
    // The heading turns by 0.02 rad a step and depends only on the index and the step number, so
    // both worlds that use it steer character i alike. The 0.37 rad between neighbours keeps them
    // from running in parallel.
    const float angle =
        0.37f * static_cast<float>(i_Index) + k_TurnRate * k_Step * static_cast<float>(i_StepNumber);
    return Vector3(k_RunSpeed * std::cos(angle), 0.0f, k_RunSpeed * std::sin(angle));
}

// Holds the duration of each measured step and turns the list into per-step counters.
struct Samples
{
    // Room for about a million steps up front, so the list does not regrow and move its contents
    // between measured steps until then.
    Samples() { Seconds.reserve(1u << 20); }
    void Report(benchmark::State& io_State, size_t i_Allocations, size_t i_BulletAllocations)
    {
        const double steps = static_cast<double>(std::max<size_t>(Seconds.size(), 1));
        double total = 0.0;
        for (double s : Seconds)
            total += s;
        std::vector<double> sorted = Seconds;
        // Index of the 99th percentile: 150 samples give 148, the second slowest. With 100 samples
        // or fewer, it is in effect the slowest one.
        const size_t at =
            std::min(sorted.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(sorted.size())));
        // Puts only the element at this index in its sorted place, which is cheaper than a full
        // sort. It reorders, hence the copy.
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
        io_State.counters["ms_per_step"] = 1e3 * total / steps;
        io_State.counters["p99_ms"] = 1e3 * sorted[at];
        io_State.counters["allocs_per_step"] = static_cast<double>(i_Allocations) / steps;
        io_State.counters["bullet_allocs_per_step"] = static_cast<double>(i_BulletAllocations) / steps;
    }
    std::vector<double> Seconds;
};

// Steps one world through the benchmark loop, timing and counting each step alone.
template <typename StepFn> void Measure(benchmark::State& io_State, StepFn&& i_Step)
{
    Samples samples;
    size_t allocations = 0;
    size_t bulletAllocations = 0;
    for (auto _ : io_State)
    {
        // Both allocation counts are read outside the two clock readings, so the bookkeeping adds
        // nothing to the measured time.
        const size_t before = AllocationCount();
        const size_t bulletBefore = Engine::BulletHeap::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        i_Step();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        bulletAllocations += Engine::BulletHeap::AllocationCount() - bulletBefore;
        const double seconds = std::chrono::duration<double>(end - start).count();
        samples.Seconds.push_back(seconds);
        // Google Benchmark uses this value only for benchmarks registered with UseManualTime, so a
        // new caller of Measure needs that as well.
        io_State.SetIterationTime(seconds);
    }
    samples.Report(io_State, allocations, bulletAllocations);
}

// (a) The reference: Bullet alone, N awake capsules over the static platforms.
void BM_BareBulletWorld(benchmark::State& io_State)
{
    const int count = static_cast<int>(io_State.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));

    // Bullet takes half extents here, while the engine's BoxCollider in AddPlatforms is given full
    // sizes; both describe the same slab.
    btBoxShape platformShape(btVector3(0.5f * k_PlatformPitch, 0.5f, 0.5f * k_PlatformPitch));
    std::vector<std::unique_ptr<btRigidBody>> platforms;
    for (int i = 0; i < k_GridSide * k_GridSide; ++i)
    {
        const Vector3 c = PlatformCenter(i);
        // Zero mass makes the body static in Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &platformShape);
        info.m_startWorldTransform.setOrigin(btVector3(c.x, c.y, c.z));
        platforms.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(platforms.back().get());
    }

    // Bullet's capsule height is the distance between the centres of its two caps, so 1.8 - 2 *
    // 0.3 = 1.2 gives a capsule 1.8 m tall overall.
    btCapsuleShape capsuleShape(k_CapsuleRadius, k_CapsuleHeight - 2.0f * k_CapsuleRadius);
    btVector3 inertia;
    capsuleShape.calculateLocalInertia(k_CharacterMass, inertia);
    std::vector<std::unique_ptr<btRigidBody>> capsules;
    for (int i = 0; i < count; ++i)
    {
        const Vector3 p = StartOf(i, count);
        btRigidBody::btRigidBodyConstructionInfo info(k_CharacterMass, nullptr, &capsuleShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, 0.5f * k_CapsuleHeight, p.z));
        capsules.push_back(std::make_unique<btRigidBody>(info));
        // Stops contacts from turning the capsule, so it stays upright; the engine version does
        // this with SetFreezeRotation.
        capsules.back()->setAngularFactor(0.0f);
        world.addRigidBody(capsules.back().get());
    }

    int stepNumber = 0;
    const auto step = [&]
    {
        for (int i = 0; i < count; ++i)
        {
            btRigidBody& body = *capsules[static_cast<size_t>(i)];
            const Vector3 v = RunVelocity(i, stepNumber);
            // Only the horizontal part is steered. The vertical speed is kept, so gravity and the
            // ground contact still act on it.
            body.setLinearVelocity(btVector3(v.x, body.getLinearVelocity().y(), v.z));
            // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping one would
            // make the step look cheaper.
            body.activate(true);
        }
        // With zero substeps Bullet advances by exactly the time passed in, once per call, with no
        // accumulator or interpolation.
        world.stepSimulation(k_Step, 0, k_Step);
        ++stepNumber;
    };
    for (int i = 0; i < k_WarmUpSteps; ++i)
        step();
    Measure(io_State, step);
    io_State.counters["bodies"] = static_cast<double>(world.getNumCollisionObjects());

    // The world keeps raw pointers to the bodies, and the vectors, declared after it, are
    // destroyed first. Taking the bodies out here keeps its destructor from touching freed ones.
    for (auto& body : capsules)
        world.removeRigidBody(body.get());
    for (auto& body : platforms)
        world.removeRigidBody(body.get());
}
BENCHMARK(BM_BareBulletWorld)
    ->Arg(10)
    ->Arg(50)
    ->Arg(150)
    ->Arg(456)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What the game's kick volumes do with their events: look at them.
class TriggerCounter : public Engine::Component
{
public:
    size_t Events = 0;

protected:
    void OnTriggerEnter(Engine::Collider&) override { ++Events; }
    void OnTriggerStay(Engine::Collider&) override { ++Events; }
    void OnTriggerExit(Engine::Collider&) override { ++Events; }
};

// (b) The same scene through our layer: characters as objects with a body and a capsule, a kick
// trigger on a child of each, platforms as static box colliders; bodies steered through the
// component and poses written back to the Transforms.
void BM_PhysicsWorld(benchmark::State& io_State)
{
    const int count = static_cast<int>(io_State.range(0));
    const bool withTriggers = io_State.range(1) != 0;
    Engine::SceneManager scenes;
    Engine::PhysicsWorld physics(scenes);
    Engine::Scene& scene = scenes.ActiveScene();
    AddPlatforms(scene);
    std::vector<Engine::Rigidbody*> bodies;
    size_t triggerEvents = 0;
    std::vector<TriggerCounter*> counters;
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject& character = scene.CreateObject("Character");
        character.GetTransform().SetPosition(StartOf(i, count));
        auto& body = character.AddComponent<Engine::Rigidbody>();
        body.SetMass(k_CharacterMass);
        body.SetFreezeRotation(Engine::eFreezeRotation::All);
        body.SetAngularDrag(0.0f);
        // The object's origin is at its feet, so the capsule is raised by half its height; the
        // bare world places the body's centre there instead.
        character.AddComponent<Engine::CapsuleCollider>(k_CapsuleRadius, k_CapsuleHeight)
            .SetCenter(Vector3(0.0f, 0.5f * k_CapsuleHeight, 0.0f));
        bodies.push_back(&body);
        if (!withTriggers)
            continue;
        Engine::GameObject& kick = scene.CreateObject("KickTrigger", &character);
        // At chest height and 0.4 m forward, the sphere of radius 0.5 reaches 0.6 m beyond the
        // front of the capsule.
        kick.GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f * k_CapsuleHeight, 0.4f));
        kick.AddComponent<Engine::SphereCollider>(0.5f).SetTrigger(true);
        counters.push_back(&kick.AddComponent<TriggerCounter>());
    }

    int stepNumber = 0;
    const auto step = [&]
    {
        for (int i = 0; i < count; ++i)
        {
            Engine::Rigidbody& body = *bodies[static_cast<size_t>(i)];
            const Vector3 v = RunVelocity(i, stepNumber);
            body.SetVelocity(Vector3(v.x, body.Velocity().y, v.z));
        }
        physics.Step(k_Step);
        ++stepNumber;
    };
    for (int i = 0; i < k_WarmUpSteps; ++i)
        step();
    Measure(io_State, step);
    for (const TriggerCounter* counter : counters)
        triggerEvents += counter->Events;
    io_State.counters["bodies"] = static_cast<double>(physics.BodyCount());
    // The events are counted from the first warm-up step, so they are divided by all steps run,
    // not just the measured ones. Without triggers the result is 0.
    io_State.counters["trigger_events_per_step"] =
        static_cast<double>(triggerEvents) / static_cast<double>(stepNumber);
}
BENCHMARK(BM_PhysicsWorld)
    ->ArgsProduct({{10, 50, 150, 456}, {1, 0}})
    ->ArgNames({"", "triggers"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// (c) Ragdolls going limp and standing up again: N characters on the grid, each switching every
// k_SwitchPeriod steps, out of phase with the others, so about one in ten switches each step.
void BM_RagdollSwitching(benchmark::State& io_State)
{
    constexpr int k_SwitchPeriod = 10;
    const int count = static_cast<int>(io_State.range(0));
    Engine::SceneManager scenes;
    Engine::PhysicsWorld physics(scenes);
    Engine::Scene& scene = scenes.ActiveScene();
    AddPlatforms(scene);
    std::vector<Engine::Ragdoll*> dolls;
    for (int i = 0; i < count; ++i)
    {
        // Lives for one pass of the loop, so it covers the character's whole assembly, from the
        // empty object to the Ragdoll added on top of the finished rig.
        Engine::SceneManager::WakeSuspension assembling(scenes);
        Engine::GameObject& character = scene.CreateObject("Character");
        character.GetTransform().SetPosition(StartOf(i, count));
        auto& body = character.AddComponent<Engine::Rigidbody>();
        body.SetMass(k_CharacterMass);
        body.SetFreezeRotation(Engine::eFreezeRotation::X | Engine::eFreezeRotation::Z);
        character.AddComponent<Engine::CapsuleCollider>(k_CapsuleRadius, k_CapsuleHeight)
            .SetCenter(Vector3(0.0f, 0.5f * k_CapsuleHeight, 0.0f));
        Engine::HumanoidRig::Build(character, k_CapsuleHeight);
        dolls.push_back(&character.AddComponent<Engine::Ragdoll>());
    }

    int stepNumber = 0;
    size_t switches = 0;
    const auto step = [&]
    {
        for (int i = 0; i < count; ++i)
        {
            // Character 3 switches on steps 7, 17, 27 and so on. With 200 characters, exactly 20
            // switch in each step.
            if ((stepNumber + i) % k_SwitchPeriod != 0)
                continue;
            Engine::Ragdoll& doll = *dolls[static_cast<size_t>(i)];
            // The next state comes from the doll itself: an articulated one gets full weight to
            // stand up, any other drops to 0.1 and goes limp.
            const float weight = doll.IsArticulated() ? 1.0f : 0.1f;
            // A doll standing up goes back to its start first, so repeated falls do not carry it
            // across the grid. The exact comparison works because weight is one of two literals.
            if (weight == 1.0f)
                doll.Teleport(StartOf(i, count), Engine::k_QuaternionIdentity);
            doll.SetMuscleWeight(weight);
            doll.SetPinWeight(weight == 1.0f ? 1.0f : 0.0f);
            ++switches;
        }
        physics.Step(k_Step);
        ++stepNumber;
    };
    for (int i = 0; i < k_WarmUpSteps; ++i)
        step();
    // Drops the warm-up's switches; measuredFrom does the same for the steps, so the rate covers
    // the measured part alone.
    switches = 0;
    const int measuredFrom = stepNumber;
    Measure(io_State, step);
    // Bodies and joints are a snapshot after the last step, not an average over the run.
    io_State.counters["bodies"] = static_cast<double>(physics.BodyCount());
    io_State.counters["joints"] = static_cast<double>(physics.JointCount());
    io_State.counters["switches_per_step"] =
        static_cast<double>(switches) / static_cast<double>(std::max(stepNumber - measuredFrom, 1));
}
BENCHMARK(BM_RagdollSwitching)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
