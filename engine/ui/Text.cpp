/*
 * Turns a UTF-8 string into placed glyph boxes and draws them as textured quads. PopulateMesh
 * calls Layout, which returns the last result while its key is unchanged; otherwise Decode turns
 * the text into coloured code points when needed, and BuildLayout breaks, aligns and places them.
 * The font's generation is part of the key because glyph coordinates are useless once the atlas is
 * replaced.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Reads one UTF-8 sequence; a malformed one gives U+FFFD and consumes one byte.
char32_t NextCodePoint(std::string_view i_Text, size_t& io_At)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(i_Text[i]); };
    const unsigned char lead = byte(io_At);
    // The lead byte's high bits give the length: 0xC3 is 110 and five payload bits, so 2. A stray
    // continuation byte matches none and gives 0.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Also catches a sequence cut short by the end of the text, before its missing bytes are read.
    if (length == 0 || io_At + length > i_Text.size())
    {
        ++io_At;
        return 0xFFFD;
    }
    // The mask keeps the payload bits, 0x1F for two bytes. For C3 A9 that leaves 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
    {
        const unsigned char next = byte(io_At + i);
        if ((next & 0xC0) != 0x80)
        {
            // Stepping over just the lead byte lets the byte that broke the sequence be read as a
            // start of its own.
            ++io_At;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    io_At += length;
    return code;
}

bool IsSpace(char32_t i_Code)
{
    return i_Code == U' ' || i_Code == U'\t';
}
} // namespace

Text::Text()
{
    // Labels usually sit on buttons, which should take the press themselves.
    RaycastTarget = false;
}

void Text::SetText(std::string_view i_Text)
{
    // Leaving the version alone for equal text keeps the cached layout valid.
    if (i_Text == m_Text)
        return;
    m_Text.assign(i_Text);
    ++m_TextVersion;
}

Font& Text::GetFont() const
{
    return m_Font ? *m_Font : Font::Default();
}

void Text::Decode()
{
    m_Runs.clear();
    // The white at the bottom is not popped, so surplus closing tags do no harm and text outside
    // tags keeps the plain face colour.
    std::vector<Color> colors{Color::White()};
    const std::string_view text = m_Text;
    size_t at = 0;
    while (at < text.size())
    {
        if (SupportRichText && text[at] == '<')
        {
            const size_t close = text.find('>', at);
            if (close != std::string_view::npos)
            {
                const std::string_view tag = text.substr(at + 1, close - at - 1);
                Color color;
                bool known = true;
                if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), color))
                    colors.push_back(color);
                else if (tag == "/color")
                {
                    if (colors.size() > 1)
                        colors.pop_back();
                }
                else if (tag != "b" && tag != "/b")
                    known = false;
                // An unknown tag, or a '<' with no '>', falls through and is drawn: just the '<'
                // is consumed, so a real tag later in the same stretch is still found. Bold tags
                // are dropped without changing the runs.
                if (known)
                {
                    at = close + 1;
                    continue;
                }
            }
        }
        m_Runs.push_back({NextCodePoint(text, at), colors.back()});
    }
}

const std::vector<Text::PlacedGlyph>& Text::Layout(const UiRect& i_Rect, float i_PixelsPerUnit)
{
    Font& font = GetFont();
    // Holds the inputs the glyph positions depend on. A new setting that affects placement must be
    // added here, or Layout will return stale glyphs.
    LayoutKey key{i_Rect,        i_PixelsPerUnit, FontSize,      LineSpacing, OutlineWidth, font.Generation(),
                  m_TextVersion, HorizontalAlign, VerticalAlign, Wrap,        Truncate,     SupportRichText};
    if (key == m_Key)
        return m_Glyphs;
    // Only the text and the rich text flag affect the runs, so a resize repeats just BuildLayout.
    if (key.TextVersion != m_Key.TextVersion || key.Rich != m_Key.Rich)
        Decode();
    BuildLayout(i_Rect, i_PixelsPerUnit);
    // Glyphs fetched early in a pass that filled the atlas are gone: lay out again into the
    // fresh atlas.
    if (font.Generation() != key.Generation)
    {
        key.Generation = font.Generation();
        BuildLayout(i_Rect, i_PixelsPerUnit);
        key.Generation = font.Generation();
    }
    m_Key = key;
    return m_Glyphs;
}

void Text::BuildLayout(const UiRect& i_Rect, float i_PixelsPerUnit)
{
    m_Glyphs.clear();
    m_OutlineGlyphs.clear();
    m_LineWidths.clear();
    m_LineCount = 0;
    if (m_Runs.empty() || FontSize <= 0.0f || i_PixelsPerUnit <= 0.0f)
        return;
    Font& font = GetFont();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(FontSize * i_PixelsPerUnit)));
    const int outlinePixels =
        OutlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(OutlineWidth * i_PixelsPerUnit))) : 0;
    // Canvas units per rasterised pixel.
    const float k = FontSize / static_cast<float>(pixelSize);
    const Font::Metrics metrics = font.GetMetrics(pixelSize);
    const float lineHeight = metrics.LineHeight * k * LineSpacing;
    const float ascender = metrics.Ascender * k;
    const float width = i_Rect.Size.x;

    // Break into lines: [begin, end) of the runs and the width of what shows.
    struct Line
    {
        size_t Begin, End;
        float Width;
    };
    std::vector<Line> lines;
    size_t begin = 0;
    const size_t count = m_Runs.size();
    // The test includes count so that text ending in a newline gets a last, empty line. A next of
    // count + 1 ends the loop.
    while (begin <= count)
    {
        float pen = 0.0f;
        float shown = 0.0f;
        size_t lastSpace = count + 1;
        size_t i = begin;
        size_t end = count;
        size_t next = count + 1;
        std::uint32_t previous = 0;
        for (; i < count; ++i)
        {
            const char32_t code = m_Runs[i].CodePoint;
            if (code == U'\n')
            {
                end = i;
                next = i + 1;
                break;
            }
            const Font::Glyph& glyph = font.GetGlyph(code, pixelSize);
            const float advance = (glyph.Advance + font.Kerning(previous, glyph.GlyphIndex, pixelSize)) * k;
            previous = glyph.GlyphIndex;
            // Spaces do not trigger a wrap, so they may hang past the edge. Requiring i > begin
            // puts at least one character on each wrapped line; without it a very narrow rectangle
            // would loop forever.
            if (Wrap && !IsSpace(code) && i > begin && pen + advance > width + 1e-3f)
            {
                // The space at the break belongs to neither line: when "one two" overflows in
                // "two", the first line is [0, 3) and the next begins at 4. A word with no space
                // before it is split at the character that overflows.
                if (lastSpace < count)
                {
                    end = lastSpace;
                    next = lastSpace + 1;
                }
                else
                {
                    end = i;
                    next = i;
                }
                break;
            }
            if (IsSpace(code))
                lastSpace = i;
            pen += advance;
            // Trailing spaces are left out of the shown width, so they do not shift centred or
            // right-aligned lines.
            if (!IsSpace(code))
                shown = pen;
        }
        if (i == count)
        {
            end = count;
            next = count + 1;
        }
        // The shown width of a line cut at a space: measure it again up to the cut.
        if (end < i)
        {
            // The first pass had already added part of the word that moves to the next line.
            pen = 0.0f;
            shown = 0.0f;
            previous = 0;
            for (size_t j = begin; j < end; ++j)
            {
                const Font::Glyph& glyph = font.GetGlyph(m_Runs[j].CodePoint, pixelSize);
                pen += (glyph.Advance + font.Kerning(previous, glyph.GlyphIndex, pixelSize)) * k;
                previous = glyph.GlyphIndex;
                if (!IsSpace(m_Runs[j].CodePoint))
                    shown = pen;
            }
        }
        lines.push_back({begin, end, shown});
        begin = next;
    }

    // Truncation keeps the first lines that fit, then aligns them.
    if (Truncate && lineHeight > 0.0f)
    {
        // The small margin keeps a line that fits exactly from being lost to rounding. A height of
        // 40 with lines of 15 keeps 2.
        const auto fit =
            static_cast<size_t>(std::max(0.0f, std::floor((i_Rect.Size.y + 1e-3f) / lineHeight)));
        if (lines.size() > fit)
            lines.resize(fit);
    }
    const float total = lineHeight * static_cast<float>(lines.size());
    // y points up, so top is the block's upper edge and lines step down from it. Centred on 0, a
    // block 30 high starts at 15.
    float top = i_Rect.Max().y;
    if (VerticalAlign == eVerticalAlign::Middle)
        top = i_Rect.Center().y + total * 0.5f;
    else if (VerticalAlign == eVerticalAlign::Bottom)
        top = i_Rect.Min.y + total;

    for (size_t l = 0; l < lines.size(); ++l)
    {
        const Line& line = lines[l];
        const float lineTop = top - lineHeight * static_cast<float>(l);
        const float baseline = lineTop - ascender;
        float pen = i_Rect.Min.x;
        if (HorizontalAlign == eHorizontalAlign::Center)
            pen = i_Rect.Center().x - line.Width * 0.5f;
        else if (HorizontalAlign == eHorizontalAlign::Right)
            pen = i_Rect.Max().x - line.Width;
        // Kerning restarts on each line just as it did while measuring, so the drawn width matches
        // the one used for alignment.
        std::uint32_t previous = 0;
        for (size_t j = line.Begin; j < line.End; ++j)
        {
            const Run& run = m_Runs[j];
            // Copied: fetching the outline glyph below may rehash the font's table.
            const Font::Glyph glyph = font.GetGlyph(run.CodePoint, pixelSize);
            pen += font.Kerning(previous, glyph.GlyphIndex, pixelSize) * k;
            previous = glyph.GlyphIndex;
            // Glyphs without a picture, such as spaces, add no quad but still advance the pen.
            if (glyph.Width > 0.0f && glyph.Height > 0.0f)
            {
                PlacedGlyph placed;
                // Top is the height of the box's upper edge above the baseline: Top 20 and Height
                // 25 put the lower edge 5 pixels below it.
                placed.Box = UiRect{{pen + glyph.Left * k, baseline + (glyph.Top - glyph.Height) * k},
                                    {glyph.Width * k, glyph.Height * k}};
                placed.Uv = glyph.Uv;
                placed.SpanColor = run.SpanColor;
                placed.Line = static_cast<int>(l);
                placed.CodePoint = run.CodePoint;
                m_Glyphs.push_back(placed);
                if (outlinePixels > 0)
                {
                    // The outline picture has its own size and offsets, so its box is worked out
                    // afresh from the same pen and baseline.
                    const Font::Glyph& outline = font.GetGlyph(run.CodePoint, pixelSize, outlinePixels);
                    placed.Box =
                        UiRect{{pen + outline.Left * k, baseline + (outline.Top - outline.Height) * k},
                               {outline.Width * k, outline.Height * k}};
                    placed.Uv = outline.Uv;
                    m_OutlineGlyphs.push_back(placed);
                }
            }
            pen += glyph.Advance * k;
        }
        m_LineWidths.push_back(line.Width);
        ++m_LineCount;
    }
}

void Text::PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context)
{
    const Color face = DrawColor(i_Context.Alpha);
    if (face.a <= 0.0f || m_Text.empty())
        return;
    Layout(i_Context.Rect, i_Context.PixelsPerUnit);
    // Taken after Layout, which may fetch glyphs and cause a fresh atlas.
    const UiTexture* atlas = &GetFont().Atlas();
    auto toWindow = [&](Vector2 i_Local)
    { return Vector2(i_Context.LocalToWindow * Vector3(i_Local, 1.0f)); };
    auto emit = [&](const std::vector<PlacedGlyph>& i_Glyphs, Vector2 i_Offset, const Color* i_Fixed)
    {
        for (const PlacedGlyph& glyph : i_Glyphs)
        {
            const Vector2 lo = glyph.Box.Min + i_Offset;
            const Vector2 hi = glyph.Box.Max() + i_Offset;
            const Vector2 positions[4] = {toWindow(lo), toWindow({lo.x, hi.y}), toWindow(hi),
                                          toWindow({hi.x, lo.y})};
            const Vector4 uv = glyph.Uv;
            // Texture v runs down while canvas y runs up, so the lower corners take uv.w and the
            // upper ones uv.y.
            const Vector2 uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
            // Shadow and outline pass a fixed colour and ignore the colour tags; the face
            // multiplies its own colour by the span's.
            const Color color = i_Fixed ? *i_Fixed
                                        : Color{face.r * glyph.SpanColor.r, face.g * glyph.SpanColor.g,
                                                face.b * glyph.SpanColor.b, face.a * glyph.SpanColor.a};
            io_Batcher.AddQuad(atlas, positions, uvs, color);
        }
    };
    const bool outlined = OutlineWidth > 0.0f && !m_OutlineGlyphs.empty();
    if (Shadow)
    {
        const Color shadow{ShadowColor.r, ShadowColor.g, ShadowColor.b, ShadowColor.a * face.a};
        // An outlined text casts the shadow of its outline shapes, so the shadow is as wide as the
        // text that covers it.
        emit(outlined ? m_OutlineGlyphs : m_Glyphs, ShadowOffset, &shadow);
    }
    if (outlined)
    {
        const Color outline{OutlineColor.r, OutlineColor.g, OutlineColor.b, OutlineColor.a * face.a};
        emit(m_OutlineGlyphs, Vector2(0.0f), &outline);
    }
    // The faces come last, over the shadow and the whole outline, so one letter's outline does not
    // cover its neighbour's face.
    emit(m_Glyphs, Vector2(0.0f), nullptr);
}
} // namespace Engine
