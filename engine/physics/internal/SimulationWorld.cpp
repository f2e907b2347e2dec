/*
 * Takes a body out of the lists Bullet's step walks and puts it back, using its world array index
 * both as its slot and, at -1, as the stowed mark.
 */
#include "engine/physics/internal/SimulationWorld.h"

#include "engine/core/Assert.h"

namespace Engine
{
void SimulationWorld::Stow(btRigidBody& i_Body)
{
    const int index = i_Body.getWorldArrayIndex();
    KS_CHECK(index >= 0 && index < m_collisionObjects.size() && m_collisionObjects[index] == &i_Body,
             "only a body in the step's lists is stowed: its index names its own slot");
    const int last = m_collisionObjects.size() - 1;
    m_collisionObjects.swap(index, last);
    m_collisionObjects[index]->setWorldArrayIndex(index);
    m_collisionObjects.pop_back();
    // Comes after the re-indexing, which gives a valid index back to the body when it was itself
    // the last object.
    i_Body.setWorldArrayIndex(-1);
    m_nonStaticRigidBodies.remove(&i_Body);
}

void SimulationWorld::Unstow(btRigidBody& i_Body)
{
    KS_CHECK(IsStowed(i_Body), "a body is unstowed once: twice in the lists, it would outlive its removal");
    i_Body.setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(&i_Body);
    if (!i_Body.isStaticObject())
        m_nonStaticRigidBodies.push_back(&i_Body);
}
} // namespace Engine
