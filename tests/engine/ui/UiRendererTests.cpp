/*
 * Checks the draw list that UiRenderer builds from a scene: how quads group into batches, how
 * tints and group alphas reach the vertices, and that a settled screen is rebuilt without heap
 * allocations. A test sets up elements, calls Build and reads the batches, which point into the
 * index list, which in turn points at the vertices. The same list goes into repeated builds, and
 * each build replaces what it held.
 */
#include "UiFixture.h"

#include "bench/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;

class UiRendererTest : public UiFixture
{
protected:
    // Renderer and list are kept across builds so that their storage can be reused, which the
    // allocation test relies on.
    UiRenderer m_Renderer;
    UiDrawList m_List;
};

TEST_F(UiRendererTest, ConsecutiveQuadsOfOneTextureMergeAndCanvasesDrawBySortOrder)
{
    auto circle = ProceduralSprites::Shared().Circle();
    ImageElement("Back", {540, 960}, {1080, 1920});             // white
    ImageElement("Plain", {100, 100}, {50, 50});                // white: joins
    ImageElement("Dot1", {200, 100}, {50, 50}).Sprite = circle; // new batch
    ImageElement("Dot2", {300, 100}, {50, 50}).Sprite = circle; // joins
    ImageElement("Hidden", {400, 100}, {50, 50}).Tint.a = 0.0f; // draws nothing
    ImageElement("Last", {500, 100}, {50, 50});                 // white again: new batch
    GameObject& faded = Element("Faded", {540, 960}, {100, 100});
    faded.AddComponent<CanvasGroup>().Alpha = 0.0f;
    ImageElement("UnderFaded", {0, 0}, {10, 10}, &faded);

    // Created last yet drawn first, because -1 sorts below the other canvas's order.
    GameObject& lowObject = Scene().CreateObject("Low");
    lowObject.AddComponent<Canvas>().SortOrder = -1;
    ImageElement("Below", {10, 10}, {10, 10}, &lowObject).Sprite = circle;

    m_Renderer.Build(m_Scenes, m_List);
    struct Expected
    {
        std::uint32_t Texture;
        std::uint32_t Quads;
    };
    const std::uint32_t dot = circle->Texture->Id;
    // Below comes first from the lower canvas, then Back with Plain, Dot1 with Dot2, and Last.
    // Last cannot join the earlier white batch, since that would change its place in the drawing
    // order. Id 0 stands for plain white.
    const Expected expected[] = {{dot, 1}, {0, 2}, {dot, 2}, {0, 1}};
    ASSERT_EQ(m_List.Batches.size(), std::size(expected));
    // Batches follow each other in the index list without gaps: they start at 0, 6, 18 and 30.
    std::uint32_t first = 0;
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(m_List.Batches[i].TextureId, expected[i].Texture) << "batch " << i;
        EXPECT_EQ(m_List.Batches[i].IndexCount, expected[i].Quads * 6) << "batch " << i;
        EXPECT_EQ(m_List.Batches[i].FirstIndex, first) << "batch " << i;
        first += m_List.Batches[i].IndexCount;
    }
    // The white quads add no entry, and three dots share one.
    ASSERT_EQ(m_List.Textures.size(), 1u) << "each texture listed once";
    EXPECT_EQ(m_List.Textures[0], circle->Texture.get());

    // Window pixels: the full-screen back covers the window, y down.
    const auto& v = m_List.Vertices;
    // Batch 0 belongs to the lower canvas, so Back opens batch 1. Its first index leads to its
    // lower-left vertex, and the vertex two further on is the opposite corner.
    const std::uint32_t backFirst = m_List.Indices[m_List.Batches[1].FirstIndex];
    EXPECT_EQ(v[backFirst].Position, Vector2(0, 1920)) << "its lower-left corner is the window's bottom";
    EXPECT_EQ(v[backFirst + 2].Position, Vector2(1080, 0));
}

TEST_F(UiRendererTest, GroupAlphaAndStateTintReachTheVertices)
{
    GameObject& panel = Element("Panel", {540, 960}, {400, 400});
    panel.AddComponent<CanvasGroup>().Alpha = 0.5f;
    GameObject& inner = Element("Inner", {200, 200}, {100, 100}, &panel);
    inner.AddComponent<CanvasGroup>().Alpha = 0.5f;
    Image& image = inner.AddComponent<Image>();
    image.Tint = {1.0f, 0.5f, 0.5f, 0.8f};
    image.SetStateTint({0.5f, 1.0f, 1.0f, 1.0f});
    m_Renderer.Build(m_Scenes, m_List);
    ASSERT_EQ(m_List.Vertices.size(), 4u);
    const Color tint = m_List.Vertices[0].Tint;
    // Tint times state tint: red 1 x 0.5, green 0.5 x 1. Alpha is 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(tint.r, 0.5f);
    EXPECT_FLOAT_EQ(tint.g, 0.5f);
    EXPECT_FLOAT_EQ(tint.a, 0.8f * 0.25f) << "nested groups multiply";

    // The panel's 0.5 drops out and the inner group's own stays: 0.8 x 0.5 = 0.4.
    inner.GetComponent<CanvasGroup>()->IgnoreParentGroups = true;
    m_Renderer.Build(m_Scenes, m_List);
    EXPECT_FLOAT_EQ(m_List.Vertices[0].Tint.a, 0.8f * 0.5f);

    // With the earlier state tint the product is already grey, 0.5 in each colour channel. White
    // brings back (1, 0.5, 0.5), so equal channels then have to come from Desaturate.
    image.SetStateTint(Color::White());
    image.Desaturate = 1.0f;
    m_Renderer.Build(m_Scenes, m_List);
    const Color grey = m_List.Vertices[0].Tint;
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
}

TEST_F(UiRendererTest, ASteadyFrameAllocatesNothing)
{
    // A screen's worth: a backdrop, panels with rounded corners, a dial, labels, buttons.
    ImageElement("Backdrop", {540, 960}, {1080, 1920}).Sprite =
        ProceduralSprites::Shared().VerticalGradient({0.2f, 0.4f, 0.9f, 1.0f}, {0.6f, 0.8f, 1.0f, 1.0f});
    for (int i = 0; i < 6; ++i)
    {
        Image& panel = ImageElement("Button" + std::to_string(i), {540, 300.0f + 220.0f * i}, {600, 180});
        panel.Sprite = ProceduralSprites::Shared().RoundedRect(40.0f);
        panel.Type = eImageType::Sliced;
        panel.GetGameObject().AddComponent<Button>();
        GameObject& label = Scene().CreateObject("Text", &panel.GetGameObject());
        label.AddComponent<RectTransform>().Stretch();
        Text& text = label.AddComponent<Text>();
        text.SetText("PLAY <color=#FFD000>" + std::to_string(i) + "</color>");
        text.SupportRichText = true;
        text.OutlineWidth = 3.0f;
    }
    Image& dial = ImageElement("Dial", {540, 1700}, {200, 200});
    dial.Sprite = ProceduralSprites::Shared().Ring(0.3f);
    dial.Type = eImageType::Filled;
    dial.FillMethod = eFillMethod::Radial360;
    UiParticleBurst& confetti = Element("Confetti", {540, 1200}, {10, 10}).AddComponent<UiParticleBurst>();
    confetti.Play();

    // Warm-up builds let the buffers reach their working size before the allocation count is
    // taken.
    for (int frame = 0; frame < 3; ++frame)
        m_Renderer.Build(m_Scenes, m_List);
    const size_t vertices = m_List.Vertices.capacity();
    const size_t before = AllocationCount();
    for (int frame = 0; frame < 10; ++frame)
    {
        // What tweens do every frame: move, fade, fill.
        dial.FillAmount = 0.1f * static_cast<float>(frame);
        dial.SetAlpha(1.0f - 0.05f * static_cast<float>(frame));
        // A burst over one still flying takes the pool's oldest pieces.
        if (frame == 5)
            confetti.Play();
        confetti.Step(1.0f / 60.0f);
        m_Renderer.Build(m_Scenes, m_List);
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(m_List.Vertices.capacity(), vertices);
    // One backdrop, six buttons, six labels and the dial make 14, so the measured frames cannot
    // pass by drawing nothing.
    EXPECT_GT(m_Renderer.GraphicCount(), 13u);
}
