/*
 * Turns the screen size into a scale factor and a canvas size, and keeps one list of enabled
 * canvases for every scene manager. Enabling appends a canvas and disabling erases it, so the
 * list's raw pointers rely on that pairing. ActiveCanvases picks one manager's canvases from it
 * and sorts them for drawing.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Enabled canvases of every scene manager, in the order they were enabled.
std::vector<Canvas*>& Enabled()
{
    static std::vector<Canvas*> s_Enabled;
    return s_Enabled;
}
} // namespace

float Canvas::ScaleFactorFor(Vector2 i_ScreenSize, Vector2 i_Reference, float i_Match)
{
    // Clamping to one pixel keeps both ratios positive, so the logarithms stay finite on a
    // zero-sized screen.
    const Vector2 screen = glm::max(i_ScreenSize, Vector2(1.0f));
    const Vector2 reference = glm::max(i_Reference, Vector2(1.0f));
    const float match = std::clamp(i_Match, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: at twice the width, half the height and
    // match 0.5, 1 and -1 average to 0, giving scale 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ExpandScaleFactorFor(Vector2 i_ScreenSize, Vector2 i_Reference)
{
    const Vector2 ratio = glm::max(i_ScreenSize, Vector2(1.0f)) / glm::max(i_Reference, Vector2(1.0f));
    return std::min(ratio.x, ratio.y);
}

float Canvas::ScaleFactor() const
{
    const Vector2 screen(Screen::Width(), Screen::Height());
    if (MatchMode == eScreenMatchMode::Expand)
        return ExpandScaleFactorFor(screen, ReferenceResolution);
    return ScaleFactorFor(screen, ReferenceResolution, MatchWidthOrHeight);
}

Vector2 Canvas::Size() const
{
    return Vector2(std::max(Screen::Width(), 1), std::max(Screen::Height(), 1)) / ScaleFactor();
}

void Canvas::OnEnable()
{
    Enabled().push_back(this);
}

void Canvas::OnDisable()
{
    std::erase(Enabled(), this);
}

bool Canvas::IsNested() const
{
    for (const GameObject* object = GetGameObject().Parent(); object; object = object->Parent())
        if (object->GetComponent<Canvas>())
            return true;
    return false;
}

void Canvas::ActiveCanvases(const SceneManager& i_Manager, std::vector<Canvas*>& o_Canvases)
{
    o_Canvases.clear();
    for (Canvas* canvas : Enabled())
        if (&canvas->GetSceneManager() == &i_Manager)
        {
            // Insertion keeps ties in enabling order and needs no scratch memory.
            auto at = o_Canvases.end();
            // The strict comparison stops at equals: inserting order 1 into 0, 1, 2 lands after
            // the existing 1.
            while (at != o_Canvases.begin() && (*(at - 1))->SortOrder > canvas->SortOrder)
                --at;
            o_Canvases.insert(at, canvas);
        }
}
} // namespace Engine
