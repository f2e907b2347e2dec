#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace Engine
{
// Bullet's world, with a way to set a body aside without giving up its broadphase proxy.
//
// A stowed body is out of the lists the step walks (every collision object is visited several
// times a step, asleep or not), while its proxy, shape and arrays stay, so taking it back costs no
// allocation. Only a body that meets nothing (no pairs, no constraints) may be stowed.
class SimulationWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void Stow(btRigidBody& i_Body);
    // Back into the lists; a body that is not static by then is also stepped again.
    void Unstow(btRigidBody& i_Body);
    bool IsStowed(const btRigidBody& i_Body) const { return i_Body.getWorldArrayIndex() < 0; }
};
} // namespace Engine
