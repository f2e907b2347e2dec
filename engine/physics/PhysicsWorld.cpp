#include "engine/physics/PhysicsWorld.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimulationWorld.h"
#include "engine/physics/ragdoll/Ragdoll.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace Engine
{
using namespace PhysicsMath;

namespace
{
// Every object sits in one broadphase group; who meets whom is the pair filter's call. A body
// with no collider gets group and mask 0 and meets nothing.
constexpr int k_Group = 1;
constexpr int k_AllGroups = -1;

std::vector<std::pair<const SceneManager*, PhysicsWorld*>>& Registry()
{
    static std::vector<std::pair<const SceneManager*, PhysicsWorld*>> s_Worlds;
    return s_Worlds;
}

int Depth(const GameObject& i_Object)
{
    int depth = 0;
    for (const GameObject* o = i_Object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

Rigidbody* NearestBody(const GameObject& i_Object)
{
    for (const GameObject* o = &i_Object; o; o = o->Parent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>())
            return body;
    return nullptr;
}

[[maybe_unused]] bool ValidLayer(int i_Layer)
{
    return i_Layer >= 0 && i_Layer < k_LayerCount;
}

int LayerOf(const GameObject& i_Object)
{
    const int layer = i_Object.Layer();
    assert(ValidLayer(layer) && "physics layers are 0..31");
    return layer;
}

Collider* StandaloneCollider(const btCollisionObject& i_Object)
{
    return i_Object.getUserIndex() == k_ColliderTag ? static_cast<Collider*>(i_Object.getUserPointer())
                                                    : nullptr;
}

// What Bullet does to a body it is given, for a body brought back or changed without that.
void TakeWorldGravity(btRigidBody& io_Body, const btVector3& i_Gravity)
{
    if (!io_Body.isStaticOrKinematicObject() && !(io_Body.getFlags() & BT_DISABLE_WORLD_GRAVITY))
        io_Body.setGravity(i_Gravity);
}

Rigidbody* BodyOf(const btCollisionObject& i_Object)
{
    return i_Object.getUserIndex() == k_BodyTag ? static_cast<Rigidbody*>(i_Object.getUserPointer())
                                                : nullptr;
}

// Parked bodies are boxed in slots of their own out here, so they meet nothing, not even each
// other in the broadphase's tree.
constexpr float k_ParkingCorner = 1e5f;
constexpr float k_ParkingPitch = 4.0f;
constexpr unsigned k_ParkingSlots = 8192;
// Slots are handed out in a scattered order (a stride near the golden section, odd, so it visits
// every slot): the broadphase's tree grows a leaf next to the nearest one, and slots taken in a
// row along the line would chain it a thousand deep, with whatever else is still filed into it.
constexpr unsigned k_ParkingStride = 5063;

} // namespace

struct PhysicsWorld::PairFilter : btOverlapFilterCallback
{
    explicit PairFilter(PhysicsWorld& i_Owner) : Owner(&i_Owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* i_A, btBroadphaseProxy* i_B) const override
    {
        if (!(i_A->m_collisionFilterGroup & i_B->m_collisionFilterMask) ||
            !(i_B->m_collisionFilterGroup & i_A->m_collisionFilterMask))
            return false;
        return Owner->ShouldMeet(*static_cast<const btCollisionObject*>(i_A->m_clientObject),
                                 *static_cast<const btCollisionObject*>(i_B->m_clientObject));
    }
    PhysicsWorld* Owner;
};

// One trigger's box against the leaves of a broadphase tree.
struct PhysicsWorld::TriggerCollector : btDbvt::ICollide
{
    explicit TriggerCollector(PhysicsWorld& i_Owner) : Owner(&i_Owner) {}
    void Process(const btDbvtNode* i_Other) override
    {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(i_Other->data);
        if (proxy->m_collisionFilterGroup == 0)
            return; // a body without colliders, or a parked one
        Owner->TestTrigger(*Trigger, *static_cast<const btCollisionObject*>(proxy->m_clientObject),
                           proxy->m_aabbMin, proxy->m_aabbMax);
    }
    PhysicsWorld* Owner;
    Collider* Trigger = nullptr;
    btNodeStack Stack;
};

// ---- life -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(SceneManager& i_Scenes)
{
    assert(!Find(i_Scenes) && "one physics world per scene manager");
    // Also what links the pool Bullet allocates from into every program with a world.
    if (!BulletHeap::IsInstalled())
        spdlog::warn("physics: Bullet's allocations bypass the engine's pool");
    m_LayerMasks.fill(k_AllLayers);
    m_Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Configuration.get());
    m_PairFilter = std::make_unique<PairFilter>(*this);
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    // The fixed tree holds every parked limb of a crowd; re-balancing a share of it after each
    // change (Bullet's default) costs more than the step itself. One pass a step keeps it sound.
    m_Broadphase->m_fupdates = 0;
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<SimulationWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                m_Configuration.get());
    m_World->setGravity(ToBt(m_Gravity));
    SetSleepDelay(k_DefaultSleepDelay);
    // Static colliders get their boxes refreshed when they move, not every step.
    m_World->setForceUpdateAllAabbs(false);
    // Solved as one group: split per island, the solver searches the whole constraint list once
    // for every island, which grows with the square of a crowd of limp ragdolls.
    m_World->getSimulationIslandManager()->setSplitIslands(false);
    m_World->getPairCache()->setOverlapFilterCallback(m_PairFilter.get());
    m_EmptyShape = std::make_unique<btEmptyShape>();
    m_TriggerCollector = std::make_unique<TriggerCollector>(*this);
    Registry().emplace_back(&i_Scenes, this);

    // Whatever is already enabled joins now.
    std::vector<Rigidbody*> bodies;
    i_Scenes.FindObjectsOfType(bodies);
    for (Rigidbody* body : bodies)
        if (body->IsActiveAndEnabled() && body->IsSimulated())
            Join(*body);
    std::vector<Collider*> colliders;
    i_Scenes.FindObjectsOfType(colliders);
    for (Collider* collider : colliders)
        if (collider->IsActiveAndEnabled())
            Place(*collider);
    std::vector<Ragdoll*> ragdolls;
    i_Scenes.FindObjectsOfType(ragdolls);
    for (Ragdoll* ragdoll : ragdolls)
        if (ragdoll->IsArticulated())
            RegisterRagdoll(*ragdoll);
        else if (ragdoll->IsFallingAsOneBody())
            RegisterOneBodyRagdoll(*ragdoll);
}

PhysicsWorld::~PhysicsWorld()
{
    Detach();
    std::erase_if(Registry(), [this](const auto& i_Entry) { return i_Entry.second == this; });
    for (Ragdoll* ragdoll : m_Ragdolls)
        ragdoll->WorldGone();
    for (Ragdoll* ragdoll : m_OneBodyRagdolls)
        ragdoll->WorldGone();
    for (Joint* joint : m_Joints)
    {
        if (joint->m_InBullet)
            m_World->removeConstraint(joint->m_Constraint.get());
        joint->m_InBullet = false;
        joint->m_InSimulation = false;
        joint->m_World = nullptr;
    }
    for (Rigidbody* body : m_Parked)
    {
        m_World->Unstow(*body->m_Body);
        m_World->removeRigidBody(body->m_Body.get());
        for (Collider* collider : body->m_Colliders)
            collider->m_ParkedBody = nullptr;
        body->m_Colliders.clear();
        body->m_Compound.reset();
        body->m_Body->setCollisionShape(nullptr);
        body->m_ParkedIn = nullptr;
    }
    for (Rigidbody* body : m_Bodies)
    {
        RemoveFromSimulation(*body);
        for (Collider* collider : body->m_Colliders)
        {
            collider->m_Body = nullptr;
            collider->m_World = nullptr;
        }
        body->m_Colliders.clear();
        body->m_Compound.reset();
        body->m_Body->setCollisionShape(nullptr);
        body->m_World = nullptr;
    }
    for (Collider* collider : m_ParkedTriggers)
        collider->m_ParkedTriggerIn = nullptr;
    for (Collider* collider : m_Standalone)
    {
        if (collider->m_SweepSlot >= 0)
            LeaveSweep(*collider);
        else
            m_World->removeCollisionObject(collider->m_Object.get());
        collider->m_World = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Find(const SceneManager& i_Scenes)
{
    for (const auto& [scenes, world] : Registry())
        if (scenes == &i_Scenes)
            return world;
    return nullptr;
}

void PhysicsWorld::Attach(FrameLoop& i_Loop)
{
    m_StepSubscription = ScopedSubscription(i_Loop.OnPhysicsStep(), [this] { Step(Time::FixedDeltaTime()); });
}

void PhysicsWorld::Detach()
{
    m_StepSubscription.Reset();
}

void PhysicsWorld::SetGravity(Vector3 i_Gravity)
{
    m_Gravity = i_Gravity;
    m_World->setGravity(ToBt(i_Gravity));
    // Bullet hands the world's gravity to a body when it is added.
    for (Rigidbody* body : m_Bodies)
        if (!body->m_IsKinematic)
        {
            body->m_Body->setGravity(ToBt(i_Gravity));
            body->m_Body->activate(true);
        }
}

void PhysicsWorld::SetSleepDelay(float i_Seconds)
{
    assert(std::isfinite(i_Seconds) && i_Seconds > 0.0f);
    gDeactivationTime = i_Seconds;
}

float PhysicsWorld::SleepDelay() const
{
    return gDeactivationTime;
}

void PhysicsWorld::SetLayerCollision(int i_LayerA, int i_LayerB, bool i_Collide)
{
    assert(ValidLayer(i_LayerA) && ValidLayer(i_LayerB));
    const auto bitA = uint32_t{1} << i_LayerA;
    const auto bitB = uint32_t{1} << i_LayerB;
    if (i_Collide)
    {
        m_LayerMasks[static_cast<size_t>(i_LayerA)] |= bitB;
        m_LayerMasks[static_cast<size_t>(i_LayerB)] |= bitA;
    }
    else
    {
        m_LayerMasks[static_cast<size_t>(i_LayerA)] &= ~bitB;
        m_LayerMasks[static_cast<size_t>(i_LayerB)] &= ~bitA;
    }
    RefreshFiltering();
}

bool PhysicsWorld::LayersCollide(int i_LayerA, int i_LayerB) const
{
    assert(ValidLayer(i_LayerA) && ValidLayer(i_LayerB));
    return (m_LayerMasks[static_cast<size_t>(i_LayerA)] >> i_LayerB) & 1u;
}

void PhysicsWorld::RefreshFiltering()
{
    // New proxies are paired afresh through the filter.
    btCollisionObjectArray& objects = m_World->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        m_World->refreshBroadphaseProxy(objects[i]);
    // A proxy made anew is boxed where its body is.
    for (Rigidbody* body : m_Parked)
        MoveToParking(*body);
}

size_t PhysicsWorld::BodyCount() const
{
    return static_cast<size_t>(std::count_if(m_Bodies.begin(), m_Bodies.end(),
                                             [](const Rigidbody* i_Body)
                                             { return i_Body->m_Body->getBroadphaseHandle() != nullptr; }));
}

size_t PhysicsWorld::JointCount() const
{
    return static_cast<size_t>(std::count_if(m_Joints.begin(), m_Joints.end(),
                                             [](const Joint* i_Joint) { return i_Joint->m_InSimulation; }));
}

size_t PhysicsWorld::BroadphaseDepth() const
{
    size_t deepest = 0;
    std::vector<std::pair<const btDbvtNode*, size_t>> open;
    for (const btDbvt& tree : m_Broadphase->m_sets)
    {
        if (tree.m_root)
            open.emplace_back(tree.m_root, 1);
        while (!open.empty())
        {
            const auto [node, depth] = open.back();
            open.pop_back();
            deepest = std::max(deepest, depth);
            if (node->isinternal())
            {
                open.emplace_back(node->childs[0], depth + 1);
                open.emplace_back(node->childs[1], depth + 1);
            }
        }
    }
    return deepest;
}

// ---- membership -----------------------------------------------------------------------------

bool PhysicsWorld::Wants(const Collider& i_Collider, Rigidbody*& o_Body) const
{
    o_Body = nullptr;
    const GameObject& object = i_Collider.GetGameObject();
    if (!i_Collider.IsActiveAndEnabled() || !object.ActiveInHierarchy())
        return false;
    if (i_Collider.m_IsTrigger)
        return true;
    // An enabled body owns its object's solid colliders even before its own OnEnable has run.
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (!body || !body->IsEnabled())
        return true;
    if (body->m_World != this)
        return false;
    o_Body = body;
    return true;
}

void PhysicsWorld::Place(Collider& i_Collider)
{
    assert(!m_Stepping);
    Rigidbody* body = nullptr;
    const bool want = Wants(i_Collider, body);
    const bool in = i_Collider.m_World == this;
    if (in == want && i_Collider.m_Body == body)
        return;
    // A trigger switched off waits parked with its shape.
    if (in)
        Detach(i_Collider, !want && !i_Collider.m_Body);
    if (!want)
    {
        if (in)
            EndOverlaps(i_Collider, true);
        return;
    }
    const bool parkedTrigger = i_Collider.m_ParkedTriggerIn == this;
    if (parkedTrigger)
    {
        // Back as it was if it is still a trigger of the size its shape was built for.
        UnlistParkedTrigger(i_Collider);
        if (body || !i_Collider.m_IsTrigger ||
            i_Collider.m_BuiltScale != i_Collider.GetTransform().LossyScale())
            i_Collider.m_Shape.reset();
    }
    if (!(parkedTrigger && i_Collider.m_Shape) && (!in || !i_Collider.m_Shape))
        BuildShape(i_Collider);
    Attach(i_Collider, body);
}

void PhysicsWorld::DropParkedTrigger(Collider& i_Trigger)
{
    UnlistParkedTrigger(i_Trigger);
    i_Trigger.m_Shape.reset();
}

void PhysicsWorld::UnlistParkedTrigger(Collider& i_Trigger)
{
    assert(i_Trigger.m_ParkedTriggerIn == this);
    m_ParkedTriggers[i_Trigger.m_ParkedTriggerIndex] = m_ParkedTriggers.back();
    m_ParkedTriggers[i_Trigger.m_ParkedTriggerIndex]->m_ParkedTriggerIndex = i_Trigger.m_ParkedTriggerIndex;
    m_ParkedTriggers.pop_back();
    i_Trigger.m_ParkedTriggerIn = nullptr;
}

void PhysicsWorld::ShapeChanged(Collider& i_Collider)
{
    assert(!m_Stepping);
    assert(i_Collider.m_World == this);
    Detach(i_Collider);
    BuildShape(i_Collider);
    Rigidbody* body = nullptr;
    if (Wants(i_Collider, body))
        Attach(i_Collider, body);
    else
        EndOverlaps(i_Collider, true);
}

void PhysicsWorld::BuildShape(Collider& i_Collider)
{
    assert(!i_Collider.m_World && "a shape in use is never replaced");
    const Vector3 scale = i_Collider.GetTransform().LossyScale();
    i_Collider.m_Shape = i_Collider.BuildShape(scale);
    i_Collider.m_Shape->setUserPointer(&i_Collider);
    i_Collider.m_ScaledCenter = i_Collider.m_Center * scale;
    i_Collider.m_ScaledVolume = i_Collider.Volume(scale);
    i_Collider.m_BuiltScale = scale;
}

void PhysicsWorld::Attach(Collider& i_Collider, Rigidbody* i_Body)
{
    const GameObject& object = i_Collider.GetGameObject();
    i_Collider.m_World = this;
    i_Collider.m_Owner = NearestBody(object);
    i_Collider.m_SyncedLayer = LayerOf(object);
    if (i_Body)
    {
        i_Collider.m_Body = i_Body;
        i_Body->m_Colliders.push_back(&i_Collider);
        Rebuild(*i_Body);
    }
    else
    {
        AddStandalone(i_Collider);
    }
}

void PhysicsWorld::Detach(Collider& i_Collider, bool i_Park)
{
    if (Rigidbody* body = i_Collider.m_Body)
    {
        std::erase(body->m_Colliders, &i_Collider);
        i_Collider.m_Body = nullptr;
        Rebuild(*body);
    }
    else
    {
        RemoveStandalone(i_Collider, i_Park);
    }
    i_Collider.m_World = nullptr;
}

void PhysicsWorld::AddStandalone(Collider& i_Collider)
{
    if (!i_Collider.m_Object)
    {
        i_Collider.m_Object = std::make_unique<btCollisionObject>();
        i_Collider.m_Object->setUserPointer(&i_Collider);
        i_Collider.m_Object->setUserIndex(k_ColliderTag);
    }
    btCollisionObject& object = *i_Collider.m_Object;
    object.setCollisionShape(i_Collider.m_Shape.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (i_Collider.m_IsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    const Pose pose = WorldPose(i_Collider.GetTransform());
    object.setWorldTransform(MakeTransform(pose.Position, pose.Rotation) *
                             btTransform(btQuaternion::getIdentity(), ToBt(i_Collider.m_ScaledCenter)));
    i_Collider.m_SyncedPosition = pose.Position;
    i_Collider.m_SyncedRotation = pose.Rotation;
    if (i_Collider.m_IsTrigger)
    {
        UpdateTriggerBounds(i_Collider);
    }
    else
    {
        // Asleep, as Bullet keeps its static bodies: the step leaves its box alone (a move refreshes
        // it) and the broadphase files it with the things that do not move.
        object.forceActivationState(ISLAND_SLEEPING);
        m_World->addCollisionObject(&object, k_Group, k_AllGroups);
    }
    m_Standalone.push_back(&i_Collider);
}

void PhysicsWorld::RemoveStandalone(Collider& i_Collider, bool i_Park)
{
    if (i_Park && i_Collider.m_SweepSlot >= 0)
    {
        // Out of the sweep, its shape kept for when it is switched on again.
        LeaveSweep(i_Collider);
        i_Collider.m_ParkedTriggerIn = this;
        i_Collider.m_ParkedTriggerIndex = m_ParkedTriggers.size();
        m_ParkedTriggers.push_back(&i_Collider);
        std::erase(m_Standalone, &i_Collider);
        return;
    }
    if (i_Collider.m_SweepSlot >= 0)
        LeaveSweep(i_Collider);
    else
        m_World->removeCollisionObject(i_Collider.m_Object.get());
    std::erase(m_Standalone, &i_Collider);
}

void PhysicsWorld::UpdateTriggerBounds(Collider& i_Trigger)
{
    btVector3 min;
    btVector3 max;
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
        m_SweepOrder.push_back(slot); // the next sweep sorts it in
    }
    m_SweepSlots[static_cast<size_t>(i_Trigger.m_SweepSlot)] = {i_Trigger.m_BoundsMin, i_Trigger.m_BoundsMax,
                                                                &i_Trigger, i_Trigger.m_SyncedLayer};
}

void PhysicsWorld::LeaveSweep(Collider& i_Trigger)
{
    const auto slot = static_cast<uint32_t>(i_Trigger.m_SweepSlot);
    m_SweepSlots[slot].Trigger = nullptr;
    // Taken again only after the next sweep has dropped it from the order.
    m_LeftSweepSlots.push_back(slot);
    i_Trigger.m_SweepSlot = -1;
}

void PhysicsWorld::SortSweep()
{
    // Slots left since the last sweep go, then the order is mended by insertion: from one step
    // to the next the boxes hardly change places.
    if (!m_LeftSweepSlots.empty())
    {
        std::erase_if(m_SweepOrder, [&](uint32_t i_Slot) { return !m_SweepSlots[i_Slot].Trigger; });
        m_FreeSweepSlots.insert(m_FreeSweepSlots.end(), m_LeftSweepSlots.begin(), m_LeftSweepSlots.end());
        m_LeftSweepSlots.clear();
    }
    for (size_t i = 1; i < m_SweepOrder.size(); ++i)
    {
        const uint32_t slot = m_SweepOrder[i];
        const float x = m_SweepSlots[slot].Min.x;
        size_t j = i;
        for (; j > 0 && m_SweepSlots[m_SweepOrder[j - 1]].Min.x > x; --j)
            m_SweepOrder[j] = m_SweepOrder[j - 1];
        m_SweepOrder[j] = slot;
    }
}

void PhysicsWorld::EndOverlaps(Collider& i_Collider, bool i_Announce)
{
    const bool announce =
        i_Announce && !i_Collider.IsBeingDestroyed() && !i_Collider.GetGameObject().IsBeingDestroyed();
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

void PhysicsWorld::Forget(Collider& i_Collider)
{
    if (Rigidbody* body = i_Collider.m_Body)
    {
        std::erase(body->m_Colliders, &i_Collider);
        i_Collider.m_Body = nullptr;
        Rebuild(*body);
    }
    else
    {
        RemoveStandalone(i_Collider);
    }
    i_Collider.m_World = nullptr;
    EndOverlaps(i_Collider, false);
}

void PhysicsWorld::Join(Rigidbody& i_Body)
{
    assert(!m_Stepping);
    if (i_Body.m_World == this)
        return;
    assert(!i_Body.m_World);
    if (i_Body.m_ParkedIn == this && Resume(i_Body))
        return;
    if (i_Body.m_ParkedIn)
        i_Body.m_ParkedIn->Evict(i_Body);
    i_Body.m_World = this;
    // The object's solid colliders become the body's, without ending their overlaps.
    for (const auto& component : i_Body.GetGameObject().Components())
    {
        auto* collider = dynamic_cast<Collider*>(component.get());
        Rigidbody* owner = nullptr;
        if (!collider || !Wants(*collider, owner) || owner != &i_Body || collider->m_Body == &i_Body)
            continue;
        if (collider->m_World == this)
            RemoveStandalone(*collider);
        else
            BuildShape(*collider);
        collider->m_World = this;
        collider->m_Body = &i_Body;
        collider->m_Owner = &i_Body;
        collider->m_SyncedLayer = LayerOf(i_Body.GetGameObject());
        i_Body.m_Colliders.push_back(collider);
    }
    InsertBody(i_Body);
    AddToSimulation(i_Body);
    RefreshJoints(i_Body);
}

void PhysicsWorld::Leave(Rigidbody& i_Body)
{
    assert(!m_Stepping);
    if (i_Body.m_World != this)
        return;
    RemoveFromSimulation(i_Body);
    RefreshJoints(i_Body);
    std::erase(m_Bodies, &i_Body);
    i_Body.m_World = nullptr;
    i_Body.m_Compound.reset();
    i_Body.m_Body->setCollisionShape(nullptr);
    // Swapped with a kept list, so that the body keeps a list with room for its next join.
    ScratchStack<Collider*>::Lease colliders(m_ColliderScratch);
    colliders->swap(i_Body.m_Colliders);
    // Its colliders stand alone if the body was disabled, and leave with it otherwise.
    for (Collider* collider : *colliders)
    {
        collider->m_Body = nullptr;
        collider->m_World = nullptr;
        Rigidbody* owner = nullptr;
        if (Wants(*collider, owner) && !owner)
            Attach(*collider, nullptr);
        else
            EndOverlaps(*collider, true);
    }
}

void PhysicsWorld::Park(Rigidbody& i_Body)
{
    assert(!m_Stepping);
    if (i_Body.m_World != this)
        return;
    btRigidBody& body = *i_Body.m_Body;
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    assert(proxy && !i_Body.m_ParkedIn);
    std::erase(m_Bodies, &i_Body);
    i_Body.m_World = nullptr;
    i_Body.m_ParkedIn = this;
    i_Body.m_ParkedIndex = m_Parked.size();
    m_Parked.push_back(&i_Body);
    // A parked body (a standing doll's limb) may come back with a joint when its doll goes limp:
    // the joint list gets room for one per body now, while dolls are made, not in that step.
    if (const size_t known = m_Bodies.size() + m_Parked.size(); m_Joints.capacity() < known)
        m_Joints.reserve(2 * known);

    // Static and never simulated for Bullet: not integrated, a fixed body to the solver, and its
    // velocities stay as they were.
    body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                           btCollisionObject::CF_STATIC_OBJECT);
    body.updateInertiaTensor();
    body.forceActivationState(DISABLE_SIMULATION);
    // No pairs, no trigger tests (both skip group 0), and a box far from every query.
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    MoveToParking(i_Body);
    m_ParkedSinceStep = true;
    RefreshJoints(i_Body);
    // Out of the step's lists: a crowd of parked limbs costs the step nothing.
    m_World->Stow(body);
    for (Collider* collider : i_Body.m_Colliders)
    {
        collider->m_Body = nullptr;
        collider->m_World = nullptr;
        collider->m_ParkedBody = &i_Body;
        EndOverlaps(*collider, true);
    }
}

void PhysicsWorld::MoveToParking(Rigidbody& i_Body)
{
    const unsigned slot = (m_ParkingSlot++ * k_ParkingStride) % k_ParkingSlots;
    const float x = k_ParkingCorner + k_ParkingPitch * static_cast<float>(slot);
    const btVector3 min(x, k_ParkingCorner, k_ParkingCorner);
    const btVector3 max = min + btVector3(1.0f, 1.0f, 1.0f);
    m_Broadphase->setAabb(i_Body.m_Body->getBroadphaseHandle(), min, max, m_Dispatcher.get());
}

bool PhysicsWorld::Resume(Rigidbody& i_Body)
{
    assert(i_Body.m_ParkedIn == this && !i_Body.m_World);
    // The body comes back as it was only if it would be made of the same colliders, shaped for
    // the scale they have now.
    m_Wanted.clear();
    i_Body.m_World = this; // what Wants asks of a body in the world
    for (const auto& component : i_Body.GetGameObject().Components())
    {
        auto* collider = dynamic_cast<Collider*>(component.get());
        Rigidbody* owner = nullptr;
        if (collider && Wants(*collider, owner) && owner == &i_Body)
            m_Wanted.push_back(collider);
    }
    i_Body.m_World = nullptr;
    if (m_Wanted.size() != i_Body.m_Colliders.size())
        return false;
    for (const Collider* collider : m_Wanted)
        if (collider->m_ParkedBody != &i_Body || !collider->m_Shape ||
            collider->m_BuiltScale != collider->GetTransform().LossyScale())
            return false;

    m_Parked[i_Body.m_ParkedIndex] = m_Parked.back();
    m_Parked[i_Body.m_ParkedIndex]->m_ParkedIndex = i_Body.m_ParkedIndex;
    m_Parked.pop_back();
    i_Body.m_ParkedIn = nullptr;
    i_Body.m_World = this;
    const int layer = LayerOf(i_Body.GetGameObject());
    for (Collider* collider : i_Body.m_Colliders)
    {
        collider->m_ParkedBody = nullptr;
        collider->m_World = this;
        collider->m_Body = &i_Body;
        collider->m_Owner = &i_Body;
        collider->m_SyncedLayer = layer;
    }
    InsertBody(i_Body);
    SetUpMotion(i_Body);
    btRigidBody& body = *i_Body.m_Body;
    m_World->Unstow(body);
    TakeWorldGravity(body, m_World->getGravity());
    const bool solid = !i_Body.m_Colliders.empty();
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = solid ? k_Group : 0;
    proxy->m_collisionFilterMask = solid ? k_AllGroups : 0;
    i_Body.m_Pairless = i_Body.m_Pairless && !solid;
    m_World->updateSingleAabb(&body);
    i_Body.m_WasActive = true;
    RefreshJoints(i_Body);
    return true;
}

void PhysicsWorld::Evict(Rigidbody& i_Body, bool i_PlaceColliders)
{
    assert(i_Body.m_ParkedIn == this && !m_Stepping);
    m_Parked[i_Body.m_ParkedIndex] = m_Parked.back();
    m_Parked[i_Body.m_ParkedIndex]->m_ParkedIndex = i_Body.m_ParkedIndex;
    m_Parked.pop_back();
    i_Body.m_ParkedIn = nullptr;
    m_World->Unstow(*i_Body.m_Body);
    m_World->removeRigidBody(i_Body.m_Body.get());
    RefreshJoints(i_Body);
    for (Collider* collider : i_Body.m_Colliders)
        collider->m_ParkedBody = nullptr;
    i_Body.m_Compound.reset();
    i_Body.m_Body->setCollisionShape(nullptr);
    ScratchStack<Collider*>::Lease colliders(m_ColliderScratch);
    colliders->swap(i_Body.m_Colliders);
    if (i_PlaceColliders)
        for (Collider* collider : *colliders)
            Place(*collider);
}

void PhysicsWorld::PurgeParkedPairs()
{
    // Pairs a body had when it was parked would still be dispatched; one pass takes them all.
    struct Purge : btOverlapCallback
    {
        bool processOverlap(btBroadphasePair& i_Pair) override
        {
            return i_Pair.m_pProxy0->m_collisionFilterMask == 0 ||
                   i_Pair.m_pProxy1->m_collisionFilterMask == 0;
        }
    };
    Purge purge;
    m_World->getPairCache()->processAllOverlappingPairs(&purge, m_Dispatcher.get());
    m_ParkedSinceStep = false;
}

void PhysicsWorld::Forget(Rigidbody& i_Body)
{
    // The body is being destroyed: no hooks, no look at its object's other components.
    RemoveFromSimulation(i_Body);
    RefreshJoints(i_Body);
    std::erase(m_Bodies, &i_Body);
    i_Body.m_World = nullptr;
    for (Collider* collider : i_Body.m_Colliders)
    {
        collider->m_Body = nullptr;
        collider->m_World = nullptr;
        EndOverlaps(*collider, false);
    }
    i_Body.m_Colliders.clear();
}

void PhysicsWorld::Rebuild(Rigidbody& i_Body)
{
    if (i_Body.m_World != this)
        return;
    if (!RebuildInPlace(i_Body))
    {
        RemoveFromSimulation(i_Body);
        AddToSimulation(i_Body);
    }
    RefreshJoints(i_Body);
}

bool PhysicsWorld::RebuildInPlace(Rigidbody& i_Body)
{
    // Taking a body out of Bullet's world walks every overlapping pair twice; a body whose proxy
    // never had a pair (a doll's limb being made: mass first, then its collider) is changed where
    // it stands instead, which keeps building a crowd's dolls from costing pairs times limbs.
    btRigidBody& body = *i_Body.m_Body;
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    if (!i_Body.m_Pairless || !proxy || m_Stepping)
        return false;
    BuildBodyShape(i_Body);
    SetUpMotion(i_Body);
    TakeWorldGravity(body, m_World->getGravity());
    i_Body.m_WasActive = true;
    if (!i_Body.m_Colliders.empty())
    {
        // Solid now: sent away while it still meets nothing and brought back as a meeting one,
        // so the broadphase looks for its pairs as it does for a body teleported.
        const btVector3 nowhere(-k_ParkingCorner, -k_ParkingCorner, -k_ParkingCorner);
        m_Broadphase->setAabb(proxy, nowhere, nowhere + btVector3(1.0f, 1.0f, 1.0f), m_Dispatcher.get());
        proxy->m_collisionFilterGroup = k_Group;
        proxy->m_collisionFilterMask = k_AllGroups;
        i_Body.m_Pairless = false;
    }
    m_World->updateSingleAabb(&body);
    return true;
}

void PhysicsWorld::InsertBody(Rigidbody& i_Body)
{
    i_Body.m_Depth = Depth(i_Body.GetGameObject());
    const auto at =
        std::upper_bound(m_Bodies.begin(), m_Bodies.end(), i_Body.m_Depth,
                         [](int i_Depth, const Rigidbody* i_Other) { return i_Depth < i_Other->m_Depth; });
    m_Bodies.insert(at, &i_Body);
}

void PhysicsWorld::AddToSimulation(Rigidbody& i_Body)
{
    BuildBodyShape(i_Body);
    SetUpMotion(i_Body);
    const bool solid = !i_Body.m_Colliders.empty();
    m_World->addRigidBody(i_Body.m_Body.get(), solid ? k_Group : 0, solid ? k_AllGroups : 0);
    i_Body.m_Pairless = !solid;
    i_Body.m_WasActive = true;
}

void PhysicsWorld::BuildBodyShape(Rigidbody& i_Body)
{
    btRigidBody& body = *i_Body.m_Body;
    const std::vector<Collider*>& colliders = i_Body.m_Colliders;

    btCollisionShape* shape = m_EmptyShape.get();
    Vector3 center(0.0f);
    i_Body.m_Compound.reset();
    if (colliders.size() == 1)
    {
        shape = colliders[0]->m_Shape.get();
        center = colliders[0]->m_ScaledCenter;
    }
    else if (colliders.size() > 1)
    {
        float volume = 0.0f;
        for (const Collider* collider : colliders)
        {
            center += collider->m_ScaledCenter * collider->m_ScaledVolume;
            volume += collider->m_ScaledVolume;
        }
        center = volume > 0.0f ? center / volume : colliders[0]->m_ScaledCenter;
        i_Body.m_Compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
        for (const Collider* collider : colliders)
            i_Body.m_Compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBt(collider->m_ScaledCenter - center)),
                collider->m_Shape.get());
        shape = i_Body.m_Compound.get();
    }
    i_Body.m_CenterOfMass = center;
    body.setCollisionShape(shape);
}

void PhysicsWorld::SetUpMotion(Rigidbody& i_Body)
{
    btRigidBody& body = *i_Body.m_Body;
    const GameObject& object = i_Body.GetGameObject();
    const Pose pose = WorldPose(object.GetTransform());
    i_Body.m_SyncedPosition = pose.Position;
    i_Body.m_SyncedRotation = pose.Rotation;
    i_Body.m_SyncedLayer = LayerOf(object);
    const btTransform transform =
        MakeTransform(pose.Position + pose.Rotation * i_Body.m_CenterOfMass, pose.Rotation);
    body.setWorldTransform(transform);
    body.setInterpolationWorldTransform(transform);

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (i_Body.m_IsKinematic)
    {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Left still, it sleeps like any body: its box is not refreshed every step, and what stands
        // on it may sleep too. Placing it wakes it.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    else
    {
        btVector3 inertia(i_Body.m_Mass, i_Body.m_Mass, i_Body.m_Mass);
        if (!i_Body.m_Colliders.empty())
            body.getCollisionShape()->calculateLocalInertia(i_Body.m_Mass, inertia);
        body.setMassProps(i_Body.m_Mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    i_Body.ApplyMotionSettings();
}

void PhysicsWorld::RemoveFromSimulation(Rigidbody& i_Body)
{
    if (i_Body.m_Body->getBroadphaseHandle())
        m_World->removeRigidBody(i_Body.m_Body.get());
}

// ---- joints and ragdolls --------------------------------------------------------------------

void PhysicsWorld::PrepareJoint(Joint& i_Joint)
{
    // Built now, and its bodies' constraint lists grown once, so the joint's first time in the
    // simulation allocates nothing.
    if (i_Joint.m_InBullet || !i_Joint.Body() || !i_Joint.ConnectedBody())
        return;
    btTypedConstraint& constraint = i_Joint.Constraint();
    m_World->addConstraint(&constraint, true);
    m_World->removeConstraint(&constraint);
}

void PhysicsWorld::AddJoint(Joint& i_Joint)
{
    i_Joint.m_WorldIndex = m_Joints.size();
    m_Joints.push_back(&i_Joint);
    UpdateJoint(i_Joint);
}

void PhysicsWorld::RemoveJoint(Joint& i_Joint)
{
    if (i_Joint.m_InBullet)
        m_World->removeConstraint(i_Joint.m_Constraint.get());
    i_Joint.m_InBullet = false;
    i_Joint.m_InSimulation = false;
    // Order does not matter here: swap with the last one.
    assert(i_Joint.m_WorldIndex < m_Joints.size() && m_Joints[i_Joint.m_WorldIndex] == &i_Joint);
    m_Joints[i_Joint.m_WorldIndex] = m_Joints.back();
    m_Joints[i_Joint.m_WorldIndex]->m_WorldIndex = i_Joint.m_WorldIndex;
    m_Joints.pop_back();
}

void PhysicsWorld::UpdateJoint(Joint& i_Joint)
{
    const Rigidbody* body = i_Joint.m_Body.Get();
    const Rigidbody* connected = i_Joint.m_Connected.Get();
    const auto simulated = [this](const Rigidbody* i_Rigidbody)
    { return i_Rigidbody && i_Rigidbody->m_World == this && i_Rigidbody->m_Body->getBroadphaseHandle(); };
    // A parked body's joints leave Bullet's world (which allocates nothing once its lists have
    // grown), so a parked doll adds no constraint to walk.
    const bool keep = simulated(body) && simulated(connected) && i_Joint.Fits();
    if (i_Joint.m_InBullet && !keep)
    {
        m_World->removeConstraint(i_Joint.m_Constraint.get());
        i_Joint.m_InBullet = false;
    }
    i_Joint.m_InSimulation = simulated(body) && simulated(connected);
    if (i_Joint.m_InSimulation && !i_Joint.m_InBullet)
    {
        m_World->addConstraint(&i_Joint.Constraint(), true);
        i_Joint.m_InBullet = true;
    }
    if (i_Joint.m_InBullet)
        i_Joint.m_Constraint->setEnabled(i_Joint.m_InSimulation);
}

void PhysicsWorld::RefreshJoints(const Rigidbody& i_Body)
{
    // A body being destroyed passes here too (Forget), which ends its joints' constraints.
    for (Joint* joint : i_Body.m_Joints)
        if (joint->m_World == this)
            UpdateJoint(*joint);
}

void PhysicsWorld::Enlist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll)
{
    if (std::find(io_List.begin(), io_List.end(), &i_Ragdoll) == io_List.end())
        io_List.push_back(&i_Ragdoll);
    i_Ragdoll.m_World = this;
}

void PhysicsWorld::Delist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll)
{
    std::erase(io_List, &i_Ragdoll);
    i_Ragdoll.m_World = nullptr;
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms()
{
    assert(!m_Stepping);
    m_SolidLayers = 0;
    for (Collider* collider : m_Standalone)
    {
        const GameObject& object = collider->GetGameObject();
        btCollisionObject& native = *collider->m_Object;
        const uint32_t stamp = object.GetTransform().WorldStamp();
        const bool recomposed = stamp != collider->m_SyncedStamp;
        collider->m_SyncedStamp = stamp;
        const Pose pose = recomposed ? WorldPose(object.GetTransform()) : Pose{};
        if (recomposed && PoseMoved(pose, {collider->m_SyncedPosition, collider->m_SyncedRotation}))
        {
            native.setWorldTransform(
                MakeTransform(pose.Position, pose.Rotation) *
                btTransform(btQuaternion::getIdentity(), ToBt(collider->m_ScaledCenter)));
            if (collider->m_SweepSlot >= 0)
                UpdateTriggerBounds(*collider);
            else
                m_World->updateSingleAabb(&native);
            collider->m_SyncedPosition = pose.Position;
            collider->m_SyncedRotation = pose.Rotation;
        }
        if (const int layer = LayerOf(object); layer != collider->m_SyncedLayer)
        {
            // Trigger pairs read the layer each step; the broadphase pairs only when filed anew.
            collider->m_SyncedLayer = layer;
            if (collider->m_SweepSlot >= 0)
                UpdateTriggerBounds(*collider);
            else
                m_World->refreshBroadphaseProxy(&native);
        }
        if (collider->m_SweepSlot < 0)
            m_SolidLayers |= uint32_t{1} << collider->m_SyncedLayer;
    }
    for (Rigidbody* body : m_Bodies)
    {
        const GameObject& object = body->GetGameObject();
        if (const int layer = LayerOf(object); layer != body->m_SyncedLayer)
        {
            body->m_SyncedLayer = layer;
            for (Collider* collider : body->m_Colliders)
                collider->m_SyncedLayer = layer;
            m_World->refreshBroadphaseProxy(body->m_Body.get());
        }
        if (!body->m_Colliders.empty())
            m_SolidLayers |= uint32_t{1} << body->m_SyncedLayer;
        if (body->m_Ragdoll)
            continue;
        const uint32_t stamp = object.GetTransform().WorldStamp();
        if (stamp == body->m_SyncedStamp)
            continue; // its world pose is the one last compared
        body->m_SyncedStamp = stamp;
        const Pose pose = WorldPose(object.GetTransform());
        if (PoseMoved(pose, {body->m_SyncedPosition, body->m_SyncedRotation}))
        {
            body->PlaceBody(pose.Position, pose.Rotation);
            body->m_SyncedPosition = pose.Position;
            body->m_SyncedRotation = pose.Rotation;
        }
    }
}

void PhysicsWorld::Step(float i_DeltaSeconds)
{
    assert(!m_Stepping && !m_Delivering && "the world does not step from inside its own step");
    assert(std::isfinite(i_DeltaSeconds));
    if (i_DeltaSeconds <= 0.0f)
        return;
    SyncTransforms();
    if (m_ParkedSinceStep)
        PurgeParkedPairs();
    for (Ragdoll* ragdoll : m_Ragdolls)
        ragdoll->BeforeStep(i_DeltaSeconds);
    for (Ragdoll* ragdoll : m_OneBodyRagdolls)
        ragdoll->RiseAsOneBody();

    m_Current.clear();
    m_Stepping = true;
    m_World->stepSimulation(i_DeltaSeconds, 0, i_DeltaSeconds);
    CollectTriggerOverlaps();
    m_Stepping = false;

    WriteBack();
    for (Ragdoll* ragdoll : m_Ragdolls)
        ragdoll->AfterStep();
    BuildTriggerEvents();
    DeliverTriggerEvents();
}

void PhysicsWorld::WriteBack()
{
    for (Rigidbody* body : m_Bodies)
    {
        if (body->m_IsKinematic || body->m_Ragdoll)
            continue;
        // The step that puts a body to sleep still moved it.
        const bool active = body->m_Body->isActive();
        if (!active && !body->m_WasActive)
            continue;
        body->m_WasActive = active;
        Pose pose;
        body->BodyPose(pose.Position, pose.Rotation);
        SetWorldPose(body->GetTransform(), pose);
        body->m_SyncedPosition = pose.Position;
        body->m_SyncedRotation = pose.Rotation;
        body->m_SyncedStamp = body->GetTransform().WorldStamp();
    }
}

// ---- pairs and triggers ---------------------------------------------------------------------

// What the pair rules look at on each side.
struct PhysicsWorld::Side
{
    const GameObject* Object;
    const Rigidbody* Owner;
    int IgnoreGroup;
    int Layer;
    bool Dynamic;
};

PhysicsWorld::Side PhysicsWorld::Describe(const Collider& i_Collider)
{
    return {&i_Collider.GetGameObject(), i_Collider.m_Owner, 0, i_Collider.m_SyncedLayer, false};
}

PhysicsWorld::Side PhysicsWorld::Describe(const btCollisionObject& i_Object)
{
    if (const Collider* collider = StandaloneCollider(i_Object))
        return Describe(*collider);
    const Rigidbody* body = BodyOf(i_Object);
    assert(body);
    return {&body->GetGameObject(), body, body->m_IgnoreGroup, body->m_SyncedLayer, !body->m_IsKinematic};
}

// Colliders of one object, of one body and what hangs below it, or of one ragdoll never meet.
bool PhysicsWorld::MayMeet(const Side& i_A, const Side& i_B) const
{
    if (i_A.Object == i_B.Object || (i_A.Owner && i_A.Owner == i_B.Owner))
        return false;
    if (i_A.IgnoreGroup != 0 && i_A.IgnoreGroup == i_B.IgnoreGroup)
        return false;
    return LayersCollide(i_A.Layer, i_B.Layer);
}

bool PhysicsWorld::ShouldMeet(const btCollisionObject& i_A, const btCollisionObject& i_B) const
{
    const Side a = Describe(i_A);
    const Side b = Describe(i_B);
    if (!a.Dynamic && !b.Dynamic)
        return false; // nothing would happen between them
    return MayMeet(a, b);
}

void PhysicsWorld::CollectTriggerOverlaps()
{
    SortSweep();
    // Copied out in order, so what follows reads one run of memory.
    m_SweepSorted.clear();
    for (const uint32_t slot : m_SweepOrder)
        m_SweepSorted.push_back(m_SweepSlots[slot]);

    // The broadphase boxes are those the step started from, as the triggers' are. A trigger whose
    // layer meets none of the solid ones (the game's kick volumes and detectors) skips the broadphase.
    for (const SweptTrigger& trigger : m_SweepSorted)
    {
        if (!(m_LayerMasks[static_cast<size_t>(trigger.Layer)] & m_SolidLayers))
            continue;
        m_TriggerCollector->Trigger = trigger.Trigger;
        const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(trigger.Min), ToBt(trigger.Max));
        for (const btDbvt& set : m_Broadphase->m_sets)
            set.collideTVNoStackAlloc(set.m_root, volume, m_TriggerCollector->Stack, *m_TriggerCollector);
    }

    // Trigger against trigger: sweep the boxes along x, test the other two axes and the layers
    // of those that overlap there.
    const size_t count = m_SweepSorted.size();
    for (size_t i = 0; i < count; ++i)
    {
        const SweptTrigger& a = m_SweepSorted[i];
        const uint32_t meets = m_LayerMasks[static_cast<size_t>(a.Layer)];
        for (size_t j = i + 1; j < count; ++j)
        {
            const SweptTrigger& b = m_SweepSorted[j];
            if (b.Min.x > a.Max.x)
                break;
            if (!((meets >> b.Layer) & 1u) || b.Min.y > a.Max.y || b.Max.y < a.Min.y || b.Min.z > a.Max.z ||
                b.Max.z < a.Min.z)
                continue;
            TestTriggers(*a.Trigger, *b.Trigger);
        }
    }
}

void PhysicsWorld::TestTrigger(Collider& i_Trigger, const btCollisionObject& i_Other,
                               const btVector3& i_OtherMin, const btVector3& i_OtherMax)
{
    if (!TestAabbAgainstAabb2(ToBt(i_Trigger.m_BoundsMin), ToBt(i_Trigger.m_BoundsMax), i_OtherMin,
                              i_OtherMax))
        return;
    if (!MayMeet(Describe(i_Trigger), Describe(i_Other)))
        return;
    const bool exact = i_Trigger.m_TriggerTest == eTriggerTest::Shape;
    if (Collider* solid = StandaloneCollider(i_Other))
    {
        if (!exact || ShapesTouch(*i_Trigger.m_Object, i_Other))
            RecordOverlap(i_Trigger, *solid);
        return;
    }
    // A body: each of its colliders overlaps or not on its own.
    Rigidbody& body = *BodyOf(i_Other);
    if (exact)
    {
        m_TouchedChildren.clear();
        if (!ShapesTouch(*i_Trigger.m_Object, i_Other, &m_TouchedChildren))
            return;
        if (body.m_Colliders.size() == 1)
        {
            RecordOverlap(i_Trigger, *body.m_Colliders[0]);
            return;
        }
        std::sort(m_TouchedChildren.begin(), m_TouchedChildren.end());
        m_TouchedChildren.erase(std::unique(m_TouchedChildren.begin(), m_TouchedChildren.end()),
                                m_TouchedChildren.end());
        for (int child : m_TouchedChildren)
            RecordOverlap(i_Trigger, *ColliderOf(i_Other, child));
        return;
    }
    if (body.m_Colliders.size() == 1)
    {
        RecordOverlap(i_Trigger, *body.m_Colliders[0]);
        return;
    }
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

void PhysicsWorld::TestTriggers(Collider& i_A, Collider& i_B)
{
    if (!TestAabbAgainstAabb2(ToBt(i_A.m_BoundsMin), ToBt(i_A.m_BoundsMax), ToBt(i_B.m_BoundsMin),
                              ToBt(i_B.m_BoundsMax)))
        return;
    if (!MayMeet(Describe(i_A), Describe(i_B)))
        return;
    const bool exact = i_A.m_TriggerTest == eTriggerTest::Shape || i_B.m_TriggerTest == eTriggerTest::Shape;
    if (!exact || ShapesTouch(*i_A.m_Object, *i_B.m_Object))
        RecordOverlap(i_A, i_B);
}

bool PhysicsWorld::ShapesTouch(const btCollisionObject& i_A, const btCollisionObject& i_B,
                               std::vector<int>* o_Children) const
{
    struct Callback : btCollisionWorld::ContactResultCallback
    {
        btScalar addSingleResult(btManifoldPoint& i_Point, const btCollisionObjectWrapper* i_Wrap0, int,
                                 int i_Index0, const btCollisionObjectWrapper*, int, int i_Index1) override
        {
            if (i_Point.getDistance() > 0.0f)
                return 0.0f; // near, not touching
            Touch = true;
            if (Children)
                Children->push_back(i_Wrap0->getCollisionObject() == B ? i_Index0 : i_Index1);
            return 0.0f;
        }
        const btCollisionObject* B = nullptr;
        std::vector<int>* Children = nullptr;
        bool Touch = false;
    };
    Callback callback;
    callback.B = &i_B;
    callback.Children = o_Children;
    m_World->contactPairTest(const_cast<btCollisionObject*>(&i_A), const_cast<btCollisionObject*>(&i_B),
                             callback);
    return callback.Touch;
}

void PhysicsWorld::RecordOverlap(Collider& i_A, Collider& i_B)
{
    Collider& first = i_A.m_Serial < i_B.m_Serial ? i_A : i_B;
    Collider& second = &first == &i_A ? i_B : i_A;
    m_Current.push_back({first.m_Serial, second.m_Serial, &first, &second});
}

void PhysicsWorld::BuildTriggerEvents()
{
    const auto less = [](const Overlap& i_A, const Overlap& i_B)
    { return i_A.KeyLow != i_B.KeyLow ? i_A.KeyLow < i_B.KeyLow : i_A.KeyHigh < i_B.KeyHigh; };
    std::sort(m_Current.begin(), m_Current.end(), less);

    m_Events.clear();
    // Colliders that left the world since the last step end their overlaps before anything else.
    m_Events.insert(m_Events.end(), m_PendingExits.begin(), m_PendingExits.end());
    m_PendingExits.clear();

    // Three walks over the two sorted lists: exits, then enters, then stays.
    const auto walk = [&](eTriggerEvent i_Kind)
    {
        size_t i = 0;
        size_t j = 0;
        while (i < m_Previous.size() || j < m_Current.size())
        {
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
    m_Previous.swap(m_Current);
    m_Current.clear();
}

void PhysicsWorld::DeliverTriggerEvents()
{
    m_Delivering = true;
    for (size_t i = 0; i < m_Events.size(); ++i)
    {
        const TriggerEvent event = m_Events[i];
        const auto live = [&]()
        {
            const Collider* first = event.First.Get();
            const Collider* second = event.Second.Get();
            if (!first || !second)
                return false;
            // An enter or stay is stale once a handler took either collider out of the world.
            return event.Kind == eTriggerEvent::Exit || (first->m_World == this && second->m_World == this);
        };
        if (!live())
            continue;
        // Most components have no use for most of these (stays come every step for every overlap).
        if (Hears(*event.First.Get(), event.Kind))
        {
            DeliverTo(*event.First.Get(), event.Second, event.Kind);
            if (!live())
                continue;
        }
        if (Hears(*event.Second.Get(), event.Kind))
            DeliverTo(*event.Second.Get(), event.First, event.Kind);
    }
    m_Events.clear();
    m_Delivering = false;
}

uint8_t PhysicsWorld::DeafBit(eTriggerEvent i_Kind)
{
    return static_cast<uint8_t>(1u << static_cast<unsigned>(i_Kind));
}

bool PhysicsWorld::Hears(const Collider& i_Collider, eTriggerEvent i_Kind)
{
    const uint8_t deaf = DeafBit(i_Kind);
    for (const auto& component : i_Collider.GetGameObject().Components())
        if (!(component->m_DeafTriggerHooks & deaf) && component->IsActiveAndEnabled())
            return true;
    return false;
}

void PhysicsWorld::DeliverTo(Collider& i_Self, const Handle<Collider>& i_Other, eTriggerEvent i_Kind)
{
    const GameObject& object = i_Self.GetGameObject();
    if (object.IsBeingDestroyed())
        return;
    // A handler may add or destroy components, or destroy either object at once.
    m_Receivers.clear();
    for (const auto& component : object.Components())
        if (!(component->m_DeafTriggerHooks & DeafBit(i_Kind)))
            m_Receivers.emplace_back(component.get());
    for (const Handle<Component>& receiver : m_Receivers)
    {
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

// ---- queries --------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& i_Object, int i_ChildIndex)
{
    if (Collider* collider = StandaloneCollider(i_Object))
        return collider;
    const Rigidbody* body = BodyOf(i_Object);
    if (!body || body->m_Colliders.empty())
        return nullptr;
    if (body->m_Colliders.size() == 1 || i_ChildIndex < 0 ||
        static_cast<size_t>(i_ChildIndex) >= body->m_Colliders.size())
        return body->m_Colliders[0];
    return body->m_Colliders[static_cast<size_t>(i_ChildIndex)];
}

bool PhysicsWorld::Queryable(const btCollisionObject& i_Object, uint32_t i_LayerMask,
                             eQueryTriggers i_Triggers) const
{
    int layer = 0;
    if (const Collider* collider = StandaloneCollider(i_Object))
    {
        if (collider->m_IsTrigger && i_Triggers == eQueryTriggers::Ignore)
            return false;
        layer = collider->m_SyncedLayer;
    }
    else if (const Rigidbody* body = BodyOf(i_Object))
    {
        if (body->m_World != this || body->m_Colliders.empty())
            return false; // parked bodies are not there
        layer = body->m_SyncedLayer;
    }
    else
    {
        return false;
    }
    return (i_LayerMask >> layer) & 1u;
}

bool PhysicsWorld::Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit,
                           uint32_t i_LayerMask, eQueryTriggers i_Triggers) const
{
    struct Callback : btCollisionWorld::ClosestRayResultCallback
    {
        Callback(const btVector3& i_From, const btVector3& i_To) : ClosestRayResultCallback(i_From, i_To) {}
        bool needsCollision(btBroadphaseProxy* i_Proxy) const override
        {
            return World->Queryable(*static_cast<const btCollisionObject*>(i_Proxy->m_clientObject), Mask,
                                    Triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& i_Result, bool i_NormalInWorld) override
        {
            // A compound's child index arrives as the triangle index.
            Child = i_Result.m_localShapeInfo ? i_Result.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(i_Result, i_NormalInWorld);
        }
        const PhysicsWorld* World = nullptr;
        uint32_t Mask = k_AllLayers;
        eQueryTriggers Triggers = eQueryTriggers::Ignore;
        int Child = -1;
    };

    const float length = glm::length(i_Direction);
    if (!(length > 1e-6f) || !(i_MaxDistance > 0.0f))
        return false;
    const float distance = std::isfinite(i_MaxDistance) ? i_MaxDistance : 1e6f;
    const Vector3 to = i_Origin + i_Direction / length * distance;
    Callback callback(ToBt(i_Origin), ToBt(to));
    callback.World = this;
    callback.Mask = i_LayerMask;
    callback.Triggers = i_Triggers;
    m_World->rayTest(ToBt(i_Origin), ToBt(to), callback);
    if (i_Triggers == eQueryTriggers::Collide)
    {
        // Triggers live outside the simulation; the callback keeps whichever hit is nearest.
        const btTransform from(btQuaternion::getIdentity(), ToBt(i_Origin));
        const btTransform end(btQuaternion::getIdentity(), ToBt(to));
        for (const Collider* trigger : m_Standalone)
        {
            if (trigger->m_SweepSlot < 0 || !((i_LayerMask >> trigger->m_SyncedLayer) & 1u))
                continue;
            btScalar fraction = 1.0f;
            btVector3 normal;
            if (!btRayAabb(ToBt(i_Origin), ToBt(to), ToBt(trigger->m_BoundsMin), ToBt(trigger->m_BoundsMax),
                           fraction, normal))
                continue;
            callback.Child = -1;
            btCollisionWorld::rayTestSingle(from, end, trigger->m_Object.get(), trigger->m_Shape.get(),
                                            trigger->m_Object->getWorldTransform(), callback);
        }
    }
    if (!callback.hasHit())
        return false;
    o_Hit.Point = FromBt(callback.m_hitPointWorld);
    o_Hit.Normal = FromBt(callback.m_hitNormalWorld.normalized());
    o_Hit.Distance = callback.m_closestHitFraction * distance;
    o_Hit.HitCollider = ColliderOf(*callback.m_collisionObject, callback.Child);
    o_Hit.HitRigidbody = BodyOf(*callback.m_collisionObject);
    return true;
}

size_t PhysicsWorld::QueryOverlaps(btCollisionObject& i_Query, std::vector<Collider*>& o_Colliders,
                                   uint32_t i_LayerMask, eQueryTriggers i_Triggers) const
{
    struct Callback : btCollisionWorld::ContactResultCallback
    {
        bool needsCollision(btBroadphaseProxy* i_Proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(i_Proxy->m_clientObject);
            return object != Query && World->Queryable(*object, Mask, Triggers);
        }
        btScalar addSingleResult(btManifoldPoint& i_Point, const btCollisionObjectWrapper* i_Wrap0, int,
                                 int i_Index0, const btCollisionObjectWrapper* i_Wrap1, int,
                                 int i_Index1) override
        {
            if (i_Point.getDistance() > 0.0f)
                return 0.0f; // near, not touching
            const bool firstIsQuery = i_Wrap0->getCollisionObject() == Query;
            const btCollisionObjectWrapper* other = firstIsQuery ? i_Wrap1 : i_Wrap0;
            Collider* collider = ColliderOf(*other->getCollisionObject(), firstIsQuery ? i_Index1 : i_Index0);
            if (collider && std::find(Out->begin() + static_cast<std::ptrdiff_t>(Start), Out->end(),
                                      collider) == Out->end())
                Out->push_back(collider);
            return 0.0f;
        }
        const btCollisionObject* Query = nullptr;
        const PhysicsWorld* World = nullptr;
        uint32_t Mask = k_AllLayers;
        eQueryTriggers Triggers = eQueryTriggers::Ignore;
        std::vector<Collider*>* Out = nullptr;
        size_t Start = 0;
    };
    Callback callback;
    callback.Query = &i_Query;
    callback.World = this;
    callback.Mask = i_LayerMask;
    callback.Triggers = i_Triggers;
    callback.Out = &o_Colliders;
    callback.Start = o_Colliders.size();
    m_World->contactTest(&i_Query, callback);
    if (i_Triggers == eQueryTriggers::Collide)
    {
        btVector3 min;
        btVector3 max;
        i_Query.getCollisionShape()->getAabb(i_Query.getWorldTransform(), min, max);
        for (Collider* trigger : m_Standalone)
            if (trigger->m_SweepSlot >= 0 && ((i_LayerMask >> trigger->m_SyncedLayer) & 1u) &&
                TestAabbAgainstAabb2(min, max, ToBt(trigger->m_BoundsMin), ToBt(trigger->m_BoundsMax)) &&
                ShapesTouch(i_Query, *trigger->m_Object))
                o_Colliders.push_back(trigger);
    }
    return o_Colliders.size() - callback.Start;
}

size_t PhysicsWorld::OverlapSphere(Vector3 i_Center, float i_Radius, std::vector<Collider*>& o_Colliders,
                                   uint32_t i_LayerMask, eQueryTriggers i_Triggers) const
{
    assert(std::isfinite(i_Radius) && i_Radius >= 0.0f);
    btSphereShape shape(std::max(i_Radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(i_Center)));
    return QueryOverlaps(query, o_Colliders, i_LayerMask, i_Triggers);
}

size_t PhysicsWorld::OverlapBox(Vector3 i_Center, Vector3 i_HalfExtents, Quaternion i_Rotation,
                                std::vector<Collider*>& o_Colliders, uint32_t i_LayerMask,
                                eQueryTriggers i_Triggers) const
{
    const Vector3 half = glm::max(glm::abs(i_HalfExtents), Vector3(1e-4f));
    btBoxShape shape(ToBt(half));
    shape.setMargin(std::min(shape.getMargin(), 0.25f * std::min({half.x, half.y, half.z})));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(MakeTransform(i_Center, i_Rotation));
    return QueryOverlaps(query, o_Colliders, i_LayerMask, i_Triggers);
}
} // namespace Engine
