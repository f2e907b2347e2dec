/*
 * Runs queued work on the main thread. Producers push routines into a mutex-guarded queue that is
 * shared by pointer and can outlive the component; Update first steps the routines already
 * running, then drains the queue, and keeps those that return true for the next frame. A routine
 * may destroy the dispatcher while it runs, so Update checks a handle to itself after each step
 * before it touches a member again.
 */
#include "game/ads/dispatch/MainThreadDispatcher.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <utility>

namespace KestruneSDKSlim
{
void MainThreadDispatcher::Queue::Push(Routine i_Routine)
{
    // An empty std::function would throw when called in Update, so it is refused here; AsRoutine
    // and AsDelayedRoutine return one for an empty action.
    if (!i_Routine)
        return;
    std::lock_guard lock(m_Mutex);
    if (!m_Closed)
        m_Pending.push_back(std::move(i_Routine));
}

bool MainThreadDispatcher::Queue::IsOpen() const
{
    std::lock_guard lock(m_Mutex);
    return !m_Closed;
}

bool MainThreadDispatcher::Queue::Pop(Routine& o_Routine)
{
    std::lock_guard lock(m_Mutex);
    if (m_Pending.empty())
        return false;
    o_Routine = std::move(m_Pending.front());
    m_Pending.pop_front();
    return true;
}

void MainThreadDispatcher::Queue::Close()
{
    // Declared outside the locked block so that the dropped routines are destroyed after the mutex
    // is released: a captured object whose destructor pushes to this queue would otherwise
    // deadlock.
    std::deque<Routine> dropped;
    {
        std::lock_guard lock(m_Mutex);
        m_Closed = true;
        dropped.swap(m_Pending);
    }
}

MainThreadDispatcher::MainThreadDispatcher() : m_Queue(std::make_shared<Queue>())
{
}

MainThreadDispatcher::~MainThreadDispatcher()
{
    m_Queue->Close();
}

MainThreadDispatcher& MainThreadDispatcher::Instance()
{
    MainThreadDispatcher* instance = FindInstance();
    KS_CHECK(instance, "the MainThreadDispatcher object could not be found in the scene: the ads manager's "
                       "object carries one");
    return *instance;
}

// A replacement is taken only when it is awake and not being destroyed; failing that, s_Instance
// stays empty and the caller gets null.
MainThreadDispatcher* MainThreadDispatcher::FindInstance()
{
    if (MainThreadDispatcher* live = s_Instance.Get())
        return live;
    // The one that served is gone: another one of the scene takes over.
    if (Engine::SceneManager* scenes = Engine::SceneManager::Main())
        if (MainThreadDispatcher* found = scenes->FindObjectOfType<MainThreadDispatcher>(true))
            if (found->IsAwake() && !found->IsBeingDestroyed())
                s_Instance = found;
    return s_Instance.Get();
}

void MainThreadDispatcher::Enqueue(Routine i_Routine)
{
    m_Queue->Push(std::move(i_Routine));
}

void MainThreadDispatcher::Enqueue(Action i_Action)
{
    m_Queue->Push(AsRoutine(std::move(i_Action)));
}

void MainThreadDispatcher::Enqueue(Action i_Action, float i_DelaySeconds)
{
    m_Queue->Push(AsDelayedRoutine(std::move(i_Action), i_DelaySeconds));
}

MainThreadDispatcher::Routine MainThreadDispatcher::AsRoutine(Action i_Action)
{
    if (!i_Action)
        return {};
    return [action = std::move(i_Action)](float) mutable
    {
        // Moved out first: the action may enqueue again or destroy the dispatcher.
        Action run = std::move(action);
        run();
        return false;
    };
}

MainThreadDispatcher::Routine MainThreadDispatcher::AsDelayedRoutine(Action i_Action, float i_DelaySeconds)
{
    if (!i_Action)
        return {};
    return [action = std::move(i_Action), left = i_DelaySeconds](float i_DeltaTime) mutable
    {
        // With a 0.5 s delay the first step brings 0 and leaves 0.5; frames of 0.2 s then leave
        // 0.3, 0.1 and -0.1, so the action runs on the third of them. A delay of zero or less runs
        // on the first step.
        left -= i_DeltaTime;
        if (left > 0.0f)
            return true;
        Action run = std::move(action);
        run();
        return false;
    };
}

void MainThreadDispatcher::Awake()
{
    if (!s_Instance.Get())
        s_Instance = this;
}

void MainThreadDispatcher::Update()
{
    const Engine::Handle<MainThreadDispatcher> self(this);
    // Routines started in earlier frames take this frame's time first.
    m_Stepping.swap(m_Running);
    const float delta = Engine::Time::DeltaTime();
    for (size_t i = 0; i < m_Stepping.size(); ++i)
    {
        // Moved into a local because OnDestroy clears both lists: a routine that destroys the
        // dispatcher must not have its own closure freed while it runs.
        Routine routine = std::move(m_Stepping[i]);
        const bool more = routine(delta);
        if (!self.Get())
            return;
        if (more)
            m_Running.push_back(std::move(routine));
    }
    m_Stepping.clear();
    // Then everything queued so far, including what these routines queue, oldest first.
    Routine next;
    // Pop releases the lock before the routine runs, so a routine can push. What it pushes is run
    // by this same loop, so work that must wait a frame returns true instead of queueing itself
    // again.
    while (m_Queue->Pop(next))
    {
        Routine routine = std::move(next);
        const bool more = routine(0.0f);
        if (!self.Get())
            return;
        if (more)
            m_Running.push_back(std::move(routine));
    }
}

void MainThreadDispatcher::OnDestroy()
{
    m_Queue->Close();
    m_Running.clear();
    m_Stepping.clear();
    // A second dispatcher being destroyed must not unseat the one that serves.
    if (s_Instance.Get() == this)
        s_Instance = {};
}
} // namespace KestruneSDKSlim
