#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <array>
#include <cstdint>

namespace Engine
{
class Canvas;

// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect
{
    Vector2 Min{0.0f};
    Vector2 Size{0.0f};

    Vector2 Max() const { return Min + Size; }
    Vector2 Center() const { return Min + Size * 0.5f; }
    bool Contains(Vector2 i_Point) const
    {
        return i_Point.x >= Min.x && i_Point.y >= Min.y && i_Point.x <= Min.x + Size.x &&
               i_Point.y <= Min.y + Size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// The layout of an interface element inside its parent's rectangle, in canvas units (the canvas
// scaler turns them into pixels), x right and y up like the pointer.
//
// The anchors are fractions of the parent's rectangle: equal anchors pin the element to a point
// and SizeDelta is its size; spread anchors stretch it and SizeDelta is added to the spread.
// AnchoredPosition moves the pivot away from the anchor reference point. The object's Transform
// contributes its local scale and its rotation about z, applied around the pivot.
//
// A RectTransform whose parent has none sits in its canvas's full rectangle.
class RectTransform : public Component
{
public:
    Vector2 AnchorMin{0.5f};
    Vector2 AnchorMax{0.5f};
    Vector2 Pivot{0.5f};
    Vector2 AnchoredPosition{0.0f};
    Vector2 SizeDelta{100.0f};

    void SetAnchors(Vector2 i_Min, Vector2 i_Max)
    {
        AnchorMin = i_Min;
        AnchorMax = i_Max;
    }
    // Fills the parent's rectangle, inset by nothing.
    void Stretch()
    {
        AnchorMin = Vector2(0.0f);
        AnchorMax = Vector2(1.0f);
        AnchoredPosition = Vector2(0.0f);
        SizeDelta = Vector2(0.0f);
    }

    // The rectangle in the element's own space (the pivot at the origin), given the parent's size.
    UiRect LocalRect(Vector2 i_ParentSize) const;
    // Where the pivot sits in the parent's own space, given the parent's own rectangle.
    Vector2 PivotInParent(const UiRect& i_ParentRect) const;

    // Computed through the parents on each call (the interface passes cache their own results):
    // the rectangle in own space, the matrix from own space to canvas space (origin at the
    // canvas's lower-left corner), and the four corners in canvas space (lower-left, upper-left,
    // upper-right, lower-right).
    UiRect Rect() const;
    glm::mat3 LocalToCanvasMatrix() const;
    std::array<Vector2, 4> CanvasCorners() const;
    // The pivot's point in canvas units.
    Vector2 CanvasPosition() const;
    // The pivot's point in screen pixels (origin at the lower left, y up, as the pointer).
    Vector2 ScreenPosition() const;
    // A screen point (pointer pixels) in the element's own space; false when the element's
    // matrix cannot be inverted (a zero scale).
    bool ScreenToLocal(Vector2 i_ScreenPoint, Vector2& o_Local) const;
    bool ContainsScreenPoint(Vector2 i_ScreenPoint) const;

    // The canvas this element draws on: the nearest Canvas among the object and its ancestors.
    Canvas* GetCanvas() const;

    // Written by the layout pass of the interface each time it visits the element.
    struct Cached
    {
        glm::mat3 LocalToCanvas{1.0f};
        UiRect Rect;
        std::uint64_t Pass = 0; // the layout pass that wrote it, 0 when never laid out
    };
    const Cached& LastLayout() const { return m_Cached; }

private:
    friend class UiLayout;
    Cached m_Cached;
};
} // namespace Engine
