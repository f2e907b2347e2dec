/*
 * Records the order in which component hooks run and compares it with traces written out in full.
 * Probes append to one global trace, and a World clears it, resets the time and drives the frame
 * phases by hand. Since whole traces are compared, an unexpected hook fails a test just as a
 * missing one does. Actions placed in a probe change the world from inside a hook, which is how
 * disabling, destroying, adding and pausing in the middle of a phase are covered. A test must take
 * or clear the trace between steps, or earlier entries mix into the next comparison.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Shared by all probes, whichever World they live in, so two worlds recording at the same time
// would mix their entries.
std::vector<std::string> g_Trace;

// Records every hook as "hook:name" and runs an optional action inside one of them.
class Probe : public Component
{
public:
    // Sets the order during construction, so it is already in place when the component first
    // wakes.
    Probe(std::string i_Name, int i_Order = 0) : m_Name(std::move(i_Name)) { SetExecutionOrder(i_Order); }
    std::function<void(Probe&)> OnAwakeDo, OnEnableDo, OnStartDo, OnUpdateDo, OnDisableDo, OnDestroyDo;

protected:
    void Awake() override { Hook("Awake", OnAwakeDo); }
    void OnEnable() override { Hook("OnEnable", OnEnableDo); }
    void Start() override { Hook("Start", OnStartDo); }
    void Update() override { Hook("Update", OnUpdateDo); }
    void FixedUpdate() override { g_Trace.push_back("FixedUpdate:" + m_Name); }
    void LateUpdate() override { g_Trace.push_back("LateUpdate:" + m_Name); }
    void OnDisable() override { Hook("OnDisable", OnDisableDo); }
    void OnDestroy() override { Hook("OnDestroy", OnDestroyDo); }

private:
    // Writes the entry before running the action, so whatever the action sets off appears after
    // the hook that caused it: Start:a, then OnDisable:a.
    void Hook(const char* i_Hook, std::function<void(Probe&)>& i_Action)
    {
        g_Trace.push_back(std::string(i_Hook) + ":" + m_Name);
        if (i_Action)
        {
            // Moving the action out first keeps it alive while it runs and leaves the slot empty,
            // so the same hook entered again does not repeat it.
            auto action = std::exchange(i_Action, nullptr); // run once
            action(*this);
        }
    }
    std::string m_Name;
};

// A fresh world per case.
struct World
{
    World()
    {
        g_Trace.clear();
        Time::Reset();
    }
    // Frame phases without physics steps, for traces that stay short.
    void Frame()
    {
        // Update must come before LateUpdate and EndFrame last, since objects marked by Destroy
        // are removed there.
        Scenes.BeginFrame();
        Scenes.Update();
        Scenes.LateUpdate();
        Scenes.EndFrame();
    }
    // Leaves the trace empty, so the next comparison sees only what happened after this call.
    std::vector<std::string> Take() { return std::exchange(g_Trace, {}); }

    SceneManager Scenes;
    // Bound from Scenes, so it must stay declared after it: members are initialised in declaration
    // order.
    Engine::Scene& Active = Scenes.ActiveScene();
};
using Trace = std::vector<std::string>;
} // namespace

TEST(Lifecycle, SceneAssemblyWakesEveryComponentInPriorityOrder)
{
    World w;
    {
        // Holds back waking until the block ends. The probes are created in the order 0, 101,
        // -300, -70 and wake sorted as -300, -70, 0, 101.
        SceneManager::WakeSuspension assembling(w.Scenes);
        w.Active.CreateObject("late").AddComponent<Probe>("zero", 0);
        w.Active.CreateObject("camera").AddComponent<Probe>("camera", 101);
        w.Active.CreateObject("storage").AddComponent<Probe>("storage", -300);
        w.Active.CreateObject("game").AddComponent<Probe>("game", -70);
        EXPECT_TRUE(g_Trace.empty());
    }
    // Awake and OnEnable run as a pair for one component before the next one wakes.
    EXPECT_EQ(w.Take(), (Trace{"Awake:storage", "OnEnable:storage", "Awake:game", "OnEnable:game",
                               "Awake:zero", "OnEnable:zero", "Awake:camera", "OnEnable:camera"}));
    w.Frame();
    // All the Starts come before the first Update, and each phase runs through every component
    // before the next phase begins.
    EXPECT_EQ(w.Take(), (Trace{"Start:storage", "Start:game", "Start:zero", "Start:camera", "Update:storage",
                               "Update:game", "Update:zero", "Update:camera", "LateUpdate:storage",
                               "LateUpdate:game", "LateUpdate:zero", "LateUpdate:camera"}));
}

// Orders far outside the usual few hundred take the sorts' slower path and keep their turn, both
// when they wake together and when they join a schedule that already runs.
TEST(Lifecycle, ExtremeExecutionOrdersKeepTheirTurn)
{
    World w;
    {
        SceneManager::WakeSuspension assembling(w.Scenes);
        // The distance between the largest and the smallest int does not fit in an int, so
        // comparing orders by subtraction would overflow and misplace them.
        w.Active.CreateObject("a").AddComponent<Probe>("max", std::numeric_limits<int>::max());
        w.Active.CreateObject("b").AddComponent<Probe>("zero", 0);
        w.Active.CreateObject("c").AddComponent<Probe>("min", std::numeric_limits<int>::min());
    }
    EXPECT_EQ(w.Take(), (Trace{"Awake:min", "OnEnable:min", "Awake:zero", "OnEnable:zero", "Awake:max",
                               "OnEnable:max"}));
    w.Frame();
    // Drops the first frame's entries; the frame was needed to get the schedule running before
    // more components join.
    w.Take();
    w.Active.CreateObject("d").AddComponent<Probe>("far", 40000);
    w.Active.CreateObject("e").AddComponent<Probe>("near", -5);
    w.Frame();
    // With no suspension the two newcomers wake in the order they were added, far before near.
    // From Start on the execution order decides: -5 falls between min and zero, 40000 between zero
    // and max.
    EXPECT_EQ(w.Take(), (Trace{"Awake:far", "OnEnable:far", "Awake:near", "OnEnable:near", "Start:near",
                               "Start:far", "Update:min", "Update:near", "Update:zero", "Update:far",
                               "Update:max", "LateUpdate:min", "LateUpdate:near", "LateUpdate:zero",
                               "LateUpdate:far", "LateUpdate:max"}));
}

TEST(Lifecycle, RecordedTraces)
{
    struct Case
    {
        const char* Name;
        std::function<void(World&)> Act;
        Trace Expected;
    };
    const std::vector<Case> cases = {
        {"add while active wakes at once, starts next frame",
         [](World& t)
         {
             t.Active.CreateObject("a").AddComponent<Probe>("a");
             t.Frame();
         },
         {"Awake:a", "OnEnable:a", "Start:a", "Update:a", "LateUpdate:a"}},
        {"inactive object wakes only when activated",
         [](World& t)
         {
             GameObject& o = t.Active.CreateObject("a");
             o.SetActive(false);
             // Adding to an inactive object records nothing, and neither does the frame after it;
             // the marker proves both, as it stands first in the trace.
             o.AddComponent<Probe>("a");
             t.Frame();
             g_Trace.push_back("--");
             o.SetActive(true);
             t.Frame();
         },
         {"--", "Awake:a", "OnEnable:a", "Start:a", "Update:a", "LateUpdate:a"}},
        {"disabled component wakes but is not enabled",
         [](World& t)
         {
             GameObject& o = t.Active.CreateObject("a");
             // Gives time to disable the component before it wakes. The suspension ends with the
             // lambda, so Awake is recorded before the loop compares.
             SceneManager::WakeSuspension s(t.Scenes);
             o.AddComponent<Probe>("a").SetEnabled(false);
         },
         {"Awake:a"}},
        {"disable inside Start stops updates but Start completes",
         [](World& t)
         {
             auto& p = t.Active.CreateObject("a").AddComponent<Probe>("a");
             // Set after Awake and OnEnable have run but before Start, which waits for the next
             // frame. Neither of the two frames then updates the component.
             p.OnStartDo = [](Probe& self) { self.SetEnabled(false); };
             t.Frame();
             t.Frame();
         },
         {"Awake:a", "OnEnable:a", "Start:a", "OnDisable:a"}},
        {"destroy during the frame is deferred to its end",
         [](World& t)
         {
             auto& p = t.Active.CreateObject("a").AddComponent<Probe>("a");
             t.Active.CreateObject("b").AddComponent<Probe>("b");
             // The object still gets its LateUpdate in this frame. OnDisable and OnDestroy follow
             // at EndFrame, and the second frame runs b alone.
             p.OnUpdateDo = [&t](Probe& self) { t.Scenes.Destroy(self.GetGameObject()); };
             t.Frame();
             t.Frame();
         },
         {"Awake:a", "OnEnable:a", "Awake:b", "OnEnable:b", "Start:a", "Start:b", "Update:a", "Update:b",
          "LateUpdate:a", "LateUpdate:b", "OnDisable:a", "OnDestroy:a", "Update:b", "LateUpdate:b"}},
        {"destroying the parent destroys the children",
         [](World& t)
         {
             GameObject& parent = t.Active.CreateObject("parent");
             GameObject& child = t.Active.CreateObject("child", &parent);
             child.AddComponent<Probe>("child");
             parent.AddComponent<Probe>("parent");
             // Destroy merely marks the tree and EndFrame carries it out. The whole tree is
             // disabled before the first OnDestroy, child ahead of parent in both passes.
             t.Scenes.Destroy(parent);
             t.Scenes.EndFrame();
         },
         {"Awake:child", "OnEnable:child", "Awake:parent", "OnEnable:parent", "OnDisable:child",
          "OnDisable:parent", "OnDestroy:child", "OnDestroy:parent"}},
        {"deactivating a parent disables the subtree, reactivating enables without a second Awake",
         [](World& t)
         {
             GameObject& parent = t.Active.CreateObject("parent");
             t.Active.CreateObject("child", &parent).AddComponent<Probe>("child");
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"Awake:child", "OnEnable:child", "OnDisable:child", "OnEnable:child"}},
        {"changing a priority re-sorts the schedule",
         [](World& t)
         {
             auto& a = t.Active.CreateObject("a").AddComponent<Probe>("a", 0);
             t.Active.CreateObject("b").AddComponent<Probe>("b", 5);
             t.Frame();
             g_Trace.clear();
             // Moves a from 0 to 10, behind b at 5. Calling Update alone shows that the new order
             // holds at the next phase.
             a.SetExecutionOrder(10);
             t.Scenes.Update();
         },
         {"Update:b", "Update:a"}},
        {"a component added during Update is not updated before it starts",
         [](World& t)
         {
             auto& a = t.Active.CreateObject("a").AddComponent<Probe>("a");
             // With order -5, b would run ahead of a, but it joins while a is updating. It wakes
             // at once, sits out that frame's LateUpdate, and starts ahead of a's next Update. The
             // action runs once, so a single b is made.
             a.OnUpdateDo = [&t](Probe&) { t.Active.CreateObject("b").AddComponent<Probe>("b", -5); };
             t.Frame();
             t.Frame();
         },
         {"Awake:a", "OnEnable:a", "Start:a", "Update:a", "Awake:b", "OnEnable:b", "LateUpdate:a", "Start:b",
          "Update:b", "Update:a", "LateUpdate:b", "LateUpdate:a"}},
    };
    for (const Case& c : cases)
    {
        World w;
        c.Act(w);
        // Compared while the world is still alive, so nothing its teardown might record can get
        // in.
        EXPECT_EQ(g_Trace, c.Expected) << c.Name;
    }
}

namespace
{
// Has no frame hook of its own: it leaves the schedule after its first frame.
class Paused : public Component
{
public:
    int Pauses = 0;

protected:
    // Counts pausing and resuming alike, as the flag is ignored.
    void OnApplicationPause(bool) override { ++Pauses; }
};
} // namespace

TEST(Lifecycle, ComponentsWithoutFrameHooksLeaveTheScheduleButStillHearThePause)
{
    World w;
    GameObject& object = w.Active.CreateObject("Object");
    Probe& probe = object.AddComponent<Probe>("probe");
    Paused& quiet = object.AddComponent<Paused>();
    // Unlike World::Frame this includes the physics phase, so all three frame hooks get their
    // turn.
    const auto frame = [&w]
    {
        w.Scenes.FixedUpdate();
        w.Frame();
    };
    frame();
    frame();
    // Just the probe is left in the schedule; the quiet component left it but stays enabled.
    EXPECT_EQ(w.Scenes.RunningComponentCount(), 1u);

    w.Scenes.SendApplicationPause(true);
    EXPECT_EQ(quiet.Pauses, 1);

    // Switched off and on again: the probe is scheduled again, the quiet one is not.
    quiet.SetEnabled(false);
    probe.SetEnabled(false);
    quiet.SetEnabled(true);
    probe.SetEnabled(true);
    w.Take();
    frame();
    // There is no second Start: switching a component off and on does not make it new.
    EXPECT_EQ(w.Take(), (Trace{"FixedUpdate:probe", "Update:probe", "LateUpdate:probe"}));
    EXPECT_EQ(w.Scenes.RunningComponentCount(), 1u);
    w.Scenes.SendApplicationPause(false);
    EXPECT_EQ(quiet.Pauses, 2);
}

namespace
{
// Pauses and resumes its own or another's LateUpdate from inside its hooks.
class Pauser : public Probe
{
public:
    using Probe::Probe;
    // Lets the test, and actions running in another component, reach PauseFrameHook.
    void Pause(eFrameHook i_Hook, bool i_Paused) { PauseFrameHook(i_Hook, i_Paused); }
};
} // namespace

TEST(Lifecycle, APausedHookIsPassedByUntilResumedAndAResumeInItsPhaseCountsAtOnce)
{
    World w;
    Pauser& first = w.Active.CreateObject("first").AddComponent<Pauser>("first", 0);
    Pauser& second = w.Active.CreateObject("second").AddComponent<Pauser>("second", 1);
    // Paused before the first frame, second still gets its Start; a pause holds back just the
    // hooks it names.
    second.Pause(Component::eFrameHook::LateUpdate, true);
    second.Pause(Component::eFrameHook::Update, true);
    w.Take();
    w.Frame();
    EXPECT_EQ(w.Take(), (Trace{"Start:first", "Start:second", "Update:first", "LateUpdate:first"}));

    // Resumed by an earlier component in the same phase: called in that pass. Paused by it:
    // not called.
    first.OnUpdateDo = [&](Probe&) { second.Pause(Component::eFrameHook::Update, false); };
    w.Frame();
    EXPECT_EQ(w.Take(), (Trace{"Update:first", "Update:second", "LateUpdate:first"}));
    // The previous action was used up by its one run, so this frame needs a new one. It stops
    // second later in the same Update pass and frees its LateUpdate in time for the phase that
    // follows.
    first.OnUpdateDo = [&](Probe&)
    {
        second.Pause(Component::eFrameHook::Update, true);
        second.Pause(Component::eFrameHook::LateUpdate, false);
    };
    w.Frame();
    EXPECT_EQ(w.Take(), (Trace{"Update:first", "LateUpdate:first", "LateUpdate:second"}));

    // A pause outlives a switch off and on; everything paused, it stays scheduled, passed by.
    second.Pause(Component::eFrameHook::LateUpdate, true);
    second.SetEnabled(false);
    second.SetEnabled(true);
    w.Frame();
    // The pause holds back neither OnDisable nor OnEnable.
    EXPECT_EQ(w.Take(), (Trace{"OnDisable:second", "OnEnable:second", "Update:first", "LateUpdate:first"}));
    // A paused component still counts as running, unlike one that has no frame hooks at all.
    EXPECT_EQ(w.Scenes.RunningComponentCount(), 2u);
}

// A switched-off tree recycled and switched on again behaves as one just made: Start comes
// again before the first frame hook, and it takes its turn after components added before it.
TEST(Lifecycle, ARecycledTreeStartsAgainAndTakesTheTurnOfOneJustMade)
{
    World w;
    GameObject& pooled = w.Active.CreateObject("pooled");
    pooled.AddComponent<Probe>("pooled");
    w.Active.CreateObject("other").AddComponent<Probe>("other");
    w.Frame();
    EXPECT_EQ(w.Take(), (Trace{"Awake:pooled", "OnEnable:pooled", "Awake:other", "OnEnable:other",
                               "Start:pooled", "Start:other", "Update:pooled", "Update:other",
                               "LateUpdate:pooled", "LateUpdate:other"}));

    pooled.SetActive(false);
    // Recycled while switched off. Activation then brings OnEnable and a new Start but no second
    // Awake.
    w.Scenes.Recycle(pooled);
    pooled.SetActive(true);
    w.Frame();
    // Both probes have order 0, so the turn follows joining: pooled was first before and now comes
    // after other.
    EXPECT_EQ(w.Take(), (Trace{"OnDisable:pooled", "OnEnable:pooled", "Start:pooled", "Update:other",
                               "Update:pooled", "LateUpdate:other", "LateUpdate:pooled"}));
}
