/*
 * Measures where interface graphics land on screen, in window pixels, so tests can check overlap
 * and fit. Visit walks the active objects and hands each visible graphic's boxes to a callback;
 * ForEachShownGraphic merges them into one box per graphic, ShownBox merges those again, and
 * ShownParts keeps them separate. Both entry points check that the root is active in the
 * hierarchy, because Visit looks only at each object's own active flag.
 */
#include "InterfaceBoxes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <sstream>
#include <vector>

void ScreenBox::Add(Engine::Vector2 i_Point)
{
    Lo = glm::min(Lo, i_Point);
    Hi = glm::max(Hi, i_Point);
}

void ScreenBox::Add(const ScreenBox& i_Box)
{
    if (!i_Box.IsEmpty())
    {
        Add(i_Box.Lo);
        Add(i_Box.Hi);
    }
}

// The comparisons are strict, so boxes that only share an edge do not overlap: (0, 0)-(10, 10) and
// (10, 0)-(20, 10) fail on 10 < 10.
bool ScreenBox::Overlaps(const ScreenBox& i_Other) const
{
    return !IsEmpty() && !i_Other.IsEmpty() && Lo.x < i_Other.Hi.x && i_Other.Lo.x < Hi.x &&
           Lo.y < i_Other.Hi.y && i_Other.Lo.y < Hi.y;
}

// Slack widens the window on all sides: with 1, a right edge at 1081 still fits a width of 1080.
// An empty box is not within anything.
bool ScreenBox::IsWithin(Engine::Vector2 i_WindowSize, float i_Slack) const
{
    return !IsEmpty() && Lo.x >= -i_Slack && Lo.y >= -i_Slack && Hi.x <= i_WindowSize.x + i_Slack &&
           Hi.y <= i_WindowSize.y + i_Slack;
}

std::string ScreenBox::ToString() const
{
    if (IsEmpty())
        return "(nothing)";
    std::ostringstream out;
    out << "(" << Lo.x << ", " << Lo.y << ")-(" << Hi.x << ", " << Hi.y << ")";
    return out.str();
}

namespace
{
// An object without a rect transform lays out in its parent's.
const Engine::RectTransform* LayoutOf(const Engine::GameObject& i_Object)
{
    for (const Engine::GameObject* object = &i_Object; object; object = object->Parent())
        if (const auto* rect = object->GetComponent<Engine::RectTransform>())
            return rect;
    return nullptr;
}

// A graphic's box in window pixels, or its text's letters, one box per line.
std::vector<ScreenBox> GraphicBoxes(const Engine::Graphic& i_Graphic, const Engine::RectTransform& i_Rect)
{
    const Engine::Canvas* canvas = i_Rect.GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::mat3 toCanvas = i_Rect.LocalToCanvasMatrix();
    const Engine::UiRect own = i_Rect.Rect();
    const auto box = [&](const Engine::UiRect& i_Local)
    {
        ScreenBox pixels;
        const Engine::Vector2 lo = i_Local.Min;
        const Engine::Vector2 hi = i_Local.Max();
        // All four corners are transformed, since under a rotation any of them can be the
        // outermost. The third component of 1 lets the matrix apply its translation.
        for (const Engine::Vector2 corner :
             {lo, Engine::Vector2(lo.x, hi.y), hi, Engine::Vector2(hi.x, lo.y)})
            pixels.Add(Engine::Vector2(toCanvas * Engine::Vector3(corner, 1.0f)) * scale);
        return pixels;
    };
    const auto* text = dynamic_cast<const Engine::Text*>(&i_Graphic);
    if (!text)
        return {box(own)};
    std::vector<ScreenBox> lines;
    // Laying out is what drawing does first; it changes nothing the draw would not.
    for (const Engine::Text::PlacedGlyph& glyph : const_cast<Engine::Text*>(text)->Layout(own, scale))
    {
        // Glyphs carry their line number, so the list grows to fit it, and a skipped line gets an
        // empty box.
        if (glyph.Line >= static_cast<int>(lines.size()))
            lines.resize(static_cast<size_t>(glyph.Line) + 1);
        lines[static_cast<size_t>(glyph.Line)].Add(box(glyph.Box));
    }
    // Lines without a visible extent are dropped, so an index in the result need not be the text's
    // line number.
    std::erase_if(lines, [](const ScreenBox& i_Line) { return i_Line.IsEmpty(); });
    return lines;
}

void Visit(const Engine::GameObject& i_Object,
           const std::function<void(const Engine::Graphic&, const std::vector<ScreenBox>&)>& i_Visit)
{
    if (!i_Object.ActiveSelf() || i_Object.IsBeingDestroyed())
        return;
    // Tint and group alpha multiply: 0.05 under a group at 0.1 is 0.005, below the 0.01 limit, and
    // counts as hidden. A faded group hides only this object's graphics here; the children are
    // still visited and judged by their own group alpha.
    const float groupAlpha = Engine::CanvasGroup::EffectOn(i_Object).Alpha;
    if (const Engine::RectTransform* rect = LayoutOf(i_Object); rect && groupAlpha > 0.01f)
        for (const auto& component : i_Object.Components())
            if (const auto* graphic = dynamic_cast<const Engine::Graphic*>(component.get());
                graphic && graphic->IsEnabled() && graphic->Tint.a * groupAlpha > 0.01f)
                i_Visit(*graphic, GraphicBoxes(*graphic, *rect));
    for (const Engine::GameObject* child : i_Object.Children())
        Visit(*child, i_Visit);
}
} // namespace

void ForEachShownGraphic(const Engine::GameObject& i_Root,
                         const std::function<void(const Engine::Graphic&, const ScreenBox&)>& i_Visit)
{
    if (i_Root.ActiveInHierarchy())
        Visit(i_Root,
              [&](const Engine::Graphic& i_Graphic, const std::vector<ScreenBox>& i_Boxes)
              {
                  ScreenBox all;
                  for (const ScreenBox& box : i_Boxes)
                      all.Add(box);
                  // A text that placed no glyphs has no box and is not reported.
                  if (!all.IsEmpty())
                      i_Visit(i_Graphic, all);
              });
}

ScreenBox ShownBox(const Engine::GameObject& i_Root)
{
    ScreenBox box;
    ForEachShownGraphic(i_Root, [&](const Engine::Graphic&, const ScreenBox& i_Box) { box.Add(i_Box); });
    return box;
}

// Text stays split by line, so the blank space beside a short line does not count as covered, as
// it would in ShownBox.
std::vector<ScreenBox> ShownParts(const Engine::GameObject& i_Root)
{
    std::vector<ScreenBox> parts;
    if (i_Root.ActiveInHierarchy())
        Visit(i_Root, [&](const Engine::Graphic&, const std::vector<ScreenBox>& i_Boxes)
              { parts.insert(parts.end(), i_Boxes.begin(), i_Boxes.end()); });
    return parts;
}

// Tests every pair and stops at the first hit; an empty list on either side gives false.
bool AnyOverlap(const std::vector<ScreenBox>& i_A, const std::vector<ScreenBox>& i_B)
{
    for (const ScreenBox& a : i_A)
        for (const ScreenBox& b : i_B)
            if (a.Overlaps(b))
                return true;
    return false;
}
