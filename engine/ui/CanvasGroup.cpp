/*
 * Combines group settings along a hierarchy: alphas multiply and flags are ANDed. Apply folds one
 * group onto its parents' result; EffectOn walks upward from an object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine
{
CanvasGroup::Effect CanvasGroup::Apply(const Effect& i_Parents) const
{
    if (IgnoreParentGroups)
        return Effect{Alpha, Interactable, BlocksRaycasts};
    return Effect{i_Parents.Alpha * Alpha, i_Parents.Interactable && Interactable,
                  i_Parents.BlocksRaycasts && BlocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& i_Object)
{
    Effect effect;
    for (const GameObject* object = &i_Object; object; object = object->Parent())
    {
        const CanvasGroup* group = object->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its IgnoreParentGroups does not end the walk.
        if (!group || !group->IsEnabled())
            continue;
        effect.Alpha *= group->Alpha;
        effect.Interactable = effect.Interactable && group->Interactable;
        effect.BlocksRaycasts = effect.BlocksRaycasts && group->BlocksRaycasts;
        // Checked after merging, so this group still counts.
        if (group->IgnoreParentGroups)
            break;
    }
    return effect;
}
} // namespace Engine
