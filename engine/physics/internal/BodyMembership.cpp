#include "engine/physics/internal/BodyMembership.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/SimulationWorld.h"
#include "engine/physics/internal/WorldCore.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine
{
using namespace PhysicsMath;

namespace
{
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

// What Bullet does to a body it is given, for a body brought back or changed without that.
void TakeWorldGravity(btRigidBody& io_Body, const btVector3& i_Gravity)
{
    if (!io_Body.isStaticOrKinematicObject() && !(io_Body.getFlags() & BT_DISABLE_WORLD_GRAVITY))
        io_Body.setGravity(i_Gravity);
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

BodyMembership::BodyMembership(WorldCore& i_Core) : m_Core(i_Core), m_Face(&i_Core.Face) {}

void BodyMembership::Release()
{
    for (Rigidbody* body : m_Core.StaleBoxes)
        body->m_BoxStale = false;
    m_Core.StaleBoxes.clear();
    for (Joint* joint : m_Joints)
    {
        if (joint->m_InBullet)
            m_Core.World->removeConstraint(joint->m_Constraint.get());
        joint->m_InBullet = false;
        joint->m_InSimulation = false;
        joint->m_World = nullptr;
    }
    for (Rigidbody* body : m_Parked)
    {
        m_Core.World->Unstow(*body->m_Body);
        m_Core.World->removeRigidBody(body->m_Body.get());
        for (Collider* collider : body->m_Colliders)
            collider->m_ParkedBody = nullptr;
        body->m_Colliders.clear();
        body->m_Compound.reset();
        body->m_Body->setCollisionShape(nullptr);
        body->m_ParkedIn = nullptr;
    }
    ++m_SolidChanges;
    for (Rigidbody* body : m_Bodies)
    {
        body->m_Watch.Stop();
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
        collider->m_Watch.Stop();
        if (collider->m_SweepSlot >= 0)
            m_Core.Triggers.Leave(*collider);
        else
            m_Core.World->removeCollisionObject(collider->m_Object.get());
        collider->m_World = nullptr;
    }
}

size_t BodyMembership::BodyCount() const
{
    return static_cast<size_t>(std::count_if(m_Bodies.begin(), m_Bodies.end(),
                                             [](const Rigidbody* i_Body)
                                             { return i_Body->m_Body->getBroadphaseHandle() != nullptr; }));
}

size_t BodyMembership::JointCount() const
{
    return static_cast<size_t>(std::count_if(m_Joints.begin(), m_Joints.end(),
                                             [](const Joint* i_Joint) { return i_Joint->m_InSimulation; }));
}

void BodyMembership::ReturnParkedToParking()
{
    // A proxy made anew is boxed where its body is.
    for (Rigidbody* body : m_Parked)
        MoveToParking(*body);
}

// ---- colliders ------------------------------------------------------------------------------

bool BodyMembership::Wants(const Collider& i_Collider, Rigidbody*& o_Body) const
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
    if (body->m_World != m_Face)
        return false;
    o_Body = body;
    return true;
}

bool BodyMembership::AboutToComeOn(const Collider& i_Collider, Rigidbody*& o_Body) const
{
    o_Body = nullptr;
    const GameObject& object = i_Collider.GetGameObject();
    if (i_Collider.IsActiveAndEnabled() || !i_Collider.IsEnabled() || !i_Collider.IsAwake() ||
        !object.ActiveInHierarchy() || object.IsBeingDestroyed() || i_Collider.m_IsTrigger)
        return false;
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (!body || !body->IsEnabled() || body->m_World != m_Face)
        return false;
    o_Body = body;
    return true;
}

void BodyMembership::Place(Collider& i_Collider)
{
    KS_ASSERT(!m_Core.Stepping, "the world's members change only between its steps");
    Rigidbody* body = nullptr;
    const bool want = Wants(i_Collider, body);
    // Its body waits parked but can no longer take it back as it was (switched off while its
    // object was off): the body gives up its parked state first.
    if (Rigidbody* parked = i_Collider.m_ParkedBody; parked && want && parked != body)
        if (parked->m_ParkedIn)
            parked->m_ParkedIn->Core().Members.Evict(*parked);
    const bool in = i_Collider.m_World == m_Face;
    if (in == want && i_Collider.m_Body == body)
        return;
    // A trigger switched off waits parked with its shape.
    if (in)
        Detach(i_Collider, !want && !i_Collider.m_Body);
    if (!want)
    {
        if (in)
            m_Core.Triggers.EndOverlaps(i_Collider, true);
        return;
    }
    const bool parkedTrigger = i_Collider.m_ParkedTriggerIn == m_Face;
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

void BodyMembership::DropParkedTrigger(Collider& i_Trigger)
{
    UnlistParkedTrigger(i_Trigger);
    i_Trigger.m_Shape.reset();
}

void BodyMembership::UnlistParkedTrigger(Collider& i_Trigger)
{
    KS_CHECK(i_Trigger.m_ParkedTriggerIn == m_Face,
             "a parked trigger's index names a slot of this world's list");
    m_ParkedTriggers[i_Trigger.m_ParkedTriggerIndex] = m_ParkedTriggers.back();
    m_ParkedTriggers[i_Trigger.m_ParkedTriggerIndex]->m_ParkedTriggerIndex = i_Trigger.m_ParkedTriggerIndex;
    m_ParkedTriggers.pop_back();
    i_Trigger.m_ParkedTriggerIn = nullptr;
}

void BodyMembership::ShapeChanged(Collider& i_Collider)
{
    KS_ASSERT(!m_Core.Stepping, "the world's members change only between its steps");
    KS_ASSERT(i_Collider.m_World == m_Face, "only a collider in this world is reshaped here");
    Detach(i_Collider);
    BuildShape(i_Collider);
    Rigidbody* body = nullptr;
    if (Wants(i_Collider, body))
        Attach(i_Collider, body);
    else
        m_Core.Triggers.EndOverlaps(i_Collider, true);
}

void BodyMembership::BuildShape(Collider& i_Collider)
{
    KS_CHECK(!i_Collider.m_World, "a shape in use is never replaced: Bullet would keep the freed one");
    const Vector3 scale = i_Collider.GetTransform().LossyScale();
    i_Collider.m_Shape = i_Collider.BuildShape(scale);
    i_Collider.m_Shape->setUserPointer(&i_Collider);
    i_Collider.m_ScaledCenter = i_Collider.m_Center * scale;
    i_Collider.m_ScaledVolume = i_Collider.Volume(scale);
    i_Collider.m_BuiltScale = scale;
}

void BodyMembership::Attach(Collider& i_Collider, Rigidbody* i_Body)
{
    const GameObject& object = i_Collider.GetGameObject();
    i_Collider.m_World = m_Face;
    i_Collider.m_Owner = NearestBody(object);
    i_Collider.m_SyncedLayer = LayerOf(object);
    if (i_Body)
    {
        ++m_SolidChanges;
        i_Collider.m_Body = i_Body;
        i_Body->m_Colliders.push_back(&i_Collider);
        Rebuild(*i_Body);
    }
    else
    {
        AddStandalone(i_Collider);
    }
}

void BodyMembership::Detach(Collider& i_Collider, bool i_Park)
{
    if (Rigidbody* body = i_Collider.m_Body)
    {
        ++m_SolidChanges;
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

void BodyMembership::AddStandalone(Collider& i_Collider)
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
        m_Core.Triggers.UpdateBounds(i_Collider);
    }
    else
    {
        // Asleep, as Bullet keeps its static bodies: the step leaves its box alone (a move refreshes
        // it) and the broadphase files it with the things that do not move.
        object.forceActivationState(ISLAND_SLEEPING);
        m_Core.World->addCollisionObject(&object, k_BroadphaseGroup, k_AllBroadphaseGroups);
        ++m_SolidChanges;
    }
    m_Standalone.push_back(&i_Collider);
    i_Collider.m_Watch.Start(i_Collider.GetTransform(), m_Core.ColliderMoves);
}

void BodyMembership::RemoveStandalone(Collider& i_Collider, bool i_Park)
{
    i_Collider.m_Watch.Stop();
    if (i_Collider.m_SweepSlot < 0)
        ++m_SolidChanges;
    if (i_Park && i_Collider.m_SweepSlot >= 0)
    {
        // Out of the sweep, its shape kept for when it is switched on again.
        m_Core.Triggers.Leave(i_Collider);
        i_Collider.m_ParkedTriggerIn = m_Face;
        i_Collider.m_ParkedTriggerIndex = m_ParkedTriggers.size();
        m_ParkedTriggers.push_back(&i_Collider);
        std::erase(m_Standalone, &i_Collider);
        return;
    }
    if (i_Collider.m_SweepSlot >= 0)
        m_Core.Triggers.Leave(i_Collider);
    else
        m_Core.World->removeCollisionObject(i_Collider.m_Object.get());
    std::erase(m_Standalone, &i_Collider);
}

void BodyMembership::Forget(Collider& i_Collider)
{
    if (Rigidbody* body = i_Collider.m_Body)
    {
        ++m_SolidChanges;
        std::erase(body->m_Colliders, &i_Collider);
        i_Collider.m_Body = nullptr;
        Rebuild(*body);
    }
    else
    {
        RemoveStandalone(i_Collider);
    }
    i_Collider.m_World = nullptr;
    m_Core.Triggers.EndOverlaps(i_Collider, false);
}

// ---- bodies and parking --------------------------------------------------------------------

void BodyMembership::Join(Rigidbody& i_Body)
{
    KS_ASSERT(!m_Core.Stepping, "the world's members change only between its steps");
    if (i_Body.m_World == m_Face)
        return;
    KS_ASSERT(!i_Body.m_World, "a body is in one world at a time");
    if (i_Body.m_ParkedIn == m_Face && Resume(i_Body))
        return;
    if (i_Body.m_ParkedIn)
        i_Body.m_ParkedIn->Core().Members.Evict(i_Body);
    i_Body.m_World = m_Face;
    // The object's solid colliders become the body's, without ending their overlaps.
    for (const auto& component : i_Body.GetGameObject().Components())
    {
        auto* collider = dynamic_cast<Collider*>(component.get());
        Rigidbody* owner = nullptr;
        if (!collider || !Wants(*collider, owner) || owner != &i_Body || collider->m_Body == &i_Body)
            continue;
        if (collider->m_World == m_Face)
            RemoveStandalone(*collider);
        else
            BuildShape(*collider);
        collider->m_World = m_Face;
        collider->m_Body = &i_Body;
        collider->m_Owner = &i_Body;
        collider->m_SyncedLayer = LayerOf(i_Body.GetGameObject());
        i_Body.m_Colliders.push_back(collider);
    }
    InsertBody(i_Body);
    AddToSimulation(i_Body);
    RefreshJoints(i_Body);
}

void BodyMembership::Leave(Rigidbody& i_Body)
{
    KS_ASSERT(!m_Core.Stepping, "the world's members change only between its steps");
    if (i_Body.m_World != m_Face)
        return;
    RemoveFromSimulation(i_Body);
    RefreshJoints(i_Body);
    EraseBody(i_Body);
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
            m_Core.Triggers.EndOverlaps(*collider, true);
    }
}

void BodyMembership::Park(Rigidbody& i_Body)
{
    KS_ASSERT(!m_Core.Stepping, "the world's members change only between its steps");
    if (i_Body.m_World != m_Face)
        return;
    btRigidBody& body = *i_Body.m_Body;
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    KS_CHECK(proxy && !i_Body.m_ParkedIn, "a body in the simulation is parked once, with its proxy");
    EraseBody(i_Body);
    i_Body.m_World = nullptr;
    i_Body.m_ParkedIn = m_Face;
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
    m_Core.World->Stow(body);
    for (Collider* collider : i_Body.m_Colliders)
    {
        collider->m_Body = nullptr;
        collider->m_World = nullptr;
        collider->m_ParkedBody = &i_Body;
        m_Core.Triggers.EndOverlaps(*collider, true);
    }
}

void BodyMembership::MoveToParking(Rigidbody& i_Body)
{
    const unsigned slot = (m_ParkingSlot++ * k_ParkingStride) % k_ParkingSlots;
    const float x = k_ParkingCorner + k_ParkingPitch * static_cast<float>(slot);
    const btVector3 min(x, k_ParkingCorner, k_ParkingCorner);
    const btVector3 max = min + btVector3(1.0f, 1.0f, 1.0f);
    m_Core.Broadphase->setAabb(i_Body.m_Body->getBroadphaseHandle(), min, max, m_Core.Dispatcher.get());
}

bool BodyMembership::Resume(Rigidbody& i_Body)
{
    KS_CHECK(i_Body.m_ParkedIn == m_Face && !i_Body.m_World,
             "a parked body's index names a slot of this world's list");
    // The body comes back as it was only if it would be made of the same colliders, shaped for
    // the scale they have now.
    m_Wanted.clear();
    i_Body.m_World = m_Face; // what Wants asks of a body in the world
    for (const auto& component : i_Body.GetGameObject().Components())
    {
        auto* collider = dynamic_cast<Collider*>(component.get());
        Rigidbody* owner = nullptr;
        // An object switched on again turns its body on before its colliders: those about to come
        // on count as they will be.
        if (collider && (Wants(*collider, owner) || AboutToComeOn(*collider, owner)) && owner == &i_Body)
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
    i_Body.m_World = m_Face;
    const int layer = LayerOf(i_Body.GetGameObject());
    for (Collider* collider : i_Body.m_Colliders)
    {
        collider->m_ParkedBody = nullptr;
        collider->m_World = m_Face;
        collider->m_Body = &i_Body;
        collider->m_Owner = &i_Body;
        collider->m_SyncedLayer = layer;
    }
    InsertBody(i_Body);
    SetUpMotion(i_Body);
    btRigidBody& body = *i_Body.m_Body;
    m_Core.World->Unstow(body);
    TakeWorldGravity(body, m_Core.World->getGravity());
    const bool solid = !i_Body.m_Colliders.empty();
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = solid ? k_BroadphaseGroup : 0;
    proxy->m_collisionFilterMask = solid ? k_AllBroadphaseGroups : 0;
    i_Body.m_Pairless = i_Body.m_Pairless && !solid;
    m_Core.MarkBoxStale(i_Body);
    i_Body.m_WasActive = true;
    RefreshJoints(i_Body);
    return true;
}

void BodyMembership::Evict(Rigidbody& i_Body, bool i_PlaceColliders)
{
    KS_CHECK(i_Body.m_ParkedIn == m_Face, "a parked body's index names a slot of this world's list");
    KS_ASSERT(!m_Core.Stepping, "the world's members change only between its steps");
    m_Parked[i_Body.m_ParkedIndex] = m_Parked.back();
    m_Parked[i_Body.m_ParkedIndex]->m_ParkedIndex = i_Body.m_ParkedIndex;
    m_Parked.pop_back();
    i_Body.m_ParkedIn = nullptr;
    m_Core.World->Unstow(*i_Body.m_Body);
    m_Core.World->removeRigidBody(i_Body.m_Body.get());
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

void BodyMembership::PurgeParkedPairs()
{
    if (!m_ParkedSinceStep)
        return;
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
    m_Core.World->getPairCache()->processAllOverlappingPairs(&purge, m_Core.Dispatcher.get());
    m_ParkedSinceStep = false;
}

void BodyMembership::Forget(Rigidbody& i_Body)
{
    // The body is being destroyed: no hooks, no look at its object's other components.
    RemoveFromSimulation(i_Body);
    RefreshJoints(i_Body);
    EraseBody(i_Body);
    i_Body.m_World = nullptr;
    for (Collider* collider : i_Body.m_Colliders)
    {
        collider->m_Body = nullptr;
        collider->m_World = nullptr;
        m_Core.Triggers.EndOverlaps(*collider, false);
    }
    i_Body.m_Colliders.clear();
}

void BodyMembership::Rebuild(Rigidbody& i_Body)
{
    if (i_Body.m_World != m_Face)
        return;
    if (!RebuildInPlace(i_Body))
    {
        RemoveFromSimulation(i_Body);
        AddToSimulation(i_Body);
    }
    RefreshJoints(i_Body);
}

bool BodyMembership::RebuildInPlace(Rigidbody& i_Body)
{
    // Taking a body out of Bullet's world walks every overlapping pair twice; a body whose proxy
    // never had a pair (a doll's limb being made: mass first, then its collider) is changed where
    // it stands instead, which keeps building a crowd's dolls from costing pairs times limbs.
    btRigidBody& body = *i_Body.m_Body;
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    if (!i_Body.m_Pairless || !proxy || m_Core.Stepping)
        return false;
    BuildBodyShape(i_Body);
    SetUpMotion(i_Body);
    TakeWorldGravity(body, m_Core.World->getGravity());
    i_Body.m_WasActive = true;
    if (!i_Body.m_Colliders.empty())
    {
        // Solid now: sent away while it still meets nothing and brought back as a meeting one,
        // so the broadphase looks for its pairs as it does for a body teleported.
        const btVector3 nowhere(-k_ParkingCorner, -k_ParkingCorner, -k_ParkingCorner);
        m_Core.Broadphase->setAabb(proxy, nowhere, nowhere + btVector3(1.0f, 1.0f, 1.0f),
                                   m_Core.Dispatcher.get());
        proxy->m_collisionFilterGroup = k_BroadphaseGroup;
        proxy->m_collisionFilterMask = k_AllBroadphaseGroups;
        i_Body.m_Pairless = false;
    }
    m_Core.MarkBoxStale(i_Body);
    return true;
}

void BodyMembership::InsertBody(Rigidbody& i_Body)
{
    i_Body.m_Depth = Depth(i_Body.GetGameObject());
    const auto at =
        std::upper_bound(m_Bodies.begin(), m_Bodies.end(), i_Body.m_Depth,
                         [](int i_Depth, const Rigidbody* i_Other) { return i_Depth < i_Other->m_Depth; });
    m_Bodies.insert(at, &i_Body);
    ++m_SolidChanges;
    i_Body.m_Watch.Start(i_Body.GetTransform(), m_Core.BodyMoves);
}

void BodyMembership::EraseBody(Rigidbody& i_Body)
{
    m_Core.ForgetStaleBox(i_Body);
    i_Body.m_Watch.Stop();
    std::erase(m_Bodies, &i_Body);
    ++m_SolidChanges;
}

void BodyMembership::AddToSimulation(Rigidbody& i_Body)
{
    BuildBodyShape(i_Body);
    SetUpMotion(i_Body);
    const bool solid = !i_Body.m_Colliders.empty();
    m_Core.World->addRigidBody(i_Body.m_Body.get(), solid ? k_BroadphaseGroup : 0,
                               solid ? k_AllBroadphaseGroups : 0);
    i_Body.m_Pairless = !solid;
    i_Body.m_WasActive = true;
}

void BodyMembership::BuildBodyShape(Rigidbody& i_Body)
{
    btRigidBody& body = *i_Body.m_Body;
    const std::vector<Collider*>& colliders = i_Body.m_Colliders;

    btCollisionShape* shape = m_Core.EmptyShape.get();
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

void BodyMembership::SetUpMotion(Rigidbody& i_Body)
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

void BodyMembership::RemoveFromSimulation(Rigidbody& i_Body)
{
    if (i_Body.m_Body->getBroadphaseHandle())
        m_Core.World->removeRigidBody(i_Body.m_Body.get());
}

// ---- joints ---------------------------------------------------------------------------------

void BodyMembership::PrepareJoint(Joint& i_Joint)
{
    // Built now, and its bodies' constraint lists grown once, so the joint's first time in the
    // simulation allocates nothing.
    if (i_Joint.m_InBullet || !i_Joint.Body() || !i_Joint.ConnectedBody())
        return;
    btTypedConstraint& constraint = i_Joint.Constraint();
    m_Core.World->addConstraint(&constraint, true);
    m_Core.World->removeConstraint(&constraint);
}

void BodyMembership::AddJoint(Joint& i_Joint)
{
    i_Joint.m_WorldIndex = m_Joints.size();
    m_Joints.push_back(&i_Joint);
    UpdateJoint(i_Joint);
}

void BodyMembership::RemoveJoint(Joint& i_Joint)
{
    if (i_Joint.m_InBullet)
        m_Core.World->removeConstraint(i_Joint.m_Constraint.get());
    i_Joint.m_InBullet = false;
    i_Joint.m_InSimulation = false;
    // Order does not matter here: swap with the last one.
    KS_CHECK(i_Joint.m_WorldIndex < m_Joints.size() && m_Joints[i_Joint.m_WorldIndex] == &i_Joint,
             "a joint's index names its own slot of the list");
    m_Joints[i_Joint.m_WorldIndex] = m_Joints.back();
    m_Joints[i_Joint.m_WorldIndex]->m_WorldIndex = i_Joint.m_WorldIndex;
    m_Joints.pop_back();
}

void BodyMembership::UpdateJoint(Joint& i_Joint)
{
    const Rigidbody* body = i_Joint.m_Body.Get();
    const Rigidbody* connected = i_Joint.m_Connected.Get();
    const auto simulated = [this](const Rigidbody* i_Rigidbody)
    { return i_Rigidbody && i_Rigidbody->m_World == m_Face && i_Rigidbody->m_Body->getBroadphaseHandle(); };
    // A parked body's joints leave Bullet's world (which allocates nothing once its lists have
    // grown), so a parked doll adds no constraint to walk.
    const bool keep = simulated(body) && simulated(connected) && i_Joint.Fits();
    if (i_Joint.m_InBullet && !keep)
    {
        m_Core.World->removeConstraint(i_Joint.m_Constraint.get());
        i_Joint.m_InBullet = false;
    }
    i_Joint.m_InSimulation = simulated(body) && simulated(connected);
    if (i_Joint.m_InSimulation && !i_Joint.m_InBullet)
    {
        m_Core.World->addConstraint(&i_Joint.Constraint(), true);
        i_Joint.m_InBullet = true;
    }
    if (i_Joint.m_InBullet)
        i_Joint.m_Constraint->setEnabled(i_Joint.m_InSimulation);
}

void BodyMembership::RefreshJoints(const Rigidbody& i_Body)
{
    // A body being destroyed passes here too (Forget), which ends its joints' constraints.
    for (Joint* joint : i_Body.m_Joints)
        if (joint->m_World == m_Face)
            UpdateJoint(*joint);
}
} // namespace Engine
