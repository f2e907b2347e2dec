#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Font;

enum class eHorizontalAlign
{
    Left,
    Center,
    Right,
};

enum class eVerticalAlign
{
    Top,
    Middle,
    Bottom,
};

// A line of text on a canvas, laid out in its rectangle with the game's font. Tint is the face
// colour. OutlineWidth (canvas units) draws an outline in OutlineColor behind the face; a shadow
// draws the text once more, offset, in ShadowColor. With SupportRichText on, <color=#RRGGBB> (or
// #RRGGBBAA) ... </color> colours a span and <b>...</b> is accepted and ignored (the face is
// bold already); any other markup shows as written.
class Text : public Graphic
{
public:
    Text();

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view i_Text);

    float FontSize = 48.0f; // canvas units
    eHorizontalAlign HorizontalAlign = eHorizontalAlign::Center;
    eVerticalAlign VerticalAlign = eVerticalAlign::Middle;
    bool Wrap = true;      // break lines at spaces to fit the width (a word too long is split)
    bool Truncate = false; // drop the lines that do not fit the height
    float LineSpacing = 1.0f;
    bool SupportRichText = false;

    Color OutlineColor = Color::Black();
    float OutlineWidth = 0.0f;
    bool Shadow = false;
    Color ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 ShadowOffset{3.0f, -3.0f}; // canvas units, y up

    // One glyph of the laid-out text, in own space (canvas units, y up).
    struct PlacedGlyph
    {
        UiRect Box; // the face glyph's quad
        Vector4 Uv{0.0f};
        Color SpanColor = Color::White(); // white unless a <color> span says otherwise
        int Line = 0;
        char32_t CodePoint = 0;
    };
    // Lays the text out in i_Rect for a canvas of i_PixelsPerUnit pixels per unit (glyphs are
    // rasterised at the pixel size they show at). Cached until the text, its settings, the rect
    // or the font's atlas change.
    const std::vector<PlacedGlyph>& Layout(const UiRect& i_Rect, float i_PixelsPerUnit);
    int LineCount() const { return m_LineCount; }
    // The width of each laid-out line, canvas units.
    const std::vector<float>& LineWidths() const { return m_LineWidths; }

    // The font used; the default one unless set.
    void SetFont(Font* i_Font) { m_Font = i_Font; }
    Font& GetFont() const;

    void PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context) override;

private:
    struct LayoutKey
    {
        UiRect Rect;
        float PixelsPerUnit = 0.0f;
        float FontSize = 0.0f;
        float LineSpacing = 0.0f;
        float OutlineWidth = 0.0f;
        std::uint32_t Generation = 0;
        std::uint64_t TextVersion = 0;
        eHorizontalAlign H = eHorizontalAlign::Center;
        eVerticalAlign V = eVerticalAlign::Middle;
        bool Wrap = true;
        bool Truncate = false;
        bool Rich = false;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    struct Run
    {
        char32_t CodePoint;
        Color SpanColor;
    };
    void Decode();
    void BuildLayout(const UiRect& i_Rect, float i_PixelsPerUnit);

    std::string m_Text;
    std::uint64_t m_TextVersion = 1;
    Font* m_Font = nullptr;
    LayoutKey m_Key;
    std::vector<Run> m_Runs;
    std::vector<PlacedGlyph> m_Glyphs;
    std::vector<PlacedGlyph> m_OutlineGlyphs;
    std::vector<float> m_LineWidths;
    int m_LineCount = 0;
};

// A text whose markup is read, with a face colour (Tint) and an outline colour.
class RichText : public Text
{
public:
    RichText() { SupportRichText = true; }
};
} // namespace Engine
