/*
 * Computes an element's own rectangle and its matrix to canvas space from its parent's, and stores
 * such results on the element. Parents have to be laid out first, since their matrix and rectangle
 * are inputs.
 */
#include "engine/ui/UiLayout.h"

namespace Engine
{
void UiLayout::LayOut(const RectTransform& i_Rect, const glm::mat3& i_ParentMatrix,
                      const UiRect& i_ParentRect, glm::mat3& o_Matrix, UiRect& o_Rect)
{
    o_Rect = i_Rect.LocalRect(i_ParentRect.Size);
    const Vector2 pivot = i_Rect.PivotInParent(i_ParentRect);
    const Transform& transform = i_Rect.GetGameObject().GetTransform();
    // The rotation seen from the front: a turn about z, or the flattened image of any other.
    const glm::mat3 rotation = glm::mat3_cast(transform.LocalRotation());
    const Vector3 scale = transform.LocalScale();
    glm::mat3 local(1.0f);
    // Dropping z flattens the turned axis: 60 degrees about y leaves x as (0.5, 0), halving the
    // width.
    local[0] = Vector3(Vector2(rotation[0]) * scale.x, 0.0f);
    local[1] = Vector3(Vector2(rotation[1]) * scale.y, 0.0f);
    // The origin of own space lands on the pivot, so rotation and scale act around it.
    local[2] = Vector3(pivot, 1.0f);
    o_Matrix = i_ParentMatrix * local;
}

void UiLayout::Store(RectTransform& i_Rect, const glm::mat3& i_Matrix, const UiRect& i_OwnRect,
                     std::uint64_t i_Pass)
{
    i_Rect.m_Cached.LocalToCanvas = i_Matrix;
    i_Rect.m_Cached.Rect = i_OwnRect;
    i_Rect.m_Cached.Pass = i_Pass;
}
} // namespace Engine
