#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace KestruneSDKSlim
{
// Brings work from other threads onto the main thread: anything queued runs in a later frame's
// update, oldest first. One instance serves the process (the first to wake; the ads manager puts
// it on its own object). What is still queued when it is destroyed is dropped unrun.
class MainThreadDispatcher : public Engine::Component
{
public:
    using Action = std::function<void()>;
    // One frame's step of a routine that runs over several frames, given the frame's game-time
    // delta (0 on the frame it starts); it returns true to be stepped again next frame.
    using Routine = std::function<bool(float i_DeltaTime)>;

    // The thread-safe side, which a producer may keep: pushing after the dispatcher is gone drops
    // the work instead of touching freed memory.
    class Queue
    {
    public:
        void Push(Routine i_Routine);
        // False once the dispatcher is gone.
        bool IsOpen() const;

    private:
        friend class MainThreadDispatcher;
        bool Pop(Routine& o_Routine);
        // Drops the queued routines and refuses later pushes.
        void Close();

        mutable std::mutex m_Mutex;
        std::deque<Routine> m_Pending;
        bool m_Closed = false;
    };

    MainThreadDispatcher();
    ~MainThreadDispatcher() override;

    // The serving instance. Without one it fails: the dispatcher object could not be found in the
    // scene. Main thread only.
    static MainThreadDispatcher& Instance();
    // The serving instance, or null.
    static MainThreadDispatcher* FindInstance();

    // Any thread. The routine is started, in queue order, in the next update.
    void Enqueue(Routine i_Routine);
    // Any thread. Runs in the next update.
    void Enqueue(Action i_Action);
    // Any thread. Runs once i_DelaySeconds of game time have passed after the next update began
    // waiting for it; never sooner.
    void Enqueue(Action i_Action, float i_DelaySeconds);

    const std::shared_ptr<Queue>& SharedQueue() const { return m_Queue; }
    // Routines started and not yet finished.
    size_t RunningRoutineCount() const { return m_Running.size(); }

    // Wraps an action as the routines Enqueue makes of it.
    static Routine AsRoutine(Action i_Action);
    static Routine AsDelayedRoutine(Action i_Action, float i_DelaySeconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Engine::Handle<MainThreadDispatcher> s_Instance;

    std::shared_ptr<Queue> m_Queue;
    std::vector<Routine> m_Running;
    std::vector<Routine> m_Stepping;
};
} // namespace KestruneSDKSlim
