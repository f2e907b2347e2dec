/*
 * Checks the geometry produced for filled and sliced images. Each test changes an image, builds a
 * new draw list through the renderer and looks at the resulting triangles, mostly by their
 * bounding box and count. Expected values are in window pixels, where y runs downwards, while
 * elements are placed in canvas units with y upwards.
 */
#include "UiFixture.h"

#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Starts inside out, so the first vertex replaces both bounds; if nothing is drawn, Lo stays above
// Hi.
struct Extent
{
    Vector2 Lo{1e9f};
    Vector2 Hi{-1e9f};
    size_t Triangles = 0;
};

// The window-pixel extent of everything drawn, and its triangle count.
Extent Measure(const UiDrawList& i_List)
{
    Extent e;
    // Goes through the indices rather than the vertices, so a vertex that no triangle uses cannot
    // widen the extent.
    for (std::uint32_t index : i_List.Indices)
    {
        e.Lo = glm::min(e.Lo, i_List.Vertices[index].Position);
        e.Hi = glm::max(e.Hi, i_List.Vertices[index].Position);
    }
    e.Triangles = i_List.Indices.size() / 3;
    return e;
}
} // namespace

class ImageFill : public UiFixture
{
protected:
    // Starts from an empty list on each call, so nothing from an earlier draw is counted.
    UiDrawList Draw()
    {
        UiDrawList list;
        m_Renderer.Build(m_Scenes, list);
        return list;
    }
    UiRenderer m_Renderer;
};

TEST_F(ImageFill, FillAmountsGiveTheExpectedExtents)
{
    // 200 x 100 with its lower left at canvas (100, 100): window x 100..300, y 1720..1820.
    Image& image = ImageElement("Bar", {200, 150}, {200, 100});
    image.Type = eImageType::Filled;
    struct Case
    {
        const char* What;
        eFillMethod Method;
        // Its meaning depends on the method: 0 and 1 are left and right, or bottom and top; for
        // radial fills 0 is the bottom, 1 the right and 2 the top.
        int Origin;
        bool Clockwise;
        float Amount;
        Vector2 Lo, Hi;
    };
    // A quarter of the 200 wide bar is 50, so filling from the right leaves 250 to 300. Radial
    // fills turn about the centre, at window (200, 1770), which therefore bounds each partial
    // sweep.
    const Case cases[] = {
        {"left, a quarter", eFillMethod::Horizontal, 0, true, 0.25f, {100, 1720}, {150, 1820}},
        {"right, a quarter", eFillMethod::Horizontal, 1, true, 0.25f, {250, 1720}, {300, 1820}},
        {"bottom, 0.3", eFillMethod::Vertical, 0, true, 0.3f, {100, 1790}, {300, 1820}},
        {"top, 0.3", eFillMethod::Vertical, 1, true, 0.3f, {100, 1720}, {300, 1750}},
        {"over-full clamps", eFillMethod::Horizontal, 0, true, 1.5f, {100, 1720}, {300, 1820}},
        // Radial from the top, clockwise: a quarter sweeps the upper-right quadrant.
        {"radial top cw 0.25", eFillMethod::Radial360, 2, true, 0.25f, {200, 1720}, {300, 1770}},
        {"radial top ccw 0.25", eFillMethod::Radial360, 2, false, 0.25f, {100, 1720}, {200, 1770}},
        {"radial bottom cw 0.5", eFillMethod::Radial360, 0, true, 0.5f, {100, 1720}, {200, 1820}},
        {"radial right ccw 0.125", eFillMethod::Radial360, 1, false, 0.125f, {200, 1720}, {300, 1770}},
        {"radial full", eFillMethod::Radial360, 0, true, 1.0f, {100, 1720}, {300, 1820}},
    };
    for (const Case& c : cases)
    {
        image.FillMethod = c.Method;
        image.FillOrigin = c.Origin;
        image.FillClockwise = c.Clockwise;
        image.FillAmount = c.Amount;
        const Extent e = Measure(Draw());
        EXPECT_NEAR(e.Lo.x, c.Lo.x, 1e-2f) << c.What;
        EXPECT_NEAR(e.Lo.y, c.Lo.y, 1e-2f) << c.What;
        EXPECT_NEAR(e.Hi.x, c.Hi.x, 1e-2f) << c.What;
        EXPECT_NEAR(e.Hi.y, c.Hi.y, 1e-2f) << c.What;
    }

    // A radial fill walks round the corners it passes: one triangle from corner to corner.
    image.FillMethod = eFillMethod::Radial360;
    image.FillOrigin = 0;
    image.FillAmount = 1.0f;
    // The outline runs from the middle of the bottom edge through four corners and back, which
    // makes five edges, each forming a triangle with the centre.
    EXPECT_EQ(Measure(Draw()).Triangles, 5u) << "a full dial: to each corner in turn and back to the start";
    image.FillAmount = 0.1f;
    // A tenth is 36 degrees, which ends before the first corner, so one triangle is enough.
    EXPECT_EQ(Measure(Draw()).Triangles, 1u);
    image.FillAmount = 0.0f;
    EXPECT_TRUE(Draw().Indices.empty()) << "an empty fill draws nothing";
}

TEST_F(ImageFill, SlicedSpritesKeepTheirCornersAndShrinkThemWhenTooSmall)
{
    auto sprite = ProceduralSprites::Shared().RoundedRect(20.0f);
    EXPECT_EQ(ProceduralSprites::Shared().RoundedRect(20.0f), sprite) << "made once per radius";
    Image& image = ImageElement("Panel", {200, 200}, {200, 100});
    image.Sprite = sprite;
    image.Type = eImageType::Sliced;
    UiDrawList list = Draw();
    // Three columns by three rows, each quad being two triangles of three indices.
    ASSERT_EQ(list.Indices.size(), 9u * 6u) << "nine quads";
    // The first quad is the lower-left corner, as wide as the radius (and its one-texel rim).
    const float corner = list.Vertices[2].Position.x - list.Vertices[0].Position.x;
    // The rim adds one part in 32 to the radius: 20 * 33 / 32 = 20.625.
    EXPECT_NEAR(corner, 20.0f * 33.0f / 32.0f, 1e-3f);
    ASSERT_EQ(list.Textures.size(), 1u);
    EXPECT_EQ(list.Textures[0], sprite->Texture.get());
    // One texture and one batch: the nine quads are drawn together.
    EXPECT_EQ(list.Batches.size(), 1u);

    // Two corners of 20.625 need 41.25 across, more than the 20 available, so they have to be
    // scaled down.
    image.GetGameObject().GetComponent<RectTransform>()->SizeDelta = {20, 20};
    const Extent e = Measure(Draw());
    EXPECT_NEAR(e.Hi.x - e.Lo.x, 20.0f, 1e-3f) << "corners shrink to fit, never overlap";
}
