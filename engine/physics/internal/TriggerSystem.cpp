/*
 * Finds which triggers overlap solid colliders, bodies and one another, and turns the difference
 * between two steps into enter, stay and exit calls. UpdateBounds files a trigger's box in a slot;
 * Collect sorts the slots along x, tests them against the broadphase trees and each other, and
 * gathers pairs in m_Current. Deliver compares those with m_Previous, builds the events and calls
 * the components' hooks. Collect has to run before Deliver, which makes the current pairs the
 * previous ones and empties the current list.
 */
#include "engine/physics/internal/TriggerSystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/WorldCore.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine
{
using namespace PhysicsMath;

// One trigger's box against the leaves of a broadphase tree.
struct TriggerSystem::Collector : btDbvt::ICollide
{
    explicit Collector(TriggerSystem& i_Owner) : Owner(&i_Owner) {}
    void Process(const btDbvtNode* i_Other) override
    {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(i_Other->data);
        if (proxy->m_collisionFilterGroup == 0)
            return; // a body without colliders, or a parked one
        Owner->TestTrigger(*Trigger, *static_cast<const btCollisionObject*>(proxy->m_clientObject),
                           proxy->m_aabbMin, proxy->m_aabbMax);
    }
    TriggerSystem* Owner;
    // Set by Collect before each query; Process dereferences it without a check.
    Collider* Trigger = nullptr;
    // Kept from query to query, so the tree walk can reuse its storage.
    btNodeStack Stack;
};

TriggerSystem::TriggerSystem(WorldCore& i_Core)
    : m_Core(i_Core), m_Face(&i_Core.Face), m_Collector(std::make_unique<Collector>(*this))
{
}

TriggerSystem::~TriggerSystem() = default;

// ---- the sweep ------------------------------------------------------------------------------

void TriggerSystem::UpdateBounds(Collider& i_Trigger)
{
    btVector3 min;
    btVector3 max;
    // Uses the pose of the trigger's Bullet object, so the shape and that pose must be up to date
    // before the call.
    i_Trigger.m_Shape->getAabb(i_Trigger.m_Object->getWorldTransform(), min, max);
    i_Trigger.m_BoundsMin = FromBt(min);
    i_Trigger.m_BoundsMax = FromBt(max);
    if (i_Trigger.m_SweepSlot < 0)
    {
        uint32_t slot;
        if (m_FreeSweepSlots.empty())
        {
            slot = static_cast<uint32_t>(m_SweepSlots.size());
            m_SweepSlots.emplace_back();
        }
        else
        {
            slot = m_FreeSweepSlots.back();
            m_FreeSweepSlots.pop_back();
        }
        i_Trigger.m_SweepSlot = static_cast<int>(slot);
        // A slot enters the order once, when it is taken; later calls only overwrite its contents,
        // so a moved trigger is never listed twice.
        m_SweepOrder.push_back(slot); // the next sweep sorts it in
    }
    // The sweep reads this copy, not the collider, so a new box or layer counts only once it has
    // been written here.
    m_SweepSlots[static_cast<size_t>(i_Trigger.m_SweepSlot)] = {i_Trigger.m_BoundsMin, i_Trigger.m_BoundsMax,
                                                                &i_Trigger, i_Trigger.m_SyncedLayer};
}

void TriggerSystem::Leave(Collider& i_Trigger)
{
    // The trigger must hold a slot: an index of -1 would turn into a huge one here.
    const auto slot = static_cast<uint32_t>(i_Trigger.m_SweepSlot);
    // The null marks the slot for SortSweep, since its number is still in the order. Were it
    // handed out at once, it would stand there twice and its new trigger would be swept twice.
    m_SweepSlots[slot].Trigger = nullptr;
    // Taken again only after the next sweep has dropped it from the order.
    m_LeftSweepSlots.push_back(slot);
    i_Trigger.m_SweepSlot = -1;
}

void TriggerSystem::SortSweep()
{
    // Slots left since the last sweep go, then the order is mended by insertion: from one step
    // to the next the boxes hardly change places.
    if (!m_LeftSweepSlots.empty())
    {
        // Has to come before the slots are handed to the free list, so that a free slot is never
        // still in the order.
        std::erase_if(m_SweepOrder, [&](uint32_t i_Slot) { return !m_SweepSlots[i_Slot].Trigger; });
        m_FreeSweepSlots.insert(m_FreeSweepSlots.end(), m_LeftSweepSlots.begin(), m_LeftSweepSlots.end());
        m_LeftSweepSlots.clear();
    }
    // A crowd placed anew (a level's start) would make the insertion quadratic: a stable sort
    // gives the same order then.
    size_t displaced = 0;
    // Counts the neighbours that stand the wrong way round, not how far each has to travel: left
    // edges of 1, 5, 3, 4 count as one, though the 5 ends up two places on.
    for (size_t i = 1; i < m_SweepOrder.size(); ++i)
        displaced += m_SweepSlots[m_SweepOrder[i - 1]].Min.x > m_SweepSlots[m_SweepOrder[i]].Min.x ? 1 : 0;
    if (displaced > 64)
    {
        std::stable_sort(m_SweepOrder.begin(), m_SweepOrder.end(),
                         [this](uint32_t i_A, uint32_t i_B)
                         { return m_SweepSlots[i_A].Min.x < m_SweepSlots[i_B].Min.x; });
        return;
    }
    for (size_t i = 1; i < m_SweepOrder.size(); ++i)
    {
        const uint32_t slot = m_SweepOrder[i];
        const float x = m_SweepSlots[slot].Min.x;
        size_t j = i;
        // Larger boxes shift right until the gap fits: 3 arriving after 1, 4, 6 moves the 6 and
        // the 4 and lands second. The strict comparison keeps equal edges in their old order, as
        // the stable sort does.
        for (; j > 0 && m_SweepSlots[m_SweepOrder[j - 1]].Min.x > x; --j)
            m_SweepOrder[j] = m_SweepOrder[j - 1];
        m_SweepOrder[j] = slot;
    }
}

// ---- overlaps ------------------------------------------------------------------------------

void TriggerSystem::EndOverlaps(Collider& i_Collider, bool i_Announce)
{
    const bool announce =
        i_Announce && !i_Collider.IsBeingDestroyed() && !i_Collider.GetGameObject().IsBeingDestroyed();
    // Taking the pair out of m_Previous keeps the next BuildEvents from finding the same exit
    // again. It also means a collider that comes back and overlaps by the next step gets an exit
    // and then an enter, not a stay. Without an announcement the other collider hears no exit
    // either.
    std::erase_if(m_Previous,
                  [&](const Overlap& i_Overlap)
                  {
                      if (i_Overlap.First != &i_Collider && i_Overlap.Second != &i_Collider)
                          return false;
                      if (announce)
                          m_PendingExits.push_back({eTriggerEvent::Exit, i_Overlap.First, i_Overlap.Second});
                      return true;
                  });
}

void TriggerSystem::Collect(uint32_t i_SolidLayers)
{
    m_Current.clear();
    SortSweep();
    // Copied out in order, so what follows reads one run of memory.
    m_SweepSorted.clear();
    for (const uint32_t slot : m_SweepOrder)
        m_SweepSorted.push_back(m_SweepSlots[slot]);

    // The broadphase boxes are those the step started from, as the triggers' are. A trigger whose
    // layer meets none of the solid ones (the game's kick volumes and detectors) skips the broadphase.
    for (const SweptTrigger& trigger : m_SweepSorted)
    {
        // With a layer mask of 0110 and solid layers of 0001 nothing is shared, so the trees are
        // skipped; the trigger still takes part in the trigger sweep below.
        if (!(m_Core.LayerMasks[static_cast<size_t>(trigger.Layer)] & i_SolidLayers))
            continue;
        m_Collector->Trigger = trigger.Trigger;
        const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(trigger.Min), ToBt(trigger.Max));
        // Bullet keeps moving and resting proxies in separate trees, and a proxy is in one of them
        // at a time, so visiting both finds each object once.
        for (const btDbvt& set : m_Core.Broadphase->m_sets)
            set.collideTVNoStackAlloc(set.m_root, volume, m_Collector->Stack, *m_Collector);
    }

    // Trigger against trigger: sweep the boxes along x, test the other two axes and the layers
    // of those that overlap there.
    const size_t count = m_SweepSorted.size();
    for (size_t i = 0; i < count; ++i)
    {
        const SweptTrigger& a = m_SweepSorted[i];
        const uint32_t meets = m_Core.LayerMasks[static_cast<size_t>(a.Layer)];
        for (size_t j = i + 1; j < count; ++j)
        {
            const SweptTrigger& b = m_SweepSorted[j];
            // The list is sorted by left edge, so all later boxes start further right still. If a
            // spans 0 to 3 and the next ones start at 1, 2 and 4, the third ends the search. Edges
            // that just touch count as overlapping.
            if (b.Min.x > a.Max.x)
                break;
            if (!((meets >> b.Layer) & 1u) || b.Min.y > a.Max.y || b.Max.y < a.Min.y || b.Min.z > a.Max.z ||
                b.Max.z < a.Min.z)
                continue;
            TestTriggers(*a.Trigger, *b.Trigger);
        }
    }
}

void TriggerSystem::TestTrigger(Collider& i_Trigger, const btCollisionObject& i_Other,
                                const btVector3& i_OtherMin, const btVector3& i_OtherMax)
{
    // Bullet may enlarge the boxes in its trees to save updates, so a leaf that was hit is tested
    // again with the proxy's own box.
    if (!TestAabbAgainstAabb2(ToBt(i_Trigger.m_BoundsMin), ToBt(i_Trigger.m_BoundsMax), i_OtherMin,
                              i_OtherMax))
        return;
    if (!m_Core.MayMeet(WorldCore::Describe(i_Trigger), WorldCore::Describe(i_Other)))
        return;
    const bool exact = i_Trigger.m_TriggerTest == eTriggerTest::Shape;
    if (Collider* solid = WorldCore::StandaloneCollider(i_Other))
    {
        if (!exact || m_Core.ShapesTouch(*i_Trigger.m_Object, i_Other))
            RecordOverlap(i_Trigger, *solid);
        return;
    }
    // A body: each of its colliders overlaps or not on its own.
    Rigidbody& body = *WorldCore::BodyOf(i_Other);
    if (exact)
    {
        m_TouchedChildren.clear();
        if (!m_Core.ShapesTouch(*i_Trigger.m_Object, i_Other, &m_TouchedChildren))
            return;
        // With a single collider it does not matter which children were touched: the contact is
        // that collider's.
        if (body.m_Colliders.size() == 1)
        {
            RecordOverlap(i_Trigger, *body.m_Colliders[0]);
            return;
        }
        // A child may be listed more than once, and nothing later removes duplicates: 2, 0, 2
        // becomes 0, 2. A pair recorded twice would match the previous step once, as a stay, and
        // then count as an enter too.
        std::sort(m_TouchedChildren.begin(), m_TouchedChildren.end());
        m_TouchedChildren.erase(std::unique(m_TouchedChildren.begin(), m_TouchedChildren.end()),
                                m_TouchedChildren.end());
        for (int child : m_TouchedChildren)
            RecordOverlap(i_Trigger, *WorldCore::ColliderOf(i_Other, child));
        return;
    }
    if (body.m_Colliders.size() == 1)
    {
        RecordOverlap(i_Trigger, *body.m_Colliders[0]);
        return;
    }
    // The body's box spans all its colliders, so a trigger in the gap between two of them passes
    // the first test yet touches neither. Each child's own box decides, and this relies on child i
    // of the compound belonging to entry i of m_Colliders.
    const btTransform& pose = body.m_Body->getWorldTransform();
    for (int i = 0; i < body.m_Compound->getNumChildShapes(); ++i)
    {
        btVector3 min;
        btVector3 max;
        body.m_Compound->getChildShape(i)->getAabb(pose * body.m_Compound->getChildTransform(i), min, max);
        if (TestAabbAgainstAabb2(min, max, ToBt(i_Trigger.m_BoundsMin), ToBt(i_Trigger.m_BoundsMax)))
            RecordOverlap(i_Trigger, *body.m_Colliders[static_cast<size_t>(i)]);
    }
}

void TriggerSystem::TestTriggers(Collider& i_A, Collider& i_B)
{
    if (!TestAabbAgainstAabb2(ToBt(i_A.m_BoundsMin), ToBt(i_A.m_BoundsMax), ToBt(i_B.m_BoundsMin),
                              ToBt(i_B.m_BoundsMax)))
        return;
    if (!m_Core.MayMeet(WorldCore::Describe(i_A), WorldCore::Describe(i_B)))
        return;
    // One trigger asking for the shape test is enough to make the pair exact.
    const bool exact = i_A.m_TriggerTest == eTriggerTest::Shape || i_B.m_TriggerTest == eTriggerTest::Shape;
    if (!exact || m_Core.ShapesTouch(*i_A.m_Object, *i_B.m_Object))
        RecordOverlap(i_A, i_B);
}

void TriggerSystem::RecordOverlap(Collider& i_A, Collider& i_B)
{
    // The lower serial goes first, so a pair has the same key whichever side found it: 7 with 3
    // and 3 with 7 both become (3, 7). BuildEvents needs that to recognise the pair from one step
    // to the next.
    Collider& first = i_A.m_Serial < i_B.m_Serial ? i_A : i_B;
    Collider& second = &first == &i_A ? i_B : i_A;
    m_Current.push_back({first.m_Serial, second.m_Serial, &first, &second});
}

// ---- events --------------------------------------------------------------------------------

void TriggerSystem::Deliver()
{
    BuildEvents();
    DeliverEvents();
}

void TriggerSystem::BuildEvents()
{
    const auto less = [](const Overlap& i_A, const Overlap& i_B)
    { return i_A.KeyLow != i_B.KeyLow ? i_A.KeyLow < i_B.KeyLow : i_A.KeyHigh < i_B.KeyHigh; };
    // Only the new list needs sorting: m_Previous was sorted here a step ago, and EndOverlaps
    // erases from it without changing the order.
    std::sort(m_Current.begin(), m_Current.end(), less);

    m_Events.clear();
    // Colliders that left the world since the last step end their overlaps before anything else.
    m_Events.insert(m_Events.end(), m_PendingExits.begin(), m_PendingExits.end());
    m_PendingExits.clear();

    // Three walks over the two sorted lists: exits, then enters, then stays.
    const auto walk = [&](eTriggerEvent i_Kind)
    {
        // A merge by key. With (1,2), (3,4) before and (3,4), (3,5) now, the exit walk yields
        // (1,2), the enter walk (3,5) and the stay walk (3,4).
        size_t i = 0;
        size_t j = 0;
        while (i < m_Previous.size() || j < m_Current.size())
        {
            // When neither flag is set the keys are equal, so the pair lasted and both lists
            // advance.
            const bool takePrevious =
                j == m_Current.size() || (i < m_Previous.size() && less(m_Previous[i], m_Current[j]));
            const bool takeCurrent =
                i == m_Previous.size() || (j < m_Current.size() && less(m_Current[j], m_Previous[i]));
            if (takePrevious)
            {
                if (i_Kind == eTriggerEvent::Exit)
                    m_Events.push_back({i_Kind, m_Previous[i].First, m_Previous[i].Second});
                ++i;
            }
            else if (takeCurrent)
            {
                if (i_Kind == eTriggerEvent::Enter)
                    m_Events.push_back({i_Kind, m_Current[j].First, m_Current[j].Second});
                ++j;
            }
            else
            {
                if (i_Kind == eTriggerEvent::Stay)
                    m_Events.push_back({i_Kind, m_Current[j].First, m_Current[j].Second});
                ++i;
                ++j;
            }
        }
    };
    walk(eTriggerEvent::Exit);
    walk(eTriggerEvent::Enter);
    walk(eTriggerEvent::Stay);
    // Done before any handler runs, so a collider a handler takes out has its pairs erased from
    // the list the next step compares with, and its exits wait for that step.
    m_Previous.swap(m_Current);
    m_Current.clear();
}

void TriggerSystem::DeliverEvents()
{
    m_Delivering = true;
    for (size_t i = 0; i < m_Events.size(); ++i)
    {
        const TriggerEvent event = m_Events[i];
        // An exit needs only that both colliders still exist, since leaving the world is often
        // what caused it.
        const auto live = [&]()
        {
            const Collider* first = event.First.Get();
            const Collider* second = event.Second.Get();
            if (!first || !second)
                return false;
            // An enter or stay is stale once a handler took either collider out of the world.
            return event.Kind == eTriggerEvent::Exit ||
                   (first->m_World == m_Face && second->m_World == m_Face);
        };
        if (!live())
            continue;
        // Most components have no use for most of these (stays come every step for every overlap).
        if (Hears(*event.First.Get(), event.Kind))
        {
            DeliverTo(*event.First.Get(), event.Second, event.Kind);
            // Asked again because the first side's handlers may have destroyed either collider or
            // taken it out of the world before the second side hears.
            if (!live())
                continue;
        }
        if (Hears(*event.Second.Get(), event.Kind))
            DeliverTo(*event.Second.Get(), event.First, event.Kind);
    }
    m_Events.clear();
    m_Delivering = false;
}

uint8_t TriggerSystem::DeafBit(eTriggerEvent i_Kind)
{
    // One bit per kind, so a kind of value 2 gives the mask 4. A set bit in m_DeafTriggerHooks
    // means the component is passed over for that kind.
    return static_cast<uint8_t>(1u << static_cast<unsigned>(i_Kind));
}

bool TriggerSystem::Hears(const Collider& i_Collider, eTriggerEvent i_Kind)
{
    const uint8_t deaf = DeafBit(i_Kind);
    // Calls no hooks, so it can walk the components directly, without the handles DeliverTo has to
    // collect.
    for (const auto& component : i_Collider.GetGameObject().Components())
        if (!(component->m_DeafTriggerHooks & deaf) && component->IsActiveAndEnabled())
            return true;
    return false;
}

void TriggerSystem::DeliverTo(Collider& i_Self, const Handle<Collider>& i_Other, eTriggerEvent i_Kind)
{
    const GameObject& object = i_Self.GetGameObject();
    if (object.IsBeingDestroyed())
        return;
    // A handler may add or destroy components, or destroy either object at once.
    m_Receivers.clear();
    // Whether a component is enabled is left to the moment of its call, so one switched on by an
    // earlier receiver still hears this event, while one added by it does not.
    for (const auto& component : object.Components())
        if (!(component->m_DeafTriggerHooks & DeafBit(i_Kind)))
            m_Receivers.emplace_back(component.get());
    for (const Handle<Component>& receiver : m_Receivers)
    {
        // Looked up anew for each receiver: once one of them destroys the other collider, the rest
        // have nothing valid to be passed. From here on the loop works through handles alone and
        // no longer touches i_Self or its object, which may be gone as well.
        Collider* other = i_Other.Get();
        if (!other)
            return;
        Component* component = receiver.Get();
        if (!component || !component->IsActiveAndEnabled())
            continue;
        switch (i_Kind)
        {
        case eTriggerEvent::Enter:
            component->OnTriggerEnter(*other);
            break;
        case eTriggerEvent::Stay:
            component->OnTriggerStay(*other);
            break;
        case eTriggerEvent::Exit:
            component->OnTriggerExit(*other);
            break;
        }
    }
}
} // namespace Engine
