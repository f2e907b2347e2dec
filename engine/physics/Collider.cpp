/*
 * Passes a collider's changes on to the membership bookkeeping of the world that holds it. A
 * collider may be in a world, wait with a parked body, or be a switched-off trigger whose shape a
 * world keeps. The destructor and ShapeChanged test these in that order and act on the first that
 * holds.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldCore.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace Engine
{
namespace
{
// Creation order names a collider in trigger pairs, so events come out in the same order on
// every run.
uint64_t g_NextSerial = 1;
} // namespace

Collider::Collider(Vector3 i_Center) : m_Center(i_Center), m_Serial(g_NextSerial++) {}

Collider::~Collider()
{
    if (m_World)
        m_World->Core().Members.Forget(*this);
    else if (m_ParkedBody)
        m_ParkedBody->m_ParkedIn->Core().Members.Evict(*m_ParkedBody);
    else if (m_ParkedTriggerIn)
        m_ParkedTriggerIn->Core().Members.DropParkedTrigger(*this);
}

void Collider::SetCenter(Vector3 i_Center)
{
    m_Center = i_Center;
    ShapeChanged();
}

void Collider::SetTrigger(bool i_IsTrigger)
{
    if (m_IsTrigger == i_IsTrigger)
        return;
    m_IsTrigger = i_IsTrigger;
    ShapeChanged();
}

void Collider::OnEnable()
{
    // Without a world nothing happens here; the PhysicsWorld constructor places colliders that are
    // already enabled.
    if (PhysicsWorld* world = PhysicsWorld::Find(GetSceneManager()))
        world->Core().Members.Place(*this);
}

void Collider::OnDisable()
{
    // The same call as on enabling: Place gets no hint and has to go by the collider's state.
    if (m_World)
        m_World->Core().Members.Place(*this);
}

void Collider::ShapeChanged()
{
    if (m_World)
        m_World->Core().Members.ShapeChanged(*this);
    else if (m_ParkedBody)
        m_ParkedBody->m_ParkedIn->Core().Members.Evict(*m_ParkedBody); // the kept shape is out of date
    else if (m_ParkedTriggerIn)
        m_ParkedTriggerIn->Core().Members.DropParkedTrigger(*this);
}
} // namespace Engine
