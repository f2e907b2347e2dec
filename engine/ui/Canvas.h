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
// The scaler fits the 1080 x 1920 portrait reference to the screen: the scale factor blends, in
// log space, the width ratio and the height ratio by MatchWidthOrHeight (0 matches the width, 1
// the height). Canvas units are screen pixels divided by the scale factor.
class Canvas : public Component
{
public:
    static constexpr Vector2 k_ReferenceResolution{1080.0f, 1920.0f};

    int SortOrder = 0;
    bool IsOverlay = true;
    // Half and half, so a portrait layout neither overflows a wide window nor shrinks away in a
    // tall one.
    float MatchWidthOrHeight = 0.5f;
    Vector2 ReferenceResolution = k_ReferenceResolution;

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    static float ScaleFactorFor(Vector2 i_ScreenSize, Vector2 i_Reference, float i_Match);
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
