/*
 * Checks how a canvas picks its scale factor and how element rectangles resolve to canvas units
 * and screen pixels. The CanvasScaler tests compare two scale formulas with worked figures, while
 * the RectLayout tests build parents and children through the fixture and read back corners,
 * positions and hit tests. Both depend on the global Screen size, from which a canvas takes its
 * scale, so the screen is set before a result is read. Canvas y runs up from the lower left.
 */
#include "UiFixture.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace
{
// Allows a thousandth of a unit for float rounding in chained transforms; i_What names the failing
// case in the log.
void ExpectVec(Vector2 i_Actual, Vector2 i_Expected, const char* i_What)
{
    EXPECT_NEAR(i_Actual.x, i_Expected.x, 1e-3f) << i_What;
    EXPECT_NEAR(i_Actual.y, i_Expected.y, 1e-3f) << i_What;
}
} // namespace

TEST(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace)
{
    struct Case
    {
        Vector2 Screen;
        float Match;
        float Expected;
    };
    // The ratios are blended as powers of two: 1080 x 960 against 1080 x 1920 gives exponents 0
    // and -1, half way is -0.5, and 2^-0.5 = 0.70711, where a plain average would give 0.75. The
    // empty window comes out as if it were one pixel each way: sqrt(1/1080 * 1/1920) = 1/1440.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},     {{540, 960}, 0.0f, 0.5f},       {{540, 960}, 1.0f, 0.5f},
        {{1080, 960}, 0.0f, 1.0f},      {{1080, 960}, 1.0f, 0.5f},      {{1080, 960}, 0.5f, 0.70711f},
        {{2160, 1920}, 0.5f, 1.41421f}, {{0, 0}, 0.5f, 1.0f / 1440.0f}, // an empty window keeps a positive
                                                                        // scale
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.Screen, Canvas::k_ReferenceResolution, c.Match), c.Expected,
                    1e-5f)
            << c.Screen.x << "x" << c.Screen.y << " match " << c.Match;
}

// The default scaler fits the whole reference on the screen: the canvas is the reference widened
// on a wide screen and heightened on a tall one, never shorter than it either way, so a portrait
// layout keeps its vertical order and spacing in a landscape window. At the reference's shape it
// scales like any other mode.
TEST(CanvasScaler, ExpandFitsTheWholeReferenceOnEveryScreenShape)
{
    struct Case
    {
        Vector2 Screen;
        float Expected;
        Vector2 CanvasSize;
    };
    // The smaller ratio wins. For 960 x 540 they are 0.889 and 0.28125, so the canvas is 960 /
    // 0.28125 = 3413.33 wide and keeps its height of 1920.
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},       {{540, 960}, 0.5f, {1080, 1920}},
        {{960, 540}, 0.28125f, {3413.33f, 1920}}, {{1080, 1000}, 0.520833f, {2073.6f, 1920}},
        {{1080, 2400}, 1.0f, {1080, 2400}},       {{2160, 1920}, 1.0f, {2160, 1920}},
        {{0, 0}, 1.0f / 1920.0f, {1080, 1920}}, // an empty window keeps a positive scale
    };
    SceneManager scenes;
    Canvas& canvas = scenes.ActiveScene().CreateObject("Canvas").AddComponent<Canvas>();
    EXPECT_EQ(canvas.MatchMode, eScreenMatchMode::Expand);
    for (const Case& c : cases)
    {
        Screen::Set(static_cast<int>(c.Screen.x), static_cast<int>(c.Screen.y), 0.0f);
        const std::string shape = std::to_string(int(c.Screen.x)) + "x" + std::to_string(int(c.Screen.y));
        EXPECT_NEAR(Canvas::ExpandScaleFactorFor(c.Screen, Canvas::k_ReferenceResolution), c.Expected, 1e-5f)
            << shape;
        EXPECT_NEAR(canvas.ScaleFactor(), c.Expected, 1e-5f) << shape;
        // The empty window is held to the lower bounds further down; its CanvasSize entry is not
        // compared.
        if (c.Screen.x > 0.0f)
        {
            EXPECT_NEAR(canvas.Size().x, c.CanvasSize.x, 0.05f) << shape;
            EXPECT_NEAR(canvas.Size().y, c.CanvasSize.y, 0.05f) << shape;
        }
        EXPECT_GE(canvas.Size().x, Canvas::k_ReferenceResolution.x - 0.01f) << shape;
        EXPECT_GE(canvas.Size().y, Canvas::k_ReferenceResolution.y - 0.01f) << shape;
    }
    // The blending mode, still there for a canvas that asks for it.
    canvas.MatchMode = eScreenMatchMode::MatchWidthOrHeight;
    // 0.70711 is the half-way blend, so this also pins the canvas's default match weight at 0.5.
    Screen::Set(1080, 960, 0.0f);
    EXPECT_NEAR(canvas.ScaleFactor(), 0.70711f, 1e-5f);
    // Screen is global and this test has no fixture to restore it.
    Screen::Set(1080, 1920, 0.0f);
}

class RectLayout : public UiFixture
{
};

TEST_F(RectLayout, AnchorsPivotsAndSizesGiveTheExpectedCanvasCorners)
{
    struct Case
    {
        const char* Name;
        Vector2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        Vector2 Scale;
        Vector2 Lo, Hi; // canvas corners inside a 400 x 200 parent whose lower left is at (100, 300)
    };
    // Where the anchors coincide, SizeDelta is the size; where they lie apart, it is added to the
    // span between them. Stretched and inset: 400 - 20 by 200 - 10 gives 380 x 190 about (300,
    // 400), so 110..490 and 305..495. Fixed height: the pivot is the top edge, 10 below the
    // parent's top at 500, so y runs 460..490.
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {40, 20},
         {1, 1},
         {280, 390},
         {320, 410}},
        {"lower-left pivot moved", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {1, 1}, {110, 305}, {150, 325}},
        {"upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {1, 1}, {460, 480}, {500, 500}},
        {"stretched and inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {1, 1},
         {110, 305},
         {490, 495}},
        {"stretched across, fixed height",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 30},
         {1, 1},
         {100, 460},
         {500, 490}},
        {"scaled about the pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {40, 20},
         {2, 0.5f},
         {300, 400},
         {380, 410}},
    };
    GameObject& parent = Element("Parent", {300, 400}, {400, 200});
    for (const Case& c : cases)
    {
        GameObject& child = Scene().CreateObject(c.Name, &parent);
        auto& rect = child.AddComponent<RectTransform>();
        rect.AnchorMin = c.AnchorMin;
        rect.AnchorMax = c.AnchorMax;
        rect.Pivot = c.Pivot;
        rect.AnchoredPosition = c.Position;
        rect.SizeDelta = c.SizeDelta;
        child.GetTransform().SetLocalScale(Vector3(c.Scale, 1.0f));
        // Corners 0 and 2 are the lower left and upper right, enough to fix an unrotated
        // rectangle.
        const auto corners = rect.CanvasCorners();
        ExpectVec(corners[0], c.Lo, c.Name);
        ExpectVec(corners[2], c.Hi, c.Name);
    }
}

TEST_F(RectLayout, ParentsScaleAndRotationCarryToChildrenAndScreenPoints)
{
    GameObject& parent = Element("Parent", {540, 960}, {200, 100});
    parent.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
    parent.GetTransform().SetLocalScale(Vector3(2.0f));
    // From the parent's centre that corner is at (-100, -50), doubled to (-200, -100), and a
    // quarter turn anticlockwise makes it (100, -200).
    auto& child = *Element("Child", {0, 0}, {10, 10}, &parent).GetComponent<RectTransform>();
    // The child sits at the parent's lower-left corner, which the turn brings to the right.
    ExpectVec(child.CanvasPosition(), {540 + 100, 960 - 200}, "after a quarter turn at twice the size");

    // Half the screen, same aspect: canvas units stay, pixels halve.
    Screen::Set(540, 960, 0.0f);
    ExpectVec(child.ScreenPosition(), {320, 380}, "screen pixels follow the scale factor");
    // The 10-unit child is doubled by its parent and halved by the screen, so it covers 315..325
    // across.
    EXPECT_TRUE(child.ContainsScreenPoint({320, 380}));
    EXPECT_FALSE(child.ContainsScreenPoint({330, 380}));

    // The parent's scale alone collapses the child's mapping, so the call has to report failure
    // through its result.
    parent.GetTransform().SetLocalScale(Vector3(0.0f));
    Vector2 local;
    EXPECT_FALSE(child.ScreenToLocal({0, 0}, local)) << "a zero scale cannot be inverted";
}

TEST_F(RectLayout, ObjectsWithoutRectTransformFillTheirParent)
{
    GameObject& parent = Element("Parent", {200, 200}, {100, 50});
    GameObject& holder = Scene().CreateObject("Holder", &parent);
    holder.GetTransform().SetLocalScale(Vector3(3.0f)); // ignored without a RectTransform
    GameObject& innerObject = Scene().CreateObject("Inner", &holder);
    auto& inner = innerObject.AddComponent<RectTransform>();
    // Stretching fills the holder's area, which is the parent's 100 x 50 and not three times that;
    // its lower left is (200 - 50, 200 - 25).
    inner.Stretch();
    const UiRect rect = inner.Rect();
    EXPECT_EQ(rect.Size, Vector2(100, 50));
    ExpectVec(inner.CanvasCorners()[0], {150, 175}, "the holder's lower left");
}
