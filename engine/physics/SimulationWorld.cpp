/*
 * Takes a body out of Bullet's object lists and puts it back, leaving its broadphase proxy alone.
 */
#include "engine/physics/SimulationWorld.h"

#include <cassert>

namespace Engine
{
void SimulationWorld::Stow(btRigidBody& i_Body)
{
    const int index = i_Body.getWorldArrayIndex();
    assert(index >= 0 && index < m_collisionObjects.size() && m_collisionObjects[index] == &i_Body);
    const int last = m_collisionObjects.size() - 1;
    m_collisionObjects.swap(index, last);
    m_collisionObjects[index]->setWorldArrayIndex(index);
    m_collisionObjects.pop_back();
    // Comes after the index write above, which hits this same body when it was last.
    i_Body.setWorldArrayIndex(-1);
    m_nonStaticRigidBodies.remove(&i_Body);
}

void SimulationWorld::Unstow(btRigidBody& i_Body)
{
    assert(IsStowed(i_Body));
    i_Body.setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(&i_Body);
    // The flags decide here, so Resume restores a dynamic body's flags before calling this.
    if (!i_Body.isStaticObject())
        m_nonStaticRigidBodies.push_back(&i_Body);
}
} // namespace Engine
