/*
 * Runs a Bullet world for one scene manager: it steps the simulation, carries poses both ways
 * between transforms and Bullet, and answers ray and overlap queries. Step brings moved transforms
 * in, gives ragdolls their turn, simulates, collects trigger overlaps, writes poses back and
 * delivers trigger events last. The m_Synced fields of colliders and bodies hold the pose, layer
 * and stamp last seen, which tells a real move from the world's own writes. Triggers are kept
 * apart from the simulation, so queries look at them in a second pass.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletHeap.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/SimulationWorld.h"
#include "engine/physics/internal/WorldCore.h"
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
#include <cmath>
#include <utility>

namespace Engine
{
using namespace PhysicsMath;

namespace
{
// A function-local static is built on first use, so it is ready even for a world made during
// static initialisation.
std::vector<std::pair<const SceneManager*, PhysicsWorld*>>& Registry()
{
    static std::vector<std::pair<const SceneManager*, PhysicsWorld*>> s_Worlds;
    return s_Worlds;
}

bool ValidLayer(int i_Layer)
{
    return i_Layer >= 0 && i_Layer < k_LayerCount;
}
} // namespace

// The broadphase asks this before it makes a pair, so a refused pair never reaches the narrow
// phase. The pair cache keeps only a raw pointer to it, which is why the core owns it.
struct WorldCore::PairFilter : btOverlapFilterCallback
{
    explicit PairFilter(WorldCore& i_Owner) : Owner(&i_Owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* i_A, btBroadphaseProxy* i_B) const override
    {
        // A filter callback replaces Bullet's own group and mask test, so that test is repeated
        // here. Both sides must accept each other.
        if (!(i_A->m_collisionFilterGroup & i_B->m_collisionFilterMask) ||
            !(i_B->m_collisionFilterGroup & i_A->m_collisionFilterMask))
            return false;
        return Owner->ShouldMeet(*static_cast<const btCollisionObject*>(i_A->m_clientObject),
                                 *static_cast<const btCollisionObject*>(i_B->m_clientObject));
    }
    WorldCore* Owner;
};

// ---- life -----------------------------------------------------------------------------------

WorldCore::WorldCore(PhysicsWorld& i_Face) : Face(i_Face), Triggers(*this), Members(*this)
{
    // Every layer meets every layer until SetLayerCollision clears bits.
    LayerMasks.fill(k_AllLayers);
    // The dispatcher takes a raw pointer to the configuration, and the world takes raw pointers to
    // it, the dispatcher, the broadphase and the solver, so these are built before the world.
    Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    Dispatcher = std::make_unique<btCollisionDispatcher>(Configuration.get());
    Filter = std::make_unique<PairFilter>(*this);
    Broadphase = std::make_unique<btDbvtBroadphase>();
    // The fixed tree holds every parked limb of a crowd; re-balancing a share of it after each
    // change (Bullet's default) costs more than the step itself. One pass a step keeps it sound.
    Broadphase->m_fupdates = 0;
    Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    World = std::make_unique<SimulationWorld>(Dispatcher.get(), Broadphase.get(), Solver.get(),
                                              Configuration.get());
    World->setGravity(ToBt(Gravity));
    // Static colliders get their boxes refreshed when they move, not every step.
    World->setForceUpdateAllAabbs(false);
    // Solved as one group: split per island, the solver searches the whole constraint list once
    // for every island, which grows with the square of a crowd of limp ragdolls.
    World->getSimulationIslandManager()->setSplitIslands(false);
    World->getPairCache()->setOverlapFilterCallback(Filter.get());
    EmptyShape = std::make_unique<btEmptyShape>();
}

WorldCore::~WorldCore()
{
    // WorldGone must leave these lists alone: Delist would erase from the one being walked.
    for (Ragdoll* ragdoll : Ragdolls)
        ragdoll->WorldGone();
    for (Ragdoll* ragdoll : OneBodyRagdolls)
        ragdoll->WorldGone();
    Members.Release();
}

PhysicsWorld::PhysicsWorld(SceneManager& i_Scenes)
{
    // Find returns the first match, so a second world for the same scenes would never be found.
    KS_ASSERT(!Find(i_Scenes), "one physics world per scene manager");
    // Also what links the pool Bullet allocates from into every program with a world.
    if (!BulletHeap::IsInstalled())
        spdlog::warn("physics: Bullet's allocations bypass the engine's pool");
    m_Core = std::make_unique<WorldCore>(*this);
    SetSleepDelay(k_DefaultSleepDelay);
    // Registered before the members join, so a call to Find made while they do already gets this
    // world.
    Registry().emplace_back(&i_Scenes, this);

    // Whatever is already enabled joins now.
    std::vector<Rigidbody*> bodies;
    i_Scenes.FindObjectsOfType(bodies);
    for (Rigidbody* body : bodies)
        if (body->IsActiveAndEnabled() && body->IsSimulated())
            m_Core->Members.Join(*body);
    std::vector<Collider*> colliders;
    i_Scenes.FindObjectsOfType(colliders);
    // Colliders that are off now place themselves later through OnEnable, which finds this world
    // by its scene manager.
    for (Collider* collider : colliders)
        if (collider->IsActiveAndEnabled())
            m_Core->Members.Place(*collider);
    std::vector<Ragdoll*> ragdolls;
    i_Scenes.FindObjectsOfType(ragdolls);
    // A ragdoll enters at most one of the two lists; being articulated is tested first.
    for (Ragdoll* ragdoll : ragdolls)
        if (ragdoll->IsArticulated())
            m_Core->RegisterRagdoll(*ragdoll);
        else if (ragdoll->IsFallingAsOneBody())
            m_Core->RegisterOneBodyRagdoll(*ragdoll);
}

PhysicsWorld::~PhysicsWorld()
{
    // Unsubscribes first, so no step arrives while the world is coming down.
    Detach();
    std::erase_if(Registry(), [this](const auto& i_Entry) { return i_Entry.second == this; });
}

PhysicsWorld* PhysicsWorld::Find(const SceneManager& i_Scenes)
{
    for (const auto& [scenes, world] : Registry())
        if (scenes == &i_Scenes)
            return world;
    return nullptr;
}

size_t PhysicsWorld::SimulationHeapAllocations()
{
    return BulletHeap::AllocationCount();
}

void PhysicsWorld::Attach(FrameLoop& i_Loop)
{
    // The lambda holds a bare this. The destructor calls Detach, so the subscription does not
    // outlive the world.
    m_Core->StepSubscription =
        ScopedSubscription(i_Loop.OnPhysicsStep(), [this] { Step(Time::FixedDeltaTime()); });
}

void PhysicsWorld::Detach()
{
    m_Core->StepSubscription.Reset();
}

// ---- settings -------------------------------------------------------------------------------

Vector3 PhysicsWorld::Gravity() const
{
    return m_Core->Gravity;
}

void PhysicsWorld::SetGravity(Vector3 i_Gravity)
{
    m_Core->Gravity = i_Gravity;
    m_Core->World->setGravity(ToBt(i_Gravity));
    // Bullet hands the world's gravity to a body when it is added.
    for (Rigidbody* body : m_Core->Members.Bodies())
        if (!body->m_IsKinematic)
        {
            body->m_Body->setGravity(ToBt(i_Gravity));
            // A sleeping body is not integrated, so unless woken it would rest on as if gravity
            // had not changed.
            body->m_Body->activate(true);
        }
}

void PhysicsWorld::SetSleepDelay(float i_Seconds)
{
    KS_ASSERT(std::isfinite(i_Seconds) && i_Seconds > 0.0f, "a sleep delay is a positive number of seconds");
    // This is a Bullet global, so the delay holds for every world in the process, and constructing
    // another world sets it back to the default.
    gDeactivationTime = i_Seconds;
}

float PhysicsWorld::SleepDelay() const
{
    return gDeactivationTime;
}

void PhysicsWorld::SetLayerCollision(int i_LayerA, int i_LayerB, bool i_Collide)
{
    KS_CHECK(ValidLayer(i_LayerA) && ValidLayer(i_LayerB), "physics layers are 0..31");
    // Both rows are written, which keeps the table symmetric: for layers 3 and 5, row 3 changes
    // bit 5 (value 32) and row 5 changes bit 3 (value 8).
    const auto bitA = uint32_t{1} << i_LayerA;
    const auto bitB = uint32_t{1} << i_LayerB;
    std::array<uint32_t, k_LayerCount>& masks = m_Core->LayerMasks;
    if (i_Collide)
    {
        masks[static_cast<size_t>(i_LayerA)] |= bitB;
        masks[static_cast<size_t>(i_LayerB)] |= bitA;
    }
    else
    {
        masks[static_cast<size_t>(i_LayerA)] &= ~bitB;
        masks[static_cast<size_t>(i_LayerB)] &= ~bitA;
    }
    // New proxies are paired afresh through the filter.
    btCollisionObjectArray& objects = m_Core->World->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        m_Core->World->refreshBroadphaseProxy(objects[i]);
    // Has to follow the loop, which refiles what the object array holds.
    m_Core->Members.ReturnParkedToParking();
}

bool PhysicsWorld::LayersCollide(int i_LayerA, int i_LayerB) const
{
    KS_CHECK(ValidLayer(i_LayerA) && ValidLayer(i_LayerB), "physics layers are 0..31");
    return m_Core->LayersMeet(i_LayerA, i_LayerB);
}

void PhysicsWorld::SetArticulatedRagdollBudget(int i_Count)
{
    m_Core->RagdollBudget = i_Count;
}

int PhysicsWorld::ArticulatedRagdollBudget() const
{
    return m_Core->RagdollBudget;
}

size_t PhysicsWorld::ArticulatedRagdollCount() const
{
    return m_Core->Ragdolls.size();
}

void WorldCore::Enlist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll)
{
    // A ragdoll listed twice would get two turns in each step.
    if (std::find(io_List.begin(), io_List.end(), &i_Ragdoll) == io_List.end())
        io_List.push_back(&i_Ragdoll);
    i_Ragdoll.m_World = &Face;
}

void WorldCore::Delist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll)
{
    std::erase(io_List, &i_Ragdoll);
    i_Ragdoll.m_World = nullptr;
}

// ---- what the world holds -------------------------------------------------------------------

size_t PhysicsWorld::BodyCount() const
{
    return m_Core->Members.BodyCount();
}

size_t PhysicsWorld::JointCount() const
{
    return m_Core->Members.JointCount();
}

size_t PhysicsWorld::TriggerOverlapCount() const
{
    return m_Core->Triggers.OverlapCount();
}

size_t PhysicsWorld::BroadphaseDepth() const
{
    size_t deepest = 0;
    // The walk keeps its own stack, so a tree degenerated into a long chain cannot exhaust the
    // call stack.
    std::vector<std::pair<const btDbvtNode*, size_t>> open;
    // Bullet files moving and resting proxies in two separate trees; the deeper one gives the
    // result.
    for (const btDbvt& tree : m_Core->Broadphase->m_sets)
    {
        // A root counts as depth 1 and an empty tree adds nothing, so a world without proxies
        // gives 0.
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

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms()
{
    WorldCore& core = *m_Core;
    KS_ASSERT(!core.Stepping, "transforms are read before the step, not during it");
    // The logs report moved poses but not layers. Once the layer counter has changed, any member
    // may be concerned, so all of them are compared.
    if (GameObject::LayerChanges() != core.SyncedLayerChanges)
        core.SyncEverything();
    else
        core.SyncMoved();
}

// Brings one standalone collider's Bullet object to its transform's pose. It returns true only for
// a moved collider outside the sweep, whose broadphase box the caller must then update; a
// trigger's bounds are updated here and the result is false.
bool WorldCore::SyncColliderPose(Collider& io_Collider)
{
    const GameObject& object = io_Collider.GetGameObject();
    btCollisionObject& native = *io_Collider.m_Object;
    // Reading the stamp also composes the world pose, and only then can a later move list the
    // watch again.
    const uint32_t stamp = object.GetTransform().WorldStamp();
    const bool recomposed = stamp != io_Collider.m_SyncedStamp;
    io_Collider.m_SyncedStamp = stamp;
    if (!recomposed)
        return false;
    const Pose pose = WorldPose(object.GetTransform());
    // The synced pose stays untouched on this path, so it remains the one Bullet holds and the
    // next move is measured from there.
    if (!PoseMoved(pose, {io_Collider.m_SyncedPosition, io_Collider.m_SyncedRotation}))
        return false;
    // The Bullet object sits at the shape's centre, so the scaled centre is applied in the
    // object's rotated frame. A centre of (1, 0, 0) on an object turned 90 degrees about Z lands
    // at (0, 1, 0) from the object's position.
    native.setWorldTransform(MakeTransform(pose.Position, pose.Rotation) *
                             btTransform(btQuaternion::getIdentity(), ToBt(io_Collider.m_ScaledCenter)));
    io_Collider.m_SyncedPosition = pose.Position;
    io_Collider.m_SyncedRotation = pose.Rotation;
    if (io_Collider.m_SweepSlot >= 0)
    {
        Triggers.UpdateBounds(io_Collider);
        return false;
    }
    return true;
}

// Whether a dynamic or kinematic body's object moved since the world last saw it; the caller
// places the body (in member order). A doll's limbs are placed by their doll.
bool WorldCore::BodyPoseMoved(Rigidbody& io_Body, Pose& o_Pose)
{
    const Transform& transform = io_Body.GetTransform();
    // Read even for a doll's limb: it composes the pose, so the watch is listed again next move.
    const uint32_t stamp = transform.WorldStamp();
    if (io_Body.m_Ragdoll || stamp == io_Body.m_SyncedStamp)
        return false; // its world pose is the one last compared
    // Only the stamp is recorded here. The synced pose is left to the caller, which stores it when
    // it has the body placed.
    io_Body.m_SyncedStamp = stamp;
    o_Pose = WorldPose(transform);
    return PoseMoved(o_Pose, {io_Body.m_SyncedPosition, io_Body.m_SyncedRotation});
}

void WorldCore::PlaceMovedBody(Rigidbody& io_Body, const Pose& i_Pose)
{
    io_Body.PlaceBody(i_Pose.Position, i_Pose.Rotation);
    io_Body.m_SyncedPosition = i_Pose.Position;
    io_Body.m_SyncedRotation = i_Pose.Rotation;
}

namespace
{
// Each moved member's place is looked up once, then sorted by it.
template <typename T>
void SortByMemberOrder(std::vector<T*>& io_Moved, const std::vector<T*>& i_Members,
                       std::vector<std::pair<std::ptrdiff_t, void*>>& io_Ranked)
{
    // With fewer than two items there is no order to restore, and the search through the members
    // is saved.
    if (io_Moved.size() < 2)
        return;
    // Ranks carry void pointers so that one scratch vector serves colliders and bodies alike.
    io_Ranked.clear();
    for (T* moved : io_Moved)
        io_Ranked.emplace_back(std::find(i_Members.begin(), i_Members.end(), moved) - i_Members.begin(), moved);
    // For members A, B, C, D of which D and then B moved, the ranks are 3 and 1, and the result is
    // B, D.
    std::sort(io_Ranked.begin(), io_Ranked.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < io_Ranked.size(); ++i)
        io_Moved[i] = static_cast<T*>(io_Ranked[i].second);
}
} // namespace

void WorldCore::SyncEverything()
{
    // Layers are compared with every member's object, each member's pose and layer in turn, in
    // member order: the broadphase files them as they come.
    SolidLayers = 0;
    // SolidLayers is rebuilt along the way, one bit for each layer that holds something solid;
    // Step passes it to the trigger collection.
    for (Collider* collider : Members.Standalone())
    {
        const GameObject& object = collider->GetGameObject();
        btCollisionObject& native = *collider->m_Object;
        if (SyncColliderPose(*collider))
            World->updateSingleAabb(&native);
        // The pose was handled first, so a proxy filed anew for its layer gets its box from the
        // new place.
        if (const int layer = LayerOf(object); layer != collider->m_SyncedLayer)
        {
            // Trigger pairs read the layer each step; the broadphase pairs only when filed anew.
            collider->m_SyncedLayer = layer;
            if (collider->m_SweepSlot >= 0)
                Triggers.UpdateBounds(*collider);
            else
                World->refreshBroadphaseProxy(&native);
        }
        if (collider->m_SweepSlot < 0)
            SolidLayers |= uint32_t{1} << collider->m_SyncedLayer;
    }
    for (Rigidbody* body : Members.Bodies())
    {
        const GameObject& object = body->GetGameObject();
        if (const int layer = LayerOf(object); layer != body->m_SyncedLayer)
        {
            body->m_SyncedLayer = layer;
            // Attached colliders take the layer of the body's object, whatever their own objects
            // say.
            for (Collider* collider : body->m_Colliders)
                collider->m_SyncedLayer = layer;
            World->refreshBroadphaseProxy(body->m_Body.get());
        }
        // A body without colliders has nothing to overlap, so its layer does not count as solid.
        if (!body->m_Colliders.empty())
            SolidLayers |= uint32_t{1} << body->m_SyncedLayer;
        Pose pose;
        if (BodyPoseMoved(*body, pose))
            PlaceMovedBody(*body, pose);
    }
    // Every member has been compared: what was listed is seen.
    ColliderMoves.Clear();
    BodyMoves.Clear();
    // With both counters recorded, the next sync can go by the logs alone and need not look for
    // solid layers again.
    SyncedLayerChanges = GameObject::LayerChanges();
    SyncedSolidChanges = Members.SolidChanges();
}

// Rebuilds only the mask, from synced layers and without reading a transform. That is enough when
// solid members came or went but no layer changed. Solids on layers 0 and 3 give 1 + 8 = 9.
void WorldCore::FindSolidLayers()
{
    SolidLayers = 0;
    for (const Collider* collider : Members.Standalone())
        if (collider->m_SweepSlot < 0)
            SolidLayers |= uint32_t{1} << collider->m_SyncedLayer;
    for (const Rigidbody* body : Members.Bodies())
        if (!body->m_Colliders.empty())
            SolidLayers |= uint32_t{1} << body->m_SyncedLayer;
    SyncedSolidChanges = Members.SolidChanges();
}

void WorldCore::SyncMoved()
{
    // No layer changed since the last full look: only members whose objects may have moved are
    // compared, and what Bullet files (a static box, a body placed) is done in member order, as a
    // look at every member would do it.
    if (Members.SolidChanges() != SyncedSolidChanges)
        FindSolidLayers();

    // Take unlists the watches, so each one must be compared below: SyncColliderPose reads the
    // world pose, which lets the next move list it again.
    ColliderMoves.Take(MovedScratch);
    MovedStatics.clear();
    for (TransformWatch* watch : MovedScratch)
    {
        auto& collider = *static_cast<Collider*>(watch->Owner());
        if (SyncColliderPose(collider))
            MovedStatics.push_back(&collider);
    }
    SortByMemberOrder(MovedStatics, Members.Standalone(), RankedScratch);
    for (Collider* collider : MovedStatics)
        World->updateSingleAabb(collider->m_Object.get());

    // Bodies are gathered first and placed after sorting, because the log holds them in the order
    // they moved.
    BodyMoves.Take(MovedScratch);
    PlacedBodies.clear();
    for (TransformWatch* watch : MovedScratch)
    {
        auto& body = *static_cast<Rigidbody*>(watch->Owner());
        Pose pose;
        if (BodyPoseMoved(body, pose))
        {
            // Placed below with this pose, which is what the transform holds until then.
            body.m_SyncedPosition = pose.Position;
            body.m_SyncedRotation = pose.Rotation;
            PlacedBodies.push_back(&body);
        }
    }
    SortByMemberOrder(PlacedBodies, Members.Bodies(), RankedScratch);
    // The synced fields carried each pose here, since PlacedBodies holds only pointers.
    for (Rigidbody* body : PlacedBodies)
        PlaceMovedBody(*body, {body->m_SyncedPosition, body->m_SyncedRotation});
}

void PhysicsWorld::Step(float i_DeltaSeconds)
{
    WorldCore& core = *m_Core;
    // Trigger callbacks run inside Deliver, when Stepping is already false, so a callback that
    // steps the world is caught by the second test.
    KS_ASSERT(!core.Stepping && !core.Triggers.IsDelivering(),
              "the world does not step from inside its own step");
    KS_ASSERT(std::isfinite(i_DeltaSeconds), "a step lasts a finite time");
    // A step of zero length does nothing at all: no sync, no write-back and no trigger events.
    if (i_DeltaSeconds <= 0.0f)
        return;
    SyncTransforms();
    core.Members.PurgeParkedPairs();
    for (Ragdoll* ragdoll : core.Ragdolls)
        ragdoll->BeforeStep(i_DeltaSeconds);
    for (Ragdoll* ragdoll : core.OneBodyRagdolls)
        ragdoll->RiseAsOneBody();

    // Comes after the ragdolls' turn, so a box that their placing left stale is also refreshed
    // before Bullet pairs by it.
    core.RefreshStaleBoxes();
    core.Stepping = true;
    // With 0 substeps Bullet takes one step of exactly this length and keeps no leftover time. The
    // fixed rate comes from the caller.
    core.World->stepSimulation(i_DeltaSeconds, 0, i_DeltaSeconds);
    // Overlaps are gathered at the poses Bullet has just reached. They are delivered only at the
    // end, when the transforms hold those poses and Stepping no longer bars changes made by
    // callbacks.
    core.Triggers.Collect(core.SolidLayers);
    core.Stepping = false;

    core.WriteBack();
    for (Ragdoll* ragdoll : core.Ragdolls)
        ragdoll->AfterStep();
    core.Triggers.Deliver();
}

// The flag mirrors the list, which is therefore searched only for a body that is on it. A body
// that goes away has to be taken off, because RefreshStaleBoxes dereferences each entry.
void WorldCore::ForgetStaleBox(Rigidbody& io_Body)
{
    if (io_Body.m_BoxStale)
    {
        std::erase(StaleBoxes, &io_Body);
        io_Body.m_BoxStale = false;
    }
}

// Updates the boxes marked stale and empties the list. It is const because the ray and overlap
// queries, const themselves, need current boxes too.
void WorldCore::RefreshStaleBoxes() const
{
    for (Rigidbody* body : StaleBoxes)
    {
        // Cleared for skipped bodies as well, since the whole list is emptied below.
        body->m_BoxStale = false;
        // Since it was marked, a body may have left this world, lost its proxy or been stowed, and
        // then there is no box to update here.
        if (body->m_World == &Face && body->m_Body->getBroadphaseHandle() && !World->IsStowed(*body->m_Body))
            World->updateSingleAabb(body->m_Body.get());
    }
    StaleBoxes.clear();
}

void WorldCore::WriteBack()
{
    for (Rigidbody* body : Members.Bodies())
    {
        // A kinematic body follows its transform instead of driving it, and a ragdoll's limbs are
        // left to the ragdoll.
        if (body->m_IsKinematic || body->m_Ragdoll)
            continue;
        // The step that puts a body to sleep still moved it.
        const bool active = body->m_Body->isActive();
        // A body active in steps 1 and 2 and asleep from step 3 is still written after step 3,
        // then skipped from step 4 on.
        if (!active && !body->m_WasActive)
            continue;
        body->m_WasActive = active;
        Pose pose;
        body->BodyPose(pose.Position, pose.Rotation);
        SetWorldPose(body->GetTransform(), pose);
        // Bullet's result counts as already seen, with the stamp read after the write. Otherwise
        // the next sync would take it for a move from outside and place the body again.
        body->m_SyncedPosition = pose.Position;
        body->m_SyncedRotation = pose.Rotation;
        body->m_SyncedStamp = body->GetTransform().WorldStamp();
    }
}

// ---- pair rules -----------------------------------------------------------------------------

Collider* WorldCore::ColliderOf(const btCollisionObject& i_Object, int i_ChildIndex)
{
    if (Collider* collider = StandaloneCollider(i_Object))
        return collider;
    const Rigidbody* body = BodyOf(i_Object);
    if (!body || body->m_Colliders.empty())
        return nullptr;
    // With one collider the index tells nothing, and an index out of range, such as -1, falls back
    // to the first collider.
    if (body->m_Colliders.size() == 1 || i_ChildIndex < 0 ||
        static_cast<size_t>(i_ChildIndex) >= body->m_Colliders.size())
        return body->m_Colliders[0];
    // This relies on child i of the body's compound shape being built from m_Colliders[i], so the
    // two orders must stay the same.
    return body->m_Colliders[static_cast<size_t>(i_ChildIndex)];
}

bool WorldCore::ShouldMeet(const btCollisionObject& i_A, const btCollisionObject& i_B) const
{
    const Side a = Describe(i_A);
    const Side b = Describe(i_B);
    if (!a.Dynamic && !b.Dynamic)
        return false; // nothing would happen between them
    return MayMeet(a, b);
}

bool WorldCore::ShapesTouch(const btCollisionObject& i_A, const btCollisionObject& i_B,
                            std::vector<int>* o_Children) const
{
    struct Callback : btCollisionWorld::ContactResultCallback
    {
        btScalar addSingleResult(btManifoldPoint& i_Point, const btCollisionObjectWrapper* i_Wrap0, int,
                                 int i_Index0, const btCollisionObjectWrapper*, int, int i_Index1) override
        {
            // Distance is negative where shapes penetrate, so exactly 0 still counts as touching.
            if (i_Point.getDistance() > 0.0f)
                return 0.0f; // near, not touching
            Touch = true;
            // Bullet may report the pair in either order, so B's side is found by its object. A
            // child with several contact points is listed once for each.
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
    World->contactPairTest(const_cast<btCollisionObject*>(&i_A), const_cast<btCollisionObject*>(&i_B),
                           callback);
    return callback.Touch;
}

// ---- queries --------------------------------------------------------------------------------

bool WorldCore::Queryable(const btCollisionObject& i_Object, uint32_t i_LayerMask,
                          eQueryTriggers i_Triggers) const
{
    // A standalone collider is tried first, then a body; an object that is neither is refused.
    int layer = 0;
    if (const Collider* collider = StandaloneCollider(i_Object))
    {
        if (collider->m_IsTrigger && i_Triggers == eQueryTriggers::Ignore)
            return false;
        layer = collider->m_SyncedLayer;
    }
    else if (const Rigidbody* body = BodyOf(i_Object))
    {
        if (body->m_World != &Face || body->m_Colliders.empty())
            return false; // parked bodies are not there
        layer = body->m_SyncedLayer;
    }
    else
    {
        return false;
    }
    // A mask of 5 (binary 101) admits layers 0 and 2 but not layer 1.
    return (i_LayerMask >> layer) & 1u;
}
// Casts in two passes that share one callback: Bullet's world first, then the triggers if they are
// asked for. The direction need not have unit length, and o_Hit is written only when something is
// hit.
bool PhysicsWorld::Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit,
                           uint32_t i_LayerMask, eQueryTriggers i_Triggers) const
{
    struct Callback : btCollisionWorld::ClosestRayResultCallback
    {
        Callback(const btVector3& i_From, const btVector3& i_To) : ClosestRayResultCallback(i_From, i_To) {}
        bool needsCollision(btBroadphaseProxy* i_Proxy) const override
        {
            return Core->Queryable(*static_cast<const btCollisionObject*>(i_Proxy->m_clientObject), Mask,
                                   Triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& i_Result, bool i_NormalInWorld) override
        {
            // A compound's child index arrives as the triangle index.
            Child = i_Result.m_localShapeInfo ? i_Result.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(i_Result, i_NormalInWorld);
        }
        const WorldCore* Core = nullptr;
        uint32_t Mask = k_AllLayers;
        eQueryTriggers Triggers = eQueryTriggers::Ignore;
        int Child = -1;
    };

    const float length = glm::length(i_Direction);
    // The comparisons are negated so that NaN is refused along with zero and negative values.
    if (!(length > 1e-6f) || !(i_MaxDistance > 0.0f))
        return false;
    // An infinite distance would make the end point infinite or NaN, so such a ray is cut at
    // 1,000,000 units.
    const float distance = std::isfinite(i_MaxDistance) ? i_MaxDistance : 1e6f;
    // From the origin, direction (0, 0, 4) and distance 10 end at (0, 0, 10).
    const Vector3 to = i_Origin + i_Direction / length * distance;
    Callback callback(ToBt(i_Origin), ToBt(to));
    callback.Core = m_Core.get();
    callback.Mask = i_LayerMask;
    callback.Triggers = i_Triggers;
    // rayTest finds its candidates by their broadphase boxes, so a body with a stale box could be
    // missed.
    m_Core->RefreshStaleBoxes();
    m_Core->World->rayTest(ToBt(i_Origin), ToBt(to), callback);
    if (i_Triggers == eQueryTriggers::Collide)
    {
        // Triggers live outside the simulation; the callback keeps whichever hit is nearest.
        const btTransform from(btQuaternion::getIdentity(), ToBt(i_Origin));
        const btTransform end(btQuaternion::getIdentity(), ToBt(to));
        for (const Collider* trigger : m_Core->Members.Standalone())
        {
            // Standalone members without a sweep slot are static colliders, which rayTest has
            // already covered.
            if (trigger->m_SweepSlot < 0 || !((i_LayerMask >> trigger->m_SyncedLayer) & 1u))
                continue;
            // btRayAabb reads this as the far limit, so 1 covers the whole ray.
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
    // The fraction runs from 0 to 1 along the ray: 0.25 of a distance of 10 is 2.5.
    o_Hit.Distance = callback.m_closestHitFraction * distance;
    o_Hit.HitCollider = WorldCore::ColliderOf(*callback.m_collisionObject, callback.Child);
    o_Hit.HitRigidbody = WorldCore::BodyOf(*callback.m_collisionObject);
    return true;
}

// Appends the colliders that touch i_Query and returns how many were added. The caller's earlier
// entries stay in place.
size_t WorldCore::QueryOverlaps(btCollisionObject& i_Query, std::vector<Collider*>& o_Colliders,
                                uint32_t i_LayerMask, eQueryTriggers i_Triggers) const
{
    struct Callback : btCollisionWorld::ContactResultCallback
    {
        bool needsCollision(btBroadphaseProxy* i_Proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(i_Proxy->m_clientObject);
            return object != Query && Core->Queryable(*object, Mask, Triggers);
        }
        btScalar addSingleResult(btManifoldPoint& i_Point, const btCollisionObjectWrapper* i_Wrap0, int,
                                 int i_Index0, const btCollisionObjectWrapper* i_Wrap1, int,
                                 int i_Index1) override
        {
            if (i_Point.getDistance() > 0.0f)
                return 0.0f; // near, not touching
            // The query may arrive as either of the two objects, so the other side and its child
            // index are picked together.
            const bool firstIsQuery = i_Wrap0->getCollisionObject() == Query;
            const btCollisionObjectWrapper* other = firstIsQuery ? i_Wrap1 : i_Wrap0;
            Collider* collider = ColliderOf(*other->getCollisionObject(), firstIsQuery ? i_Index1 : i_Index0);
            // Several contact points or children can name one collider, so this call's own entries
            // are searched. Entries from before Start are not, so a collider the caller already
            // had can be appended again.
            if (collider && std::find(Out->begin() + static_cast<std::ptrdiff_t>(Start), Out->end(),
                                      collider) == Out->end())
                Out->push_back(collider);
            return 0.0f;
        }
        const btCollisionObject* Query = nullptr;
        const WorldCore* Core = nullptr;
        uint32_t Mask = k_AllLayers;
        eQueryTriggers Triggers = eQueryTriggers::Ignore;
        std::vector<Collider*>* Out = nullptr;
        size_t Start = 0;
    };
    Callback callback;
    callback.Query = &i_Query;
    callback.Core = this;
    callback.Mask = i_LayerMask;
    callback.Triggers = i_Triggers;
    callback.Out = &o_Colliders;
    callback.Start = o_Colliders.size();
    RefreshStaleBoxes();
    World->contactTest(&i_Query, callback);
    if (i_Triggers == eQueryTriggers::Collide)
    {
        btVector3 min;
        btVector3 max;
        // The box comparison spares most exact tests when few triggers are near. The trigger's own
        // m_TriggerTest is not consulted: a query goes by shape.
        i_Query.getCollisionShape()->getAabb(i_Query.getWorldTransform(), min, max);
        // Each trigger is visited once and the first pass does not cover triggers, so no search
        // for duplicates is needed.
        for (Collider* trigger : Members.Standalone())
            if (trigger->m_SweepSlot >= 0 && ((i_LayerMask >> trigger->m_SyncedLayer) & 1u) &&
                TestAabbAgainstAabb2(min, max, ToBt(trigger->m_BoundsMin), ToBt(trigger->m_BoundsMax)) &&
                ShapesTouch(i_Query, *trigger->m_Object))
                o_Colliders.push_back(trigger);
    }
    // With 2 entries at the start and 5 now, the result is 3.
    return o_Colliders.size() - callback.Start;
}

size_t PhysicsWorld::OverlapSphere(Vector3 i_Center, float i_Radius, std::vector<Collider*>& o_Colliders,
                                   uint32_t i_LayerMask, eQueryTriggers i_Triggers) const
{
    KS_ASSERT(std::isfinite(i_Radius) && i_Radius >= 0.0f, "a sphere's radius is a finite length");
    // A radius of 0 becomes a tiny sphere, which makes the query a point test in practice.
    btSphereShape shape(std::max(i_Radius, 1e-4f));
    // The query object is never added to the world, so it and its shape can live on the stack for
    // this call.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(i_Center)));
    return m_Core->QueryOverlaps(query, o_Colliders, i_LayerMask, i_Triggers);
}

size_t PhysicsWorld::OverlapBox(Vector3 i_Center, Vector3 i_HalfExtents, Quaternion i_Rotation,
                                std::vector<Collider*>& o_Colliders, uint32_t i_LayerMask,
                                eQueryTriggers i_Triggers) const
{
    // Signs are dropped and a zero side is widened: (-1, 0, 2) becomes (1, 0.0001, 2).
    const Vector3 half = glm::max(glm::abs(i_HalfExtents), Vector3(1e-4f));
    btBoxShape shape(ToBt(half));
    // The same margin rule as in BoxCollider::BuildShape: a smallest half extent of 0.1 allows at
    // most 0.025.
    shape.setMargin(std::min(shape.getMargin(), 0.25f * std::min({half.x, half.y, half.z})));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(MakeTransform(i_Center, i_Rotation));
    return m_Core->QueryOverlaps(query, o_Colliders, i_LayerMask, i_Triggers);
}
} // namespace Engine
