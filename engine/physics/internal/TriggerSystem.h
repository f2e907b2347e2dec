#pragma once

// Internal to engine/physics: what the world's triggers overlap, and the events that tell it.

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btVector3;

namespace Engine
{
class Collider;
class Component;
class PhysicsWorld;
class WorldCore;

// Triggers stay out of the simulation and meet what they overlap by bounding box (or, when they
// ask, by an exact shape test): against the solid objects through the broadphase's trees, against
// each other by a sweep over their boxes kept sorted along x. A trigger never adds contact work.
//
// After each step the overlaps found are compared with the last step's and the events delivered:
// every exit first (those of colliders that left the world since, before all), then enters, then
// stays. Each event goes to every active, enabled component of both objects that has a hook of its
// own for it (the collider made first, first), with the other collider. A steady step allocates
// nothing.
class TriggerSystem
{
public:
    explicit TriggerSystem(WorldCore& i_Core);
    ~TriggerSystem();
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    // A trigger in the world has a slot in the sweep, holding its box and layer as last synced.
    // The first call gives it one; the next sweep sorts it in.
    void UpdateBounds(Collider& i_Trigger);
    void Leave(Collider& i_Trigger);
    // Drops the collider's overlaps; announced, each ends with an exit at the next delivery
    // (never for a collider or an object being destroyed).
    void EndOverlaps(Collider& i_Collider, bool i_Announce);

    // Right after the simulation advanced: the overlaps of the boxes the step started from.
    // i_SolidLayers: the layers of the solid colliders and bodies.
    void Collect(uint32_t i_SolidLayers);
    // Compares them with the last step's and delivers the events. Handlers may create, move,
    // enable, disable or destroy anything; a collider gone from the world is never handed to one.
    void Deliver();

    size_t OverlapCount() const { return m_Previous.size(); }
    bool IsDelivering() const { return m_Delivering; }

private:
    struct Collector;
    struct Overlap
    {
        uint64_t KeyLow;
        uint64_t KeyHigh;
        Collider* First; // the collider made first
        Collider* Second;
    };
    enum class eTriggerEvent : uint8_t
    {
        Enter,
        Stay,
        Exit,
    };
    struct TriggerEvent
    {
        eTriggerEvent Kind;
        Handle<Collider> First;
        Handle<Collider> Second;
    };
    // The triggers' boxes side by side; a trigger keeps its slot while in the world, the order
    // lists the slots by their boxes' low x.
    struct SweptTrigger
    {
        Vector3 Min{0.0f};
        Vector3 Max{0.0f};
        Collider* Trigger = nullptr; // null: free
        int Layer = 0;
    };

    void SortSweep();
    void TestTrigger(Collider& i_Trigger, const btCollisionObject& i_Other, const btVector3& i_OtherMin,
                     const btVector3& i_OtherMax);
    void TestTriggers(Collider& i_A, Collider& i_B);
    void RecordOverlap(Collider& i_A, Collider& i_B);
    void BuildEvents();
    void DeliverEvents();
    void DeliverTo(Collider& i_Self, const Handle<Collider>& i_Other, eTriggerEvent i_Kind);
    // Whether an enabled component of the collider's object has a hook of its own for that kind.
    static bool Hears(const Collider& i_Collider, eTriggerEvent i_Kind);
    static uint8_t DeafBit(eTriggerEvent i_Kind);

    WorldCore& m_Core;
    PhysicsWorld* m_Face; // what colliders in this world point to
    std::vector<SweptTrigger> m_SweepSlots;
    std::vector<uint32_t> m_SweepOrder;
    std::vector<uint32_t> m_FreeSweepSlots;
    std::vector<uint32_t> m_LeftSweepSlots;  // still in the order until the next sweep
    std::vector<SweptTrigger> m_SweepSorted; // scratch: the slots in order
    std::unique_ptr<Collector> m_Collector;
    std::vector<Overlap> m_Current;  // gathered during the step
    std::vector<Overlap> m_Previous; // sorted by key
    std::vector<TriggerEvent> m_Events;
    std::vector<TriggerEvent> m_PendingExits; // from colliders that left the world
    std::vector<Handle<Component>> m_Receivers;
    std::vector<int> m_TouchedChildren;
    bool m_Delivering = false;
};
} // namespace Engine
