#pragma once

#include <cstdint>

namespace Engine
{
// A tiny 3 × 5 block font (digits, capitals, a few signs) for text drawn in the world as lit
// cells: shirt numbers and the billboard's caption stay readable without a glyph atlas.
class BlockFont
{
public:
    static constexpr int k_Columns = 3;
    static constexpr int k_Rows = 5;

    struct Glyph
    {
        // Row 0 is the top; bit 2 is the left column.
        std::uint8_t Rows[k_Rows] = {};
        bool Lit(int i_Column, int i_Row) const { return (Rows[i_Row] >> (k_Columns - 1 - i_Column)) & 1u; }
    };

    // Lower case reads as upper case; anything unknown is blank.
    static Glyph Find(char i_Character);
};
} // namespace Engine
