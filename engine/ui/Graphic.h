#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{
class UiBatcher;

// What a graphic needs to turn its rectangle into window pixels this frame.
struct UiDrawContext
{
    glm::mat3 LocalToWindow{1.0f}; // own space (canvas units) to window pixels, y down
    UiRect Rect;                   // own rectangle in own space
    float Alpha = 1.0f;            // the canvas groups' combined alpha
    float PixelsPerUnit = 1.0f;    // the canvas scale factor
    Vector2 LocalScale{1.0f};      // accumulated local scale of the element and its parents
};

// An element that draws on a canvas, in its RectTransform's rectangle. Tint is the authored
// colour (what code and tweens set); the selectable that targets the graphic multiplies in its
// own state colour separately, so the two never overwrite each other. Desaturate (0..1) greys
// the drawn colour, for disabled looks.
class Graphic : public Component
{
public:
    Color Tint = Color::White();
    // Hit by the pointer; a graphic that is not lets the pointer through.
    bool RaycastTarget = true;
    float Desaturate = 0.0f;

    float Alpha() const { return Tint.a; }
    void SetAlpha(float i_Alpha) { Tint.a = i_Alpha; }

    // The colour of the selectable's state transition, white when none.
    Color StateTint() const { return m_StateTint; }
    void SetStateTint(Color i_Tint) { m_StateTint = i_Tint; }

    // Tint x state tint x group alpha, greyed by Desaturate: what each vertex carries.
    Color DrawColor(float i_GroupAlpha) const;

    // The element's layout; an object without one fills its parent's rectangle.
    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }

    // Appends the graphic's geometry. Called by the interface renderer, once per frame per
    // visible graphic, in draw order.
    virtual void PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context) = 0;
    // Whether a point in own space hits the graphic (its rectangle, by default).
    virtual bool HitTest(Vector2 i_Local, const UiRect& i_Rect) const { return i_Rect.Contains(i_Local); }

private:
    Color m_StateTint = Color::White();
};
} // namespace Engine
