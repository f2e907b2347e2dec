/*
 * Turns a displacement on the canvas into the parent's own axes and adds it to the current
 * anchored position, so anchors and pivot never enter the sum.
 */
#include "game/economy/collectables/UiPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace KestruneSDKSlim::Collectable
{
Engine::Vector2 AnchoredPositionAt(const Engine::RectTransform& i_Rect, Engine::Vector2 i_CanvasPoint)
{
    const Engine::Vector2 offset = i_CanvasPoint - i_Rect.CanvasPosition();
    // Only the linear part matters for a displacement: under a parent scaled by 2, a canvas offset
    // of 100 becomes 50. A parent without a RectTransform counts as unscaled and unrotated.
    glm::mat2 parentLinear(1.0f);
    if (const Engine::Transform* parent = i_Rect.GetGameObject().GetTransform().Parent())
        if (const auto* parentRect = parent->GetGameObject().GetComponent<Engine::RectTransform>())
            parentLinear = glm::mat2(parentRect->LocalToCanvasMatrix());
    const float determinant = glm::determinant(parentLinear);
    // A parent squashed to zero scale has no inverse, so the position stays as it is.
    if (determinant == 0.0f)
        return i_Rect.AnchoredPosition;
    return i_Rect.AnchoredPosition + glm::inverse(parentLinear) * offset;
}
} // namespace KestruneSDKSlim::Collectable
