#pragma once

// Internal to engine/physics: the physics world behind its public face (PhysicsWorld). Bullet's
// world and its parts, the pair rules every part asks, and the two systems that keep the world's
// members (BodyMembership) and its triggers (TriggerSystem). The face, the step and the queries
// are in PhysicsWorld.cpp.

#include "engine/core/Assert.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TransformWatch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyMembership.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/TriggerSystem.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDbvtBroadphase;
class btEmptyShape;

namespace Engine
{
class PhysicsWorld;
class Ragdoll;
class SimulationWorld;

// Every object sits in one broadphase group; who meets whom is the pair filter's call. A body
// with no collider gets group and mask 0 and meets nothing.
inline constexpr int k_BroadphaseGroup = 1;
inline constexpr int k_AllBroadphaseGroups = -1;

// An object's physics layer. Layers index the world's masks, so one out of range is never let
// through.
inline int LayerOf(const GameObject& i_Object)
{
    const int layer = i_Object.Layer();
    KS_CHECK(layer >= 0 && layer < k_LayerCount, "physics layers are 0..31");
    return layer;
}

class WorldCore
{
public:
    explicit WorldCore(PhysicsWorld& i_Face);
    // Everything still in the world is let go; the components stay, out of any world.
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    // What the pair rules look at on each side.
    struct Side
    {
        const GameObject* Object;
        const Rigidbody* Owner;
        int IgnoreGroup;
        int Layer;
        bool Dynamic;
    };
    static Side Describe(const Collider& i_Collider);
    static Side Describe(const btCollisionObject& i_Object);
    // Layers already checked (synced ones).
    bool LayersMeet(int i_LayerA, int i_LayerB) const
    {
        return (LayerMasks[static_cast<size_t>(i_LayerA)] >> i_LayerB) & 1u;
    }
    // Colliders of one object, of one body and what hangs below it, or of one ragdoll never meet.
    bool MayMeet(const Side& i_A, const Side& i_B) const;
    // The broadphase's question: a pair where neither side is dynamic has nothing to do.
    bool ShouldMeet(const btCollisionObject& i_A, const btCollisionObject& i_B) const;
    // Penetrating contact between two shapes; with o_Children, the children of i_B that touch.
    bool ShapesTouch(const btCollisionObject& i_A, const btCollisionObject& i_B,
                     std::vector<int>* o_Children = nullptr) const;
    // Whether a query with this mask sees the object (parked bodies are never seen).
    bool Queryable(const btCollisionObject& i_Object, uint32_t i_LayerMask, eQueryTriggers i_Triggers) const;
    // Colliders overlapping a query object's shape, appended to o_Colliders (each once).
    size_t QueryOverlaps(btCollisionObject& i_Query, std::vector<Collider*>& o_Colliders,
                         uint32_t i_LayerMask, eQueryTriggers i_Triggers) const;

    // What a Bullet object stands for: a static collider or trigger, or a body (and which of its
    // colliders a compound child is).
    static Collider* StandaloneCollider(const btCollisionObject& i_Object);
    static Rigidbody* BodyOf(const btCollisionObject& i_Object);
    static Collider* ColliderOf(const btCollisionObject& i_Object, int i_ChildIndex);

    // Articulated dolls are driven around each step, dolls falling as one body raised before it.
    void RegisterRagdoll(Ragdoll& i_Ragdoll) { Enlist(Ragdolls, i_Ragdoll); }
    void UnregisterRagdoll(Ragdoll& i_Ragdoll) { Delist(Ragdolls, i_Ragdoll); }
    void RegisterOneBodyRagdoll(Ragdoll& i_Ragdoll) { Enlist(OneBodyRagdolls, i_Ragdoll); }
    void UnregisterOneBodyRagdoll(Ragdoll& i_Ragdoll) { Delist(OneBodyRagdolls, i_Ragdoll); }

    // Dynamic bodies that moved write their pose to their Transforms, parents before children.
    void WriteBack();

    // A body placed outside the step gets its broadphase box refreshed once, before the next step
    // or query looks at the boxes.
    void MarkBoxStale(Rigidbody& io_Body)
    {
        if (!io_Body.m_BoxStale)
        {
            io_Body.m_BoxStale = true;
            StaleBoxes.push_back(&io_Body);
        }
    }
    void ForgetStaleBox(Rigidbody& io_Body);
    void RefreshStaleBoxes() const;

    // Step 1 of the step, for every member (after a layer changed: pose and layer in member
    // order, as the layers meet in the broadphase) or for those whose objects may have moved.
    void SyncEverything();
    void SyncMoved();
    void FindSolidLayers();
    // Whether a static collider moved (its box is then the caller's to refresh); a moved
    // trigger's box is refreshed here.
    bool SyncColliderPose(Collider& io_Collider);
    static bool BodyPoseMoved(Rigidbody& io_Body, PhysicsMath::Pose& o_Pose);
    static void PlaceMovedBody(Rigidbody& io_Body, const PhysicsMath::Pose& i_Pose);

    PhysicsWorld& Face; // what the components hold and compare against

    Vector3 Gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, k_LayerCount> LayerMasks;

    // Declared so the pair filter outlives the broadphase's pair cache, and the world goes first.
    struct PairFilter;
    std::unique_ptr<btCollisionConfiguration> Configuration;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<PairFilter> Filter;
    std::unique_ptr<btDbvtBroadphase> Broadphase;
    std::unique_ptr<btConstraintSolver> Solver;
    std::unique_ptr<SimulationWorld> World;
    std::unique_ptr<btEmptyShape> EmptyShape;

    // Declared before the members that start watches in them.
    TransformChangeLog ColliderMoves; // standalone colliders whose object may have moved
    TransformChangeLog BodyMoves;     // bodies whose object may have moved
    std::vector<TransformWatch*> MovedScratch;
    std::vector<Collider*> MovedStatics;
    std::vector<Rigidbody*> PlacedBodies;
    std::vector<std::pair<std::ptrdiff_t, void*>> RankedScratch; // SyncMoved's sort by member order
    mutable std::vector<Rigidbody*> StaleBoxes; // in the order they were placed
    uint64_t SyncedLayerChanges = UINT64_MAX; // GameObject::LayerChanges() at the last full sync
    uint64_t SyncedSolidChanges = UINT64_MAX; // Members.SolidChanges() when SolidLayers was found

    TriggerSystem Triggers;
    BodyMembership Members;

    int RagdollBudget = -1;
    std::vector<Ragdoll*> Ragdolls;        // articulated ragdolls, driven around each step
    std::vector<Ragdoll*> OneBodyRagdolls; // falling as one body, raised before each step
    uint32_t SolidLayers = 0;              // layers of the solid colliders and bodies, found each step
    bool Stepping = false;
    ScopedSubscription StepSubscription;

private:
    void Enlist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll);
    void Delist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll);
};

// Asked for every candidate pair of the broadphase and of the triggers, hence here, inline.

inline Collider* WorldCore::StandaloneCollider(const btCollisionObject& i_Object)
{
    return i_Object.getUserIndex() == PhysicsMath::k_ColliderTag
               ? static_cast<Collider*>(i_Object.getUserPointer())
               : nullptr;
}

inline Rigidbody* WorldCore::BodyOf(const btCollisionObject& i_Object)
{
    return i_Object.getUserIndex() == PhysicsMath::k_BodyTag
               ? static_cast<Rigidbody*>(i_Object.getUserPointer())
               : nullptr;
}

inline WorldCore::Side WorldCore::Describe(const Collider& i_Collider)
{
    return {&i_Collider.GetGameObject(), i_Collider.m_Owner, 0, i_Collider.m_SyncedLayer, false};
}

inline WorldCore::Side WorldCore::Describe(const btCollisionObject& i_Object)
{
    if (const Collider* collider = StandaloneCollider(i_Object))
        return Describe(*collider);
    const Rigidbody* body = BodyOf(i_Object);
    KS_ASSERT(body, "every Bullet object of the world stands for a collider or a body");
    return {&body->GetGameObject(), body, body->m_IgnoreGroup, body->m_SyncedLayer, !body->m_IsKinematic};
}

inline bool WorldCore::MayMeet(const Side& i_A, const Side& i_B) const
{
    if (i_A.Object == i_B.Object || (i_A.Owner && i_A.Owner == i_B.Owner))
        return false;
    if (i_A.IgnoreGroup != 0 && i_A.IgnoreGroup == i_B.IgnoreGroup)
        return false;
    return LayersMeet(i_A.Layer, i_B.Layer);
}
} // namespace Engine
