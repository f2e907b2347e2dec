#include "engine/render/RenderRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace Engine
{
RenderRegistry& RenderRegistry::Default()
{
    // Never destroyed: components of a scene that outlives static destruction still leave it.
    static RenderRegistry* const s_Registry = new RenderRegistry();
    return *s_Registry;
}

bool IsDrawnBy(SceneManager& i_Scenes, const Component& i_Component)
{
    const Scene* scene = &i_Component.GetGameObject().GetScene();
    return scene == &i_Scenes.ActiveScene() || scene == &i_Scenes.PersistentScene();
}
} // namespace Engine
