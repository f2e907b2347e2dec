/*
 * Pins down how an event calls its listeners and who may raise it. The static assertions are
 * settled at compile time: an event reference can be raised, while a sink cannot, and neither can
 * what the frame loop and the pointer hand out. The runtime tests let listeners write into a local
 * vector or counter and compare the result after the raises, so a wrong order, a missing call and
 * an extra call all show. Listeners capture those locals by reference, so the locals must live as
 * long as anything can still raise.
 */
#include "RaiseCheck.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Pointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace Engine;

namespace
{
// An owner as the engine and the game write them: the event private, a sink handed out.
class Owner
{
public:
    // Turns the private event into a sink returned by value; callers can subscribe through it, but
    // raising stays with Announce.
    EventSink<int> OnValue() { return m_OnValue; }
    void Announce(int i_Value) { m_OnValue.Raise(i_Value); }

private:
    Event<int> m_OnValue;
};
} // namespace

// The positive case gives the negative ones their meaning: a check that answered false for
// everything would pass all the lines below.
static_assert(Raisable<Event<int>&, int>, "the check sees a raise where there is one");
static_assert(!Raisable<EventSink<int>, int>);
static_assert(!Raisable<const EventSink<int>&, int>);
static_assert(!Raisable<decltype(std::declval<Owner&>().OnValue()), int>);
// Without this, a holder of a sink could convert it back to the event and raise it after all.
static_assert(!std::is_convertible_v<EventSink<int>, Event<int>&>, "a sink does not give its event back");

// The core's public events.
static_assert(!Raisable<decltype(std::declval<FrameLoop&>().OnPhysicsStep())>);
static_assert(!Raisable<decltype(std::declval<FrameLoop&>().OnAfterUpdate())>);
static_assert(!Raisable<decltype(std::declval<FrameLoop&>().OnEndOfFrame())>);
static_assert(!Raisable<decltype(Pointer::OnPress()), Vector2>);
static_assert(!Raisable<decltype(Pointer::OnRelease())>);

TEST(Event, ListenersRunInSubscriptionOrderAndRaisingWithNoneIsFine)
{
    Event<int> e;
    e.Raise(1);
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, ReentrancyTable)
{
    struct Case
    {
        const char* Name;
        // Builds listeners on the event; returns the trace of two raises.
        std::function<std::vector<std::string>()> Run;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"a listener unsubscribes itself",
         []
         {
             std::vector<std::string> t;
             Event<> e;
             EventToken self;
             // The token is assigned after Subscribe returns, so the lambda captures it by
             // reference and reads it at raise time. The first raise gives a and b, the second
             // only b.
             self = e.Subscribe(
                 [&]
                 {
                     t.push_back("a");
                     e.Unsubscribe(self);
                 });
             e.Subscribe([&] { t.push_back("b"); });
             e.Raise();
             e.Raise();
             return t;
         },
         {"a", "b", "b"}},
        {"a listener unsubscribes a later one: it is not called",
         []
         {
             std::vector<std::string> t;
             Event<> e;
             EventToken later;
             e.Subscribe(
                 [&]
                 {
                     t.push_back("a");
                     e.Unsubscribe(later);
                 });
             // The removal counts within the raise already running: b is subscribed, yet neither
             // raise reaches it.
             later = e.Subscribe([&] { t.push_back("b"); });
             e.Raise();
             e.Raise();
             return t;
         },
         {"a", "a"}},
        {"a listener subscribes a new one: called from the next raise",
         []
         {
             std::vector<std::string> t;
             Event<> e;
             bool added = false;
             e.Subscribe(
                 [&]
                 {
                     t.push_back("a");
                     // The flag keeps the second raise from subscribing yet another listener,
                     // which would blur the expected trace.
                     if (!added)
                     {
                         added = true;
                         e.Subscribe([&] { t.push_back("new"); });
                     }
                 });
             e.Raise();
             e.Raise();
             return t;
         },
         {"a", "a", "new"}},
        {"a listener destroys the owner of the event",
         []
         {
             std::vector<std::string> t;
             auto owner = std::make_unique<Event<>>();
             // The event is deleted while its own Raise is still running. The expected b shows
             // that the pass still completes over the listeners it began with.
             owner->Subscribe(
                 [&]
                 {
                     t.push_back("a");
                     owner.reset();
                 });
             owner->Subscribe([&] { t.push_back("b"); });
             owner->Raise();
             return t;
         },
         {"a", "b"}},
        {"a nested raise sees the same listeners",
         []
         {
             std::vector<std::string> t;
             Event<int> e;
             e.Subscribe(
                 [&](int depth)
                 {
                     t.push_back("a" + std::to_string(depth));
                     // The depth test ends the recursion. Raise(1) runs through a1 and b1 before
                     // the outer raise goes on to b0.
                     if (depth == 0)
                         e.Raise(1);
                 });
             e.Subscribe([&](int depth) { t.push_back("b" + std::to_string(depth)); });
             e.Raise(0);
             return t;
         },
         {"a0", "a1", "b1", "b0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Run(), c.Expected) << c.Name;
}

TEST(Event, ScopedSubscriptionEndsWithItsScopeAndOutlivesTheEvent)
{
    int calls = 0;
    auto e = std::make_unique<Event<>>();
    {
        // Leaving the block unsubscribes, so of the two raises just the first is counted.
        ScopedSubscription s(*e, [&] { ++calls; });
        e->Raise();
    }
    e->Raise();
    EXPECT_EQ(calls, 1);
    ScopedSubscription dangling(*e, [&] { ++calls; });
    e.reset();
    dangling.Reset(); // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(dangling.IsActive());
}

TEST(EventSink, SubscribesUnsubscribesAndScopesWhileTheOwnerRaises)
{
    Owner owner;
    std::vector<std::string> calls;
    EventToken a = owner.OnValue().Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        // The sink is a temporary that ends with this statement, so the subscription must not
        // depend on it staying alive.
        ScopedSubscription b(owner.OnValue(), [&](int v) { calls.push_back("b" + std::to_string(v)); });
        EXPECT_EQ(owner.OnValue().ListenerCount(), 2u);
        owner.Announce(1);
    }
    owner.Announce(2);
    owner.OnValue().Unsubscribe(a);
    // Unsubscribe also clears the caller's token.
    EXPECT_FALSE(a);
    owner.Announce(3);
    // Announce(1) reaches both listeners, Announce(2) comes after b's scope has closed, and
    // Announce(3) finds no listener left.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(owner.OnValue().ListenerCount(), 0u);
}
