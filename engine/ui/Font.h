#pragma once

#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine
{
// A TrueType face rasterised on demand into one glyph atlas (a UiTexture, white glyphs whose
// alpha is the coverage, so a vertex colour tints them). Glyphs are kept per pixel size and
// outline width; when the atlas is full it starts over empty and Generation() rises, so
// cached layouts know to rebuild.
class Font
{
public:
    static constexpr const char* k_DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int k_AtlasSize = 1024;

    // Throws std::runtime_error naming the file when it is missing or not a font.
    explicit Font(const std::string& i_Path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font (k_DefaultPath), loaded at first use.
    static Font& Default();

    struct Glyph
    {
        // Bitmap placement relative to the pen on the baseline, in pixels, y up.
        float Left = 0.0f;
        float Top = 0.0f;
        float Width = 0.0f;
        float Height = 0.0f;
        float Advance = 0.0f;
        Vector4 Uv{0.0f}; // u0, v0, u1, v1 in the atlas (v down)
        std::uint32_t GlyphIndex = 0;
    };
    struct Metrics
    {
        float Ascender = 0.0f;  // above the baseline, pixels
        float Descender = 0.0f; // below the baseline, positive pixels
        float LineHeight = 0.0f;
    };

    // The glyph of a code point at a pixel size, with an outline of i_OutlinePixels around it
    // when above zero (its bitmap then covers face and outline). Missing code points give the
    // face's missing-glyph box.
    const Glyph& GetGlyph(char32_t i_CodePoint, int i_PixelSize, int i_OutlinePixels = 0);
    Metrics GetMetrics(int i_PixelSize) const;
    // Horizontal kerning between two glyph indices at a pixel size, in pixels.
    float Kerning(std::uint32_t i_Left, std::uint32_t i_Right, int i_PixelSize) const;

    const UiTexture& Atlas() const { return m_Atlas; }
    std::uint32_t Generation() const { return m_Generation; }
    // How many times any font's atlas has started over, so a frame can tell it must rebuild.
    static std::uint64_t AtlasResets() { return s_AtlasResets; }

private:
    struct Impl;
    bool Rasterise(char32_t i_CodePoint, int i_PixelSize, int i_OutlinePixels, Glyph& o_Glyph);
    void ResetAtlas();

    static inline std::uint64_t s_AtlasResets = 0;

    std::unique_ptr<Impl> m_Impl;
    UiTexture m_Atlas;
    std::uint32_t m_Generation = 1;
    std::unordered_map<std::uint64_t, Glyph> m_Glyphs;
    int m_ShelfX = 0;
    int m_ShelfY = 0;
    int m_ShelfHeight = 0;
};
} // namespace Engine
