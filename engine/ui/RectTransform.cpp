/*
 * Places an element inside its parent's rectangle and converts between its own space, canvas units
 * and screen pixels. Resolve climbs to the nearest canvas, then lays out each level on the way
 * back down, so its callers see the current fields at a cost that grows with depth. The canvas
 * scale factor is applied only in the screen conversions.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace Engine
{
namespace
{
// The matrix and rectangle of an object's own space, composed from its canvas down. An object
// without a RectTransform shares its parent's; one outside any canvas lays out in screen pixels.
void Resolve(const GameObject& i_Object, glm::mat3& o_Matrix, UiRect& o_Rect)
{
    // A canvas ends the climb, even when the same object also has a RectTransform; its space
    // starts at its lower-left corner.
    if (const Canvas* canvas = i_Object.GetComponent<Canvas>())
    {
        o_Matrix = glm::mat3(1.0f);
        o_Rect = UiRect{Vector2(0.0f), canvas->Size()};
        return;
    }
    glm::mat3 parentMatrix(1.0f);
    UiRect parentRect{Vector2(0.0f), Vector2(0.0f)};
    if (const GameObject* parent = i_Object.Parent())
        Resolve(*parent, parentMatrix, parentRect);
    if (const RectTransform* own = i_Object.GetComponent<RectTransform>())
        UiLayout::LayOut(*own, parentMatrix, parentRect, o_Matrix, o_Rect);
    else
    {
        o_Matrix = parentMatrix;
        o_Rect = parentRect;
    }
}

Vector2 Apply(const glm::mat3& i_Matrix, Vector2 i_Point)
{
    return Vector2(i_Matrix * Vector3(i_Point, 1.0f));
}
} // namespace

UiRect RectTransform::LocalRect(Vector2 i_ParentSize) const
{
    // With anchors 0 and 1, a parent 200 wide and a SizeDelta of -20, the width is 180, and a
    // pivot of 0.5 puts Min at -90.
    const Vector2 size = (AnchorMax - AnchorMin) * i_ParentSize + SizeDelta;
    return UiRect{-Pivot * size, size};
}

Vector2 RectTransform::PivotInParent(const UiRect& i_ParentRect) const
{
    const Vector2 anchorMin = i_ParentRect.Min + AnchorMin * i_ParentRect.Size;
    const Vector2 anchorMax = i_ParentRect.Min + AnchorMax * i_ParentRect.Size;
    // The pivot also picks the reference point between the anchors: anchors at -100 and 100 with
    // pivot 0.5 give 0, to which AnchoredPosition is added.
    return anchorMin + (anchorMax - anchorMin) * Pivot + AnchoredPosition;
}

UiRect RectTransform::Rect() const
{
    glm::mat3 matrix;
    UiRect rect;
    Resolve(GetGameObject(), matrix, rect);
    return rect;
}

glm::mat3 RectTransform::LocalToCanvasMatrix() const
{
    glm::mat3 matrix;
    UiRect rect;
    Resolve(GetGameObject(), matrix, rect);
    return matrix;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const
{
    glm::mat3 matrix;
    UiRect rect;
    Resolve(GetGameObject(), matrix, rect);
    const Vector2 lo = rect.Min;
    const Vector2 hi = rect.Max();
    return {Apply(matrix, lo), Apply(matrix, {lo.x, hi.y}), Apply(matrix, hi), Apply(matrix, {hi.x, lo.y})};
}

Vector2 RectTransform::CanvasPosition() const
{
    return Apply(LocalToCanvasMatrix(), Vector2(0.0f));
}

Vector2 RectTransform::ScreenPosition() const
{
    const Canvas* canvas = GetCanvas();
    return CanvasPosition() * (canvas ? canvas->ScaleFactor() : 1.0f);
}

bool RectTransform::ScreenToLocal(Vector2 i_ScreenPoint, Vector2& o_Local) const
{
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::mat3 matrix = LocalToCanvasMatrix();
    if (std::abs(glm::determinant(matrix)) < 1e-12f)
        return false;
    // Pixels become canvas units before the inverse: 300 pixels at scale 1.5 are 200 units.
    o_Local = Apply(glm::inverse(matrix), i_ScreenPoint / scale);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 i_ScreenPoint) const
{
    Vector2 local;
    // The order matters, since local is not set when ScreenToLocal fails.
    return ScreenToLocal(i_ScreenPoint, local) && Rect().Contains(local);
}

Canvas* RectTransform::GetCanvas() const
{
    for (const GameObject* object = &GetGameObject(); object; object = object->Parent())
        if (Canvas* canvas = object->GetComponent<Canvas>())
            return canvas;
    return nullptr;
}
} // namespace Engine
