#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <vector>

namespace Engine
{
class SceneManager;

// Root of a group of interface elements drawn over the 3D scene; higher sort orders draw on top.
// A disabled canvas draws nothing. A canvas below another canvas draws on its own, by its own
// sort order, and is skipped by the outer one.
//
// The scaler fits the 1080 x 1920 portrait reference to the screen. Canvas units are screen
// pixels divided by the scale factor.
//
// Expand (the default) takes the smaller of the width and height ratios, so the whole reference
// rectangle fits on any screen and the canvas only grows past it, sideways on a wide screen and
// upward on a tall one. A layout that holds at the reference therefore holds at every shape:
// elements pinned to the middle keep their places relative to one another, and elements pinned
// to an edge or a corner follow it outward, never inward over the middle.
//
// MatchWidthOrHeight blends, in log space, the width ratio and the height ratio by
// MatchWidthOrHeight (0 matches the width, 1 the height); away from the reference shape one
// direction of the canvas comes out shorter than the reference.
enum class eScreenMatchMode
{
    Expand,
    MatchWidthOrHeight,
};

class Canvas : public Component
{
public:
    static constexpr Vector2 k_ReferenceResolution{1080.0f, 1920.0f};

    int SortOrder = 0;
    bool IsOverlay = true;
    eScreenMatchMode MatchMode = eScreenMatchMode::Expand;
    // Read in the MatchWidthOrHeight mode only.
    float MatchWidthOrHeight = 0.5f;
    Vector2 ReferenceResolution = k_ReferenceResolution;

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    static float ScaleFactorFor(Vector2 i_ScreenSize, Vector2 i_Reference, float i_Match);
    static float ExpandScaleFactorFor(Vector2 i_ScreenSize, Vector2 i_Reference);
    // The canvas's full rectangle size in canvas units.
    Vector2 Size() const;

    // The enabled canvases of a scene manager, in draw order (ascending sort order, ties in the
    // order they were enabled). Fills o_Canvases after clearing it.
    static void ActiveCanvases(const SceneManager& i_Manager, std::vector<Canvas*>& o_Canvases);
    // This canvas has a Canvas among its ancestors.
    bool IsNested() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Engine
