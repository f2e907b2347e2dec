/*
 * Steps small physics worlds and compares what trigger colliders report with expected text lines.
 * Listener components append to a log owned by the test; in a TriggerProbe line such as "enter
 * Gate<Ball" the first name is the object that hears the event and the second the one it met. A
 * test builds a world, attaches listeners, steps and compares, often clearing the log before the
 * next change. The number of steps matters to exact comparisons: the first step of an overlap logs
 * enters and later ones log stays, so tests that step further filter or count the lines.
 */
#include "PhysicsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using PhysicsTest::TriggerProbe;
using PhysicsTest::World;
using testing::ElementsAre;
using Log = std::vector<std::string>;

namespace
{
// The log without its stay lines.
Log Transitions(const Log& i_Log)
{
    Log out;
    // rfind from position 0 can match only at the front, which makes it a prefix test: "stay
    // Gate<Ball" gives 0 and is dropped, "exit Gate<Ball" gives npos and is kept. The order of the
    // kept lines is unchanged, and an empty log stays empty.
    std::copy_if(i_Log.begin(), i_Log.end(), std::back_inserter(out),
                 [](const std::string& i_Line) { return i_Line.rfind("stay", 0) != 0; });
    return out;
}

// Whole lines are compared, so counting "exit<Gate" does not pick up "exit Ball<Gate" from another
// kind of listener in the same log.
size_t Count(const Log& i_Log, const std::string& i_Line)
{
    return static_cast<size_t>(std::count(i_Log.begin(), i_Log.end(), i_Line));
}
} // namespace

TEST(Trigger, BodyFallingThroughReportsEnterStayExitToBothSidesInOrder)
{
    World w;
    Log log;
    // The last vector is the full size, so this gate is 1 high and spans y 1.5 to 2.5, with the
    // ball starting well above it.
    GameObject& gate = w.Trigger("Gate", Vector3(0.0f, 2.0f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
    gate.AddComponent<TriggerProbe>(log);
    GameObject& ball = w.DynamicSphere("Ball", Vector3(0.0f, 5.0f, 0.0f));
    ball.AddComponent<TriggerProbe>(log);

    w.Seconds(1.5f);
    // Two enters, two stays and two exits make six lines. The assertion ends the test before the
    // indexing below could run past a shorter log.
    ASSERT_GE(log.size(), 6u);
    EXPECT_THAT(Transitions(log),
                ElementsAre("enter Gate<Ball", "enter Ball<Gate", "exit Gate<Ball", "exit Ball<Gate"));
    EXPECT_EQ(log[0], "enter Gate<Ball");
    EXPECT_EQ(log[2], "stay Gate<Ball");
    EXPECT_EQ(log[3], "stay Ball<Gate");
    EXPECT_EQ(log.back(), "exit Ball<Gate");
    // Both sides must hear the same number of stays, whatever that number is; it depends on how
    // many steps the ball spends inside.
    EXPECT_EQ(Count(log, "stay Gate<Ball"), Count(log, "stay Ball<Gate"));
    // The ball is not slowed: a trigger never collides.
    EXPECT_LT(ball.GetTransform().Position().y, -4.0f);
    EXPECT_EQ(w.Physics.TriggerOverlapCount(), 0u);
}

TEST(Trigger, TwoTriggersMovedByTheirTransformsMeet)
{
    World w;
    Log log;
    GameObject& post = w.Object("Post", Vector3(0.0f));
    post.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    post.AddComponent<TriggerProbe>(log);
    GameObject& kicker = w.Object("Kicker", Vector3(-3.0f, 0.0f, 0.0f));
    kicker.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    kicker.AddComponent<TriggerProbe>(log);

    // The kicker goes from x = -3 to +3 in 60 steps of 0.1. The two radii of 0.5 touch within a
    // distance of 1, so it overlaps the post only between about -1 and 1, and starts and ends
    // clear of it. Neither object is given a dynamic body, so the new transform alone has to bring
    // the triggers together.
    for (int i = 0; i < 60; ++i) // across the post at 5 m/s
    {
        kicker.GetTransform().SetPosition(kicker.GetTransform().Position() + Vector3(0.1f, 0.0f, 0.0f));
        w.Steps(1);
    }
    EXPECT_THAT(Transitions(log), ElementsAre("enter Post<Kicker", "enter Kicker<Post", "exit Post<Kicker",
                                              "exit Kicker<Post"));
}

// The parameter picks how the handler destroys the other object: true for DestroyImmediate, false
// for Destroy. Both ways must leave the same logs and counts.
class TriggerDestroyInHandler : public testing::TestWithParam<bool>
{
};

TEST_P(TriggerDestroyInHandler, OtherObjectDestroyedDuringEnterGetsNothingMoreAndNoExitFollows)
{
    const bool immediately = GetParam();
    World w;
    // Frames are run here instead of bare steps, with physics attached to the loop, so that scene
    // work and physics take their turns as in a running game.
    FrameLoop loop(w.Scenes);
    w.Physics.Attach(loop);
    Log gateLog;
    Log ballLog;
    GameObject& gate = w.Trigger("Gate", Vector3(0.0f, 2.0f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
    auto& probe = gate.AddComponent<TriggerProbe>(gateLog);
    GameObject& ball = w.DynamicSphere("Ball", Vector3(0.0f, 3.0f, 0.0f));
    ball.AddComponent<TriggerProbe>(ballLog);
    // Runs inside the gate's enter, before the ball has been told of the same overlap. The ball's
    // own enter is therefore still due when its object is destroyed, and ballLog checks that it is
    // not delivered.
    probe.OnEnterDo = [&](Collider& i_Other)
    {
        if (immediately)
            w.Scenes.DestroyImmediate(i_Other.GetGameObject());
        else
            w.Scenes.Destroy(i_Other.GetGameObject());
    };

    loop.RunFrames(90);
    // A single line also rules out stays and an exit for an object that is gone, even though the
    // gate itself lives on.
    EXPECT_THAT(gateLog, ElementsAre("enter Gate<Ball"));
    EXPECT_TRUE(ballLog.empty());
    EXPECT_EQ(w.Scenes.ActiveScene().Find("Ball"), nullptr);
    EXPECT_EQ(w.Physics.TriggerOverlapCount(), 0u);
    EXPECT_EQ(w.Physics.BodyCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DeferredAndImmediate, TriggerDestroyInHandler, testing::Bool());

TEST(Trigger, LeavingTheWorldEndsOverlapsWithAnExitAndComingBackEntersAgain)
{
    World w;
    // Without gravity the ball stays at the gate's centre, so each enter and exit below comes from
    // switching something off or on and not from movement.
    w.Physics.SetGravity(Vector3(0.0f));
    Log log;
    GameObject& gate = w.Trigger("Gate", Vector3(0.0f), Vector3(4.0f));
    gate.AddComponent<TriggerProbe>(log);
    GameObject& ball = w.DynamicSphere("Ball", Vector3(0.0f));
    ball.AddComponent<TriggerProbe>(log);
    w.Steps(1);
    ASSERT_THAT(log, ElementsAre("enter Gate<Ball", "enter Ball<Gate"));

    // The ball's object deactivated: only the gate hears of it, its components being off.
    log.clear();
    ball.SetActive(false);
    // The second step shows that the exit is reported once and that no stay follows it.
    w.Steps(2);
    EXPECT_THAT(log, ElementsAre("exit Gate<Ball"));
    log.clear();
    ball.SetActive(true);
    w.Steps(1);
    EXPECT_THAT(log, ElementsAre("enter Gate<Ball", "enter Ball<Gate"));

    // The gate's collider disabled: both objects stay active, so both hear the exit.
    log.clear();
    // The collider alone is switched off. The gate's probe is still active, which is why it hears
    // the exit here while the ball's probe, on an inactive object, did not above.
    gate.GetComponent<BoxCollider>()->SetEnabled(false);
    w.Steps(2);
    EXPECT_THAT(log, ElementsAre("exit Gate<Ball", "exit Ball<Gate"));
    log.clear();
    gate.GetComponent<BoxCollider>()->SetEnabled(true);
    w.Steps(1);
    EXPECT_THAT(log, ElementsAre("enter Gate<Ball", "enter Ball<Gate"));
}

TEST(Trigger, HandlersMayCreateMoveAndToggleColliders)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    Log log;
    GameObject& gate = w.Trigger("Gate", Vector3(0.0f), Vector3(2.0f));
    auto& probe = gate.AddComponent<TriggerProbe>(log);
    GameObject& ball = w.DynamicSphere("Ball", Vector3(0.0f));
    // The handler changes the set of colliders while enters are being reported, so the physics
    // code must tolerate additions, removals and moves during its own callbacks. It belongs to the
    // gate's probe alone and the gate stays off afterwards, so it runs once and creates a single
    // "Next".
    probe.OnEnterDo = [&](Collider& i_Other)
    {
        // A new trigger where the ball will be, the gate switched off, the ball moved there.
        GameObject& next = w.Trigger("Next", Vector3(10.0f, 0.0f, 0.0f), Vector3(2.0f));
        next.AddComponent<TriggerProbe>(log);
        gate.GetComponent<BoxCollider>()->SetEnabled(false);
        i_Other.GetGameObject().GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    };
    w.Steps(3);
    // The ball has no probe, so the lines come from the two triggers. The gate still gets its exit
    // although it was switched off from within its own enter.
    EXPECT_THAT(Transitions(log), ElementsAre("enter Gate<Ball", "exit Gate<Ball", "enter Next<Ball"));
    // The position set in the handler must survive the step: writing back the body's old position
    // would return the ball to x = 0.
    EXPECT_NEAR(ball.GetTransform().Position().x, 10.0f, 1e-4f);
}

TEST(Trigger, ExitsOfAStepComeBeforeItsEnters)
{
    World w;
    Log log;
    GameObject& pad = w.Trigger("Pad", Vector3(0.0f), Vector3(2.0f));
    pad.AddComponent<TriggerProbe>(log);
    GameObject& leaving = w.Object("Leaving", Vector3(0.0f));
    leaving.AddComponent<SphereCollider>(0.3f);
    GameObject& arriving = w.Object("Arriving", Vector3(5.0f, 0.0f, 0.0f));
    arriving.AddComponent<SphereCollider>(0.3f);
    w.Steps(1);
    ASSERT_THAT(log, ElementsAre("enter Pad<Leaving"));

    log.clear();
    // The two spheres trade places between steps, so one step finds both an ended and a new
    // overlap. The pad reaches 1 from its centre, which leaves -5 far outside.
    leaving.GetTransform().SetPosition(Vector3(-5.0f, 0.0f, 0.0f));
    arriving.GetTransform().SetPosition(Vector3(0.0f));
    w.Steps(1);
    EXPECT_THAT(log, ElementsAre("exit Pad<Leaving", "enter Pad<Arriving"));
}

TEST(Trigger, BoundsTestIsTheBoxAroundTheShapeAndShapeTestIsExact)
{
    World w;
    Log log;
    // Turned by 45 degrees, a box of half extent 1 has bounds reaching 1.41 along x and z. A
    // sphere of radius 0.1 at 1.2 reaches 1.3 and is within them, while its nearest point along
    // the diagonal is about 1.6 from the centre, beyond the box's face at 1.
    const Quaternion diagonal = glm::angleAxis(glm::radians(45.0f), Vector3(0.0f, 1.0f, 0.0f));
    GameObject& loose = w.Trigger("Loose", Vector3(0.0f), Vector3(2.0f));
    loose.GetTransform().SetRotation(diagonal);
    loose.AddComponent<TriggerProbe>(log);
    GameObject& exact = w.Trigger("Exact", Vector3(0.0f, 10.0f, 0.0f), Vector3(2.0f));
    exact.GetTransform().SetRotation(diagonal);
    // The loose gate is left on its default test, so this call is the one difference between the
    // two setups. They stand 10 apart in height and cannot meet each other's spheres.
    exact.GetComponent<BoxCollider>()->SetTriggerTest(eTriggerTest::Shape);
    exact.AddComponent<TriggerProbe>(log);
    // Inside both turned boxes' bounds, outside the boxes themselves (1.7 from the centre along
    // their diagonal, half extent 1).
    GameObject& low = w.Object("Low", Vector3(1.2f, 0.0f, 1.2f));
    low.AddComponent<SphereCollider>(0.1f);
    GameObject& high = w.Object("High", Vector3(1.2f, 10.0f, 1.2f));
    high.AddComponent<SphereCollider>(0.1f);

    w.Steps(2);
    EXPECT_THAT(Transitions(log), ElementsAre("enter Loose<Low"));
    log.clear();
    // Along the diagonal this is 0.71 from the centre, inside the face at 1, so the exact test now
    // agrees. Low has not moved and adds just stays, which the filter removes.
    high.GetTransform().SetPosition(Vector3(0.5f, 10.0f, 0.5f));
    w.Steps(1);
    EXPECT_THAT(Transitions(log), ElementsAre("enter Exact<High"));
}

TEST(Trigger, SensorBelowABodyIgnoresThatBodyButSeesOthers)
{
    World w;
    w.Physics.SetGravity(Vector3(0.0f));
    Log log;
    GameObject& runner = w.DynamicSphere("Runner", Vector3(0.0f));
    // The sensor is made a child of the runner and sits at its centre, so the two overlap
    // throughout. The empty log shows that a trigger skips the body it hangs under.
    GameObject& sensor = w.Object("Sensor", Vector3(0.0f), &runner);
    sensor.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
    sensor.AddComponent<TriggerProbe>(log);
    w.Steps(3);
    EXPECT_TRUE(log.empty());

    // The near side of the stranger is at 1.0 - 0.2 = 0.8, within the sensor's radius of 1.
    w.DynamicSphere("Stranger", Vector3(1.0f, 0.0f, 0.0f), 0.2f);
    w.Steps(1);
    EXPECT_THAT(log, ElementsAre("enter Sensor<Stranger"));
}

namespace
{
// Hears enters and exits only, as most trigger handlers do.
class EnterProbe : public Component
{
public:
    explicit EnterProbe(Log& io_Log) : m_Log(&io_Log) {}

protected:
    void OnTriggerEnter(Collider& i_Other) override
    {
        m_Log->push_back("enter<" + i_Other.GetGameObject().Name());
    }
    void OnTriggerExit(Collider& i_Other) override
    {
        m_Log->push_back("exit<" + i_Other.GetGameObject().Name());
    }

private:
    Log* m_Log;
};
} // namespace

TEST(Trigger, StaysReachTheComponentsThatHearThemEvenOnesAddedLater)
{
    World w;
    Log gateLog;
    Log ballLog;
    GameObject& gate = w.Trigger("Gate", Vector3(0.0f), Vector3(4.0f));
    gate.AddComponent<TriggerProbe>(gateLog);
    GameObject& ball = w.Object("Ball", Vector3(0.0f));
    ball.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    ball.AddComponent<EnterProbe>(ballLog);

    w.Steps(5);
    // Of five steps the first reports the enter and the other four a stay each.
    EXPECT_EQ(Count(gateLog, "stay Gate<Ball"), 4u);
    EXPECT_THAT(ballLog, ElementsAre("enter<Gate"));

    // A listener joins the object whose components had no use for stays.
    ball.AddComponent<TriggerProbe>(ballLog);
    w.Steps(3);
    EXPECT_EQ(Count(ballLog, "stay Ball<Gate"), 3u);
    EXPECT_EQ(Count(gateLog, "stay Gate<Ball"), 7u);

    // Deaf to stays is not deaf to exits: both of the ball's listeners hear it leave.
    ball.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    w.Steps(1);
    EXPECT_EQ(Count(ballLog, "exit<Gate"), 1u);
    EXPECT_EQ(Count(ballLog, "exit Ball<Gate"), 1u);
    EXPECT_EQ(Count(gateLog, "exit Gate<Ball"), 1u);
}

TEST(Trigger, TriggersMeetByTheirLayersAsTheyChange)
{
    World w;
    Log log;
    // The centres stay 0.2 apart with radii of 0.5, so the spheres overlap throughout and the
    // layer rules alone decide whether they meet.
    w.Physics.SetLayerCollision(1, 2, false);
    w.Physics.SetLayerCollision(2, 3, false);
    GameObject& post = w.Object("Post", Vector3(0.0f));
    post.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    post.AddComponent<EnterProbe>(log);
    // The layer is set after the collider was added, so colliders that already exist must follow
    // the change.
    post.SetLayer(2);
    GameObject& kicker = w.Object("Kicker", Vector3(0.2f, 0.0f, 0.0f));
    kicker.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    kicker.SetLayer(1);

    w.Steps(2);
    EXPECT_TRUE(log.empty());
    kicker.SetLayer(2); // the same layer: they meet
    w.Steps(2);
    EXPECT_THAT(log, ElementsAre("enter<Kicker"));
    kicker.SetLayer(3); // a layer that does not meet layer 2
    w.Steps(2);
    EXPECT_THAT(log, ElementsAre("enter<Kicker", "exit<Kicker"));
    // Neither object is touched here: changing the rule between the layers is enough to start the
    // overlap again.
    w.Physics.SetLayerCollision(2, 3, true);
    w.Steps(2);
    EXPECT_THAT(log, ElementsAre("enter<Kicker", "exit<Kicker", "enter<Kicker"));
}
