/*
 * Rasterises glyphs with FreeType on first request and packs them into one RGBA atlas. GetGlyph
 * looks in the cache, and on a miss Rasterise renders the glyph and places it on the current
 * shelf, a row filled from left to right. When no room is left, ResetAtlas empties cache and
 * texture together and the glyph is tried once more. The face holds a single current size shared
 * by glyphs, metrics and kerning, so each of them sets it before reading.
 */
#include "engine/ui/Font.h"

#include "engine/ui/UiSprite.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace Engine
{
struct Font::Impl
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    FT_Stroker Stroker = nullptr;
    // Zero means no size set yet; callers clamp to at least 1, so the first SetSize reaches
    // FreeType.
    int PixelSize = 0;

    void SetSize(int i_PixelSize)
    {
        if (PixelSize == i_PixelSize)
            return;
        FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(i_PixelSize));
        PixelSize = i_PixelSize;
    }

    // The stroker and face were made from the library, so they must go before it. The null checks
    // let this also clean up when the Font constructor throws halfway.
    ~Impl()
    {
        if (Stroker)
            FT_Stroker_Done(Stroker);
        if (Face)
            FT_Done_Face(Face);
        if (Library)
            FT_Done_FreeType(Library);
    }
};

namespace
{
constexpr int k_MaxPixelSize = 1024;
constexpr int k_MaxOutline = 64;

// Packs the three values into separate bit ranges: code points fit in 21 bits, sizes up to 1024 in
// the next 11, and the outline starts at bit 32. 'A' (65) at size 32 with outline 2 gives 65 + 32
// * 2^21 + 2 * 2^32. Raising k_MaxPixelSize to 2048 would spill into the outline.
std::uint64_t GlyphKey(char32_t i_CodePoint, int i_PixelSize, int i_Outline)
{
    return static_cast<std::uint64_t>(i_CodePoint) | (static_cast<std::uint64_t>(i_PixelSize) << 21) |
           (static_cast<std::uint64_t>(i_Outline) << 32);
}
} // namespace

Font::Font(const std::string& i_Path) : m_Impl(std::make_unique<Impl>())
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(i_Path, error))
        throw std::runtime_error("font file '" + i_Path +
                                 "' is missing (on Debian it comes with fonts-dejavu-core)");
    if (FT_Init_FreeType(&m_Impl->Library) != 0)
        throw std::runtime_error("FreeType could not start, so font '" + i_Path + "' cannot be read");
    if (FT_New_Face(m_Impl->Library, i_Path.c_str(), 0, &m_Impl->Face) != 0)
        throw std::runtime_error("font file '" + i_Path + "' is not a font FreeType can read");
    if (FT_Stroker_New(m_Impl->Library, &m_Impl->Stroker) != 0)
        throw std::runtime_error("FreeType could not make an outline stroker for font '" + i_Path + "'");
    m_Atlas.Id = AllocateUiTextureId();
    m_Atlas.Width = k_AtlasSize;
    m_Atlas.Height = k_AtlasSize;
    m_Atlas.Rgba.assign(static_cast<size_t>(k_AtlasSize) * k_AtlasSize * 4u, 0u);
    m_Atlas.Version = 1;
    // Starting at 1 leaves an empty texel along the atlas edge.
    m_ShelfX = 1;
    m_ShelfY = 1;
}

Font::~Font() = default;

Font& Font::Default()
{
    static Font s_Font(k_DefaultPath);
    return s_Font;
}

Font::Metrics Font::GetMetrics(int i_PixelSize) const
{
    m_Impl->SetSize(std::clamp(i_PixelSize, 1, k_MaxPixelSize));
    // FreeType gives these in 64ths of a pixel, so 1536 means 24. Its descender is negative below
    // the baseline, hence the sign change.
    const FT_Size_Metrics& metrics = m_Impl->Face->size->metrics;
    return Metrics{static_cast<float>(metrics.ascender) / 64.0f,
                   static_cast<float>(-metrics.descender) / 64.0f,
                   static_cast<float>(metrics.height) / 64.0f};
}

float Font::Kerning(std::uint32_t i_Left, std::uint32_t i_Right, int i_PixelSize) const
{
    // Index 0 is the missing-glyph box, which has no kerning pairs.
    if (!FT_HAS_KERNING(m_Impl->Face) || i_Left == 0 || i_Right == 0)
        return 0.0f;
    m_Impl->SetSize(std::clamp(i_PixelSize, 1, k_MaxPixelSize));
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(m_Impl->Face, i_Left, i_Right, FT_KERNING_DEFAULT, &kerning) != 0)
        return 0.0f;
    return static_cast<float>(kerning.x) / 64.0f;
}

// The returned reference lasts only until the atlas next resets, which a later call for another
// glyph can cause. Copy the glyph if it must outlive that.
const Font::Glyph& Font::GetGlyph(char32_t i_CodePoint, int i_PixelSize, int i_OutlinePixels)
{
    const int size = std::clamp(i_PixelSize, 1, k_MaxPixelSize);
    const int outline = std::clamp(i_OutlinePixels, 0, k_MaxOutline);
    const std::uint64_t key = GlyphKey(i_CodePoint, size, outline);
    if (auto found = m_Glyphs.find(key); found != m_Glyphs.end())
        return found->second;
    Glyph glyph;
    if (!Rasterise(i_CodePoint, size, outline, glyph))
    {
        ResetAtlas();
        if (!Rasterise(i_CodePoint, size, outline, glyph))
            glyph.Width = glyph.Height = 0.0f; // larger than the whole atlas: drawn as a blank
    }
    return m_Glyphs.emplace(key, glyph).first->second;
}

void Font::ResetAtlas()
{
    // Cached coordinates would point at erased or reused texels, so the glyphs go together with
    // the pixels.
    m_Glyphs.clear();
    std::fill(m_Atlas.Rgba.begin(), m_Atlas.Rgba.end(), std::uint8_t{0});
    ++m_Atlas.Version;
    ++m_Generation;
    ++s_AtlasResets;
    m_ShelfX = 1;
    m_ShelfY = 1;
    m_ShelfHeight = 0;
}

// Returns false only when the bitmap finds no room. FreeType failures return true, because
// emptying the atlas would not cure them.
bool Font::Rasterise(char32_t i_CodePoint, int i_PixelSize, int i_OutlinePixels, Glyph& o_Glyph)
{
    m_Impl->SetSize(i_PixelSize);
    FT_Face face = m_Impl->Face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(i_CodePoint));
    o_Glyph = Glyph{};
    o_Glyph.GlyphIndex = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return true; // an unreadable glyph takes no room and draws nothing
    o_Glyph.Advance = static_cast<float>(face->glyph->advance.x) / 64.0f;

    FT_Glyph outlined = nullptr;
    const FT_Bitmap* bitmap = nullptr;
    int left = 0;
    int top = 0;
    if (i_OutlinePixels > 0)
    {
        // Takes a separate copy that this method owns and must release on each path out.
        if (FT_Get_Glyph(face->glyph, &outlined) != 0)
            return true;
        // The radius is in 64ths of a pixel: an outline of 2 is passed as 128.
        FT_Stroker_Set(m_Impl->Stroker, static_cast<FT_Fixed>(i_OutlinePixels) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // The final 1 in both calls frees the input glyph once it is replaced; on failure the
        // pointer still holds a live glyph to release.
        if (FT_Glyph_StrokeBorder(&outlined, m_Impl->Stroker, 0, 1) != 0 ||
            FT_Glyph_To_Bitmap(&outlined, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
        {
            FT_Done_Glyph(outlined);
            return true;
        }
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(outlined);
        bitmap = &bitmapGlyph->bitmap;
        left = bitmapGlyph->left;
        top = bitmapGlyph->top;
    }
    else
    {
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return true;
        bitmap = &face->glyph->bitmap;
        left = face->glyph->bitmap_left;
        top = face->glyph->bitmap_top;
    }

    const int width = static_cast<int>(bitmap->width);
    const int height = static_cast<int>(bitmap->rows);
    bool placed = true;
    // A space has an empty bitmap: it takes no room but keeps its Advance.
    if (width > 0 && height > 0)
    {
        // A 30-wide glyph at x 1000 needs 1031 columns, so it opens a new shelf below the tallest
        // glyph of this one.
        if (m_ShelfX + width + 1 > k_AtlasSize)
        {
            m_ShelfX = 1;
            m_ShelfY += m_ShelfHeight + 1;
            m_ShelfHeight = 0;
        }
        // One free texel is needed on both sides, so the widest glyph that fits is 1022.
        if (width + 2 > k_AtlasSize || m_ShelfY + height + 1 > k_AtlasSize)
            placed = false;
        else
        {
            for (int row = 0; row < height; ++row)
            {
                // Rows are pitch bytes apart, which can differ from the width.
                const std::uint8_t* source =
                    bitmap->buffer + static_cast<std::ptrdiff_t>(row) * bitmap->pitch;
                std::uint8_t* target =
                    m_Atlas.Rgba.data() + (static_cast<size_t>(m_ShelfY + row) * k_AtlasSize + m_ShelfX) * 4u;
                for (int col = 0; col < width; ++col)
                {
                    target[col * 4 + 0] = 255;
                    target[col * 4 + 1] = 255;
                    target[col * 4 + 2] = 255;
                    target[col * 4 + 3] = source[col];
                }
            }
            const float atlas = static_cast<float>(k_AtlasSize);
            o_Glyph.Uv = Vector4(static_cast<float>(m_ShelfX) / atlas, static_cast<float>(m_ShelfY) / atlas,
                                 static_cast<float>(m_ShelfX + width) / atlas,
                                 static_cast<float>(m_ShelfY + height) / atlas);
            o_Glyph.Left = static_cast<float>(left);
            o_Glyph.Top = static_cast<float>(top);
            o_Glyph.Width = static_cast<float>(width);
            o_Glyph.Height = static_cast<float>(height);
            // The extra texel keeps filtering from blending in the neighbouring glyph.
            m_ShelfX += width + 1;
            m_ShelfHeight = std::max(m_ShelfHeight, height);
            ++m_Atlas.Version;
        }
    }
    // The bitmap belongs to this glyph, so it is released only after the copy.
    if (outlined)
        FT_Done_Glyph(outlined);
    return placed;
}
} // namespace Engine
