/*
 * Checks text layout, the quads drawn from it and the error for a font file that does not exist.
 * Most layout tests call Layout on a fixed box and then read LineCount and LineWidths, which
 * describe the latest layout, so a change of text or setting needs a new Layout before they are
 * read. The outline and shadow test goes through UiRenderer instead and counts quads in the draw
 * list.
 */
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
const UiRect k_Box{{0.0f, 0.0f}, {600.0f, 400.0f}};

// The leftmost glyph edge on one line, or 1e9 when the line has no glyphs.
float MinX(const std::vector<Text::PlacedGlyph>& i_Glyphs, int i_Line)
{
    float x = 1e9f;
    for (const auto& g : i_Glyphs)
        if (g.Line == i_Line)
            x = std::min(x, g.Box.Min.x);
    return x;
}

float MaxY(const std::vector<Text::PlacedGlyph>& i_Glyphs)
{
    float y = -1e9f;
    for (const auto& g : i_Glyphs)
        y = std::max(y, g.Box.Max().y);
    return y;
}
} // namespace

class TextLayout : public UiFixture
{
protected:
    // The element covers canvas (0, 0)..(600, 400), the same area as k_Box, so direct layouts and
    // renderer builds work on equal boxes.
    Text& Label(std::string_view i_Text)
    {
        Text& text = Element("Label", {300, 200}, k_Box.Size).AddComponent<Text>();
        text.SetText(i_Text);
        text.FontSize = 60.0f;
        return text;
    }
};

TEST_F(TextLayout, WrapsAtSpacesWithinTheWidthAndBreaksAtNewLines)
{
    Text& text = Label("PRESS AND HOLD TO RUN ACROSS");
    const auto& glyphs = text.Layout(k_Box, 1.0f);
    EXPECT_GT(text.LineCount(), 1);
    for (float width : text.LineWidths())
        EXPECT_LE(width, k_Box.Size.x);
    // 5 + 3 + 4 + 2 + 3 + 6 letters.
    EXPECT_EQ(glyphs.size(), 23u) << "every letter drawn once, spaces take no quad";
    // Words stay whole: each line starts at a word's first letter.
    for (size_t i = 1; i < glyphs.size(); ++i)
        if (glyphs[i].Line != glyphs[i - 1].Line)
        {
            EXPECT_TRUE(glyphs[i].CodePoint == U'H' || glyphs[i].CodePoint == U'T' ||
                        glyphs[i].CodePoint == U'R' || glyphs[i].CodePoint == U'A')
                << "line " << glyphs[i].Line << " starts with " << static_cast<char>(glyphs[i].CodePoint);
        }

    text.Wrap = false;
    text.Layout(k_Box, 1.0f);
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_GT(text.LineWidths()[0], k_Box.Size.x) << "without wrapping the line overflows";

    // Wrapping is still off, so these breaks come from the new lines alone.
    text.SetText("ONE\nTWO\n\nFOUR");
    text.Layout(k_Box, 1.0f);
    EXPECT_EQ(text.LineCount(), 4) << "an empty line counts";

    text.Wrap = true;
    // There is no space to break at, so the split has to fall inside the word.
    text.SetText("WWWWWWWWWWWWWWWWWWWW");
    text.Layout(k_Box, 1.0f);
    EXPECT_GT(text.LineCount(), 1) << "a word wider than the box is split";
    for (float width : text.LineWidths())
        EXPECT_LE(width, k_Box.Size.x);
}

TEST_F(TextLayout, AlignsLinesInTheBoxAndTruncatesWhatDoesNotFit)
{
    Text& text = Label("LEVEL 12");
    text.HorizontalAlign = eHorizontalAlign::Left;
    const float left = MinX(text.Layout(k_Box, 1.0f), 0);
    const float width = text.LineWidths()[0];
    text.HorizontalAlign = eHorizontalAlign::Center;
    const float centre = MinX(text.Layout(k_Box, 1.0f), 0);
    text.HorizontalAlign = eHorizontalAlign::Right;
    const float right = MinX(text.Layout(k_Box, 1.0f), 0);
    // Comparing positions with each other cancels any gap between the line's start and its first
    // glyph's edge. What remains is the free width, whole from left to right and half to the
    // centre.
    EXPECT_NEAR(right - left, k_Box.Size.x - width, 1e-3f);
    EXPECT_NEAR(centre - left, (k_Box.Size.x - width) * 0.5f, 1e-3f);

    text.VerticalAlign = eVerticalAlign::Top;
    const float top = MaxY(text.Layout(k_Box, 1.0f));
    text.VerticalAlign = eVerticalAlign::Bottom;
    const float bottom = MaxY(text.Layout(k_Box, 1.0f));
    EXPECT_LE(top, k_Box.Max().y);
    EXPECT_GT(top - bottom, 250.0f) << "a 400-high box leaves room for about 330 of travel";

    text.SetText("A\nB\nC\nD\nE\nF\nG\nH");
    text.Truncate = true;
    text.Layout(k_Box, 1.0f);
    // 5 x 70 = 350 fits and 6 x 70 = 420 does not.
    EXPECT_EQ(text.LineCount(), 5) << "lines of about 70 units fit five times in 400";
    text.Truncate = false;
    text.Layout(k_Box, 1.0f);
    EXPECT_EQ(text.LineCount(), 8);
}

TEST_F(TextLayout, OutlinesAndShadowsAddQuadsInTheSameBatch)
{
    Text& text = Label("GO");
    UiRenderer renderer;
    UiDrawList list;
    // Rebuilds the list with the text's current settings and counts six indices to a quad.
    auto quads = [&]
    {
        renderer.Build(m_Scenes, list);
        return list.Indices.size() / 6;
    };
    EXPECT_EQ(quads(), 2u);
    text.OutlineWidth = 4.0f;
    text.OutlineColor = {0.1f, 0.1f, 0.4f, 1.0f};
    EXPECT_EQ(quads(), 4u);
    // The outline is drawn first, wider than the face, in its own colour.
    const auto& v = list.Vertices;
    // At four vertices a quad, 0..7 outline both letters and 8 starts the face of the G. Corners 0
    // and 2 are opposite, so their x difference is the quad's width.
    EXPECT_EQ(v[0].Tint, text.OutlineColor);
    EXPECT_EQ(v[8].Tint, Color::White());
    EXPECT_GT(v[2].Position.x - v[0].Position.x, v[10].Position.x - v[8].Position.x);
    text.Shadow = true;
    EXPECT_EQ(quads(), 6u);
    ASSERT_EQ(list.Batches.size(), 1u);
    EXPECT_EQ(list.Batches[0].TextureId, text.GetFont().Atlas().Id);
    ASSERT_EQ(list.Textures.size(), 1u);
}

TEST_F(TextLayout, RichTextColoursSpansAndShowsUnknownMarkup)
{
    Text& text = Label("<color=#FF8000>NEW</color> <b>SKIN</b>");
    text.SupportRichText = true;
    const auto& glyphs = text.Layout(k_Box, 1.0f);
    // NEW and SKIN make 7 glyphs; index 3 is the S, after the closing tag, so it is back to white.
    ASSERT_EQ(glyphs.size(), 7u);
    EXPECT_EQ(glyphs[0].SpanColor, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(glyphs[3].SpanColor, Color::White());

    text.SupportRichText = false;
    // 15 + 3 + 8 for the coloured part and 3 + 4 + 4 for the bold one.
    EXPECT_EQ(text.Layout(k_Box, 1.0f).size(), 37u) << "plain text shows the tags (less the spaces)";

    text.SupportRichText = true;
    text.SetText("<colour=red>A</color=>");
    // 12 + 1 + 9 characters, so neither tag is swallowed.
    EXPECT_EQ(text.Layout(k_Box, 1.0f).size(), 22u) << "malformed tags show as written";
}

TEST(Font, AMissingFileIsAClearError)
{
    try
    {
        // The constructor itself has to throw, and the message must hold the path so that a log
        // tells which font is missing.
        Font font("/nonexistent/NoSuchFont.ttf");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << e.what();
    }
}
