/*
 * Switches off the layer pairs that must not meet, sets the ragdoll budget and sleep delay, and
 * offers a helper that moves a whole object tree to one layer.
 */
#include "game/scene/templates/PhysicsLayers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace StillStanding
{
void ConfigurePhysics(Engine::PhysicsWorld& io_World)
{
    // Pairs are only switched off here; those meant to meet must already be on.
    for (int layer = 0; layer < Engine::k_LayerCount; ++layer)
    {
        if (layer != k_KickLayer && layer != k_KickDetectorLayer)
            io_World.SetLayerCollision(k_KickLayer, layer, false);
        if (layer != k_KickLayer)
            io_World.SetLayerCollision(k_KickDetectorLayer, layer, false);
        if (layer != k_CharacterLayer && layer != k_LimbLayer)
            io_World.SetLayerCollision(k_WaterLayer, layer, false);
    }
    io_World.SetLayerCollision(k_LimbLayer, k_LimbLayer, false);
    io_World.SetArticulatedRagdollBudget(k_ArticulatedRagdollBudget);
    io_World.SetSleepDelay(k_SleepDelay);
}

void SetLayerRecursively(Engine::GameObject& i_Object, int i_Layer)
{
    i_Object.SetLayer(i_Layer);
    // Reaches the children present now; any added later keep their own layer.
    for (Engine::GameObject* child : i_Object.Children())
        SetLayerRecursively(*child, i_Layer);
}
} // namespace StillStanding
