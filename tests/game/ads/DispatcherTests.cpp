/*
 * Checks the queue that carries work from any thread to the game's main thread. Tests enqueue
 * actions, delayed actions or routines, then step frames, since queued work runs in the
 * dispatcher's update and not inside Enqueue. The later tests cover lifetime: what happens to
 * queued work when the dispatcher is destroyed, and which dispatcher Instance gives when there is
 * none or more than one.
 */
#include "BrokenCheck.h"
#include "GameWorld.h"
#include "engine/core/Time.h"
#include "game/ads/dispatch/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
// A bare world with one dispatcher, stepped at 60 frames a second.
struct DispatchWorld
{
    DispatchWorld() : World(false)
    {
        Object = &World.Scenes->ActiveScene().CreateObject("Dispatcher");
        Dispatcher = &Object->AddComponent<MainThreadDispatcher>();
    }

    // Runs frames until i_Done or a limit; returns the frames run.
    int FramesUntil(const std::function<bool()>& i_Done, int i_Limit = 600)
    {
        int frames = 0;
        // The condition is tested before each frame, so work that is already done gives 0. At the
        // limit the loop stops and returns 600, which lets a stuck wait fail the test rather than
        // hang it.
        while (!i_Done() && frames < i_Limit)
        {
            World.Frames(1);
            ++frames;
        }
        return frames;
    }

    GameWorld World;
    Engine::GameObject* Object = nullptr;
    MainThreadDispatcher* Dispatcher = nullptr;
};
} // namespace

TEST(MainThreadDispatcher, RunsWorkOnTheMainThreadOldestFirstInTheNextUpdate)
{
    DispatchWorld w;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    bool offMain = false;
    auto note = [&](const char* i_Name)
    {
        // The name is captured by value because the returned action runs after note has returned;
        // the rest are the test's locals, which outlive the frame that drains the queue.
        return [&, i_Name]
        {
            offMain = offMain || std::this_thread::get_id() != mainThread;
            ran.push_back(i_Name);
        };
    };
    w.Dispatcher->Enqueue(note("main 1"));
    std::thread worker(
        [&]
        {
            w.Dispatcher->Enqueue(note("worker 1"));
            w.Dispatcher->Enqueue(note("worker 2"));
        });
    // Joining here fixes the order: without it the worker's two entries could land after "main 2"
    // and the expected list would vary from run to run.
    worker.join();
    w.Dispatcher->Enqueue(
        [&]
        {
            ran.push_back("main 2");
            // Queued while the queue drains: still this update, after what was already there.
            w.Dispatcher->Enqueue(note("queued by main 2"));
        });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside Enqueue";
    w.World.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"main 1", "worker 1", "worker 2", "main 2", "queued by main 2"}));
    EXPECT_FALSE(offMain);
}

TEST(MainThreadDispatcher, ADelayedActionWaitsItsGameTimeAndNoLonger)
{
    struct Case
    {
        float Delay;
        float TimeScale;
        int Frames; // frames from the update that starts the wait to the one that runs it
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0},
        {0.05f, 1.0f, 3},  // 3 frames of 1/60 s reach 0.05 s
        {0.5f, 1.0f, 30},
        {0.5f, 0.5f, 60},  // game time: half speed takes twice the frames
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Delay) + " s at scale " + std::to_string(c.TimeScale));
        DispatchWorld w;
        Engine::Time::SetTimeScale(c.TimeScale);
        bool ran = false;
        w.Dispatcher->Enqueue([&] { ran = true; }, c.Delay);
        w.World.Frames(1); // starts the wait
        // An action with no delay has already run in the frame above, so this returns 0 for it.
        const int frames = w.FramesUntil([&] { return ran; });
        // Float steps may land a frame past the exact sum, never before it.
        EXPECT_GE(frames, c.Frames);
        EXPECT_LE(frames, c.Frames + 1);
    }
}

TEST(MainThreadDispatcher, ARoutineRunsOverFramesWithTheFramesTime)
{
    DispatchWorld w;
    std::vector<float> steps;
    w.Dispatcher->Enqueue(MainThreadDispatcher::Routine(
        [&](float i_DeltaTime)
        {
            steps.push_back(i_DeltaTime);
            // Returning true asks for another frame. The third call sees a size of 3 and returns
            // false, so the remaining two of the five frames must add no step.
            return steps.size() < 3;
        }));
    w.World.Frames(5);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], 0.0f) << "it starts in the update that dequeues it";
    EXPECT_NEAR(steps[1], 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(w.Dispatcher->RunningRoutineCount(), 0u);
}

TEST(MainThreadDispatcher, QueuedWorkDiesWithTheDispatcher)
{
    DispatchWorld w;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool ran = false;
    // Each queued action holds its own copy of the token. Once the local one is reset, the weak
    // pointer expires only when both the plain and the delayed action have been destroyed.
    w.Dispatcher->Enqueue([&ran, token] { ran = true; });
    w.Dispatcher->Enqueue([&ran, token] { ran = true; }, 1.0f);
    token.reset();
    // Taken before the object is destroyed, because w.Dispatcher dangles afterwards; the shared
    // pointer keeps the queue itself alive.
    std::shared_ptr<MainThreadDispatcher::Queue> queue = w.Dispatcher->SharedQueue();
    w.World.Scenes->DestroyImmediate(*w.Object);
    w.World.Frames(1);
    EXPECT_TRUE(watch.expired()) << "what was queued is released, unrun";
    EXPECT_FALSE(ran);
    EXPECT_FALSE(queue->IsOpen());
    // A producer that kept the queue (an SDK thread) pushes into nothing.
    std::thread late([&] { queue->Push(MainThreadDispatcher::AsRoutine([&ran] { ran = true; })); });
    // The push has finished before the next frame, so that frame would run the action if the
    // closed queue had kept it.
    late.join();
    w.World.Frames(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(MainThreadDispatcher::FindInstance(), nullptr);
}

TEST(MainThreadDispatcher, InstanceWithoutOneSaysItIsMissingFromTheScene)
{
    GameWorld world(false);
    const auto broken = ::Testing::CatchBrokenCheck([] { MainThreadDispatcher::Instance(); });
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->Message.find("could not be found in the scene"), std::string::npos) << broken->Message;
}

TEST(MainThreadDispatcher, TheFirstToWakeServesAndAnotherTakesOverWhenItGoes)
{
    DispatchWorld w;
    Engine::GameObject& second = w.World.Scenes->ActiveScene().CreateObject("Second");
    auto& other = second.AddComponent<MainThreadDispatcher>();
    EXPECT_EQ(&MainThreadDispatcher::Instance(), w.Dispatcher);
    // The destroyed object is given a frame to go before Instance is asked again; w.Object and
    // w.Dispatcher must not be used after that.
    w.World.Scenes->Destroy(*w.Object);
    w.World.Frames(1);
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &other);
}
